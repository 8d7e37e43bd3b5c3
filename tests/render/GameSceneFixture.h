// The real game scene drawn under the private Xvfb, through the screenshot tool's session: frames
// are kept as PNGs under artefacts/, and what a pixel shows can be traced back to the scene (which
// renderer the camera's ray through it meets first, what light falls on it, which sky lies behind).
#pragma once

#include "ScreenshotSession.h"

#include "engine/render/interface/PixelImage.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Tovrelune::RenderTests {

// 10 March 2027 at `hour` UTC; the sessions run in UTC, so this is also the local hour.
std::chrono::system_clock::time_point March10(int hour);

struct SceneHit {
    const Engine::MeshRenderer* renderer = nullptr;
    glm::vec3 normal{0.0f};  // the surface's as shaded (its vertices' normals blended), towards the camera
    float distance = 0.0f;
    // How much farther the next other surface along the ray lies: a small margin means two parts
    // meet there and the depth test could show either.
    float margin = 1e9f;
};

class GameSceneTest : public ::testing::Test {
protected:
    void TearDown() override { session.reset(); }

    // Opens the game at `hour`, waits for its start-up and plays past the title, the egg choice and
    // the tutorial as a new player does, so the room is in view; the test fails (and stops) when it
    // cannot.
    void Open(int hour, glm::ivec2 size = {540, 960});
    // One more frame, kept as artefacts/<name>.png.
    Engine::PixelImage Shot(const std::string& name);
    void Keep(const Engine::PixelImage& image, const std::string& name) const;

    // Where a world point lands in the picture (pixels from the top-left corner).
    glm::ivec2 PixelOf(glm::vec3 world) const;
    // The first drawn surface the camera sees through the centre of a pixel; none where the sky shows.
    std::optional<SceneHit> SurfaceAt(glm::ivec2 pixel) const;
    // Whether a drawn interface graphic (the HUD) lies over a pixel.
    bool UnderInterface(glm::ivec2 pixel) const;
    // The colour the renderer should give a plain matte surface of `color` facing `normal`, from the
    // scene's sun and ambient light (with the renderer's roll-off of strong light).
    glm::vec3 LitColor(glm::vec4 color, glm::vec3 normal) const;
    // What the scene's sky shows in a world direction (both of its blended skies, its drift, tint, exposure).
    glm::vec3 SkyColor(glm::vec3 direction) const;

    std::unique_ptr<Tools::ScreenshotSession> session;
};

// Mean colour (0..1) of a square of the picture around a pixel.
glm::vec3 MeanAround(const Engine::PixelImage& image, glm::ivec2 centre, int radius);
float Luminance(glm::vec3 color);

}  // namespace Tovrelune::RenderTests
