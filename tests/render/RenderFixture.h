// Shared ground for the window and renderer tests: a private Xvfb for the test process, a portrait
// window with its renderer, simple meshes and textures, and PNG artefacts kept in the build folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/interface/PixelImage.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace Engine::Sdl::Testing {

// Starts the process's Xvfb on first use; false (with the reason) when it cannot run.
bool EnsureDisplay(std::string& reason);

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the picture as artefacts/<name>.png and fails the test if it cannot.
    void Keep(const PixelImage& image, const std::string& name) const;

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    SdlInput input;
    int width = 0;  // frame pixels
    int height = 0;
};

struct MeshBuffers {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
};

// A UV sphere centred on the origin, counter-clockwise seen from outside.
MeshBuffers MakeSphere(float radius, int rings, int segments);
// A horizontal square facing up, centred on the origin.
MeshBuffers MakeFloor(float halfSize);
MeshData View(const MeshBuffers& mesh);

std::vector<std::uint8_t> SolidPixels(int width, int height, glm::u8vec4 color);

// Mean of each channel over a square of the picture (side 2 * radius + 1).
glm::vec4 MeanColor(const PixelImage& image, glm::ivec2 centre, int radius);
// The largest channel difference between two pixels.
int ChannelDistance(glm::u8vec4 a, glm::u8vec4 b);

}  // namespace Engine::Sdl::Testing
