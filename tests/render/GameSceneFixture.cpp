// The game scene under Xvfb, and the arithmetic that says what a pixel ought to show.
#include "GameSceneFixture.h"

#include "RenderFixture.h"

#include "engine/render/SceneRenderer.h"
#include "engine/backend/sdl/XvfbDisplay.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkyFace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tovrelune::RenderTests {

// Opens a screenshot session of the game at a fixed date and predicts colours from scene data, so
// that tests can compare a captured picture with what the scene should give. Open has to succeed
// first, because the captures, ray queries and colour predictions all read the shared session. A
// typical check takes a picture, finds the surface behind a pixel, rules out interface cover, then
// sets the mean picture colour against the lit or sky prediction. Picture rows count down from the
// top while screen coordinates count up from the bottom, so the pixel helpers convert between the
// two.
std::chrono::system_clock::time_point March10(int hour) {
    return std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + std::chrono::hours{hour};
}

void GameSceneTest::Open(int hour, glm::ivec2 size) {
    std::string reason;
    if (!Engine::Sdl::Testing::EnsureDisplay(reason)) {
        // A machine without Xvfb skips the test, while an installed Xvfb that gives no display
        // counts as a failure.
        if (!Engine::Sdl::XvfbDisplay::Installed()) {
            GTEST_SKIP() << "no virtual display: " << reason;
        }
        FAIL() << "Xvfb is installed but does not start: " << reason;
    }
    Tools::ScreenshotSession::Settings settings;
    settings.utcNow = March10(hour);
    settings.width = size.x;
    settings.height = size.y;
    std::string error;
    session = Tools::ScreenshotSession::Open(settings, &error);
    ASSERT_NE(session, nullptr) << error;
    ASSERT_TRUE(session->WaitUntilReady());
    ASSERT_TRUE(session->PlayPastStartup());
}

// The size checks are non-fatal, so a picture of the wrong size is still saved for looking at.
Engine::PixelImage GameSceneTest::Shot(const std::string& name) {
    Engine::PixelImage image = session->Capture();
    EXPECT_EQ(image.width, Engine::Screen::Width());
    EXPECT_EQ(image.height, Engine::Screen::Height());
    Keep(image, name);
    return image;
}

void GameSceneTest::Keep(const Engine::PixelImage& image, const std::string& name) const {
    std::string error;
    EXPECT_TRUE(image.SavePng(std::string(TOVRELUNE_RENDER_ARTEFACTS) + "/" + name + ".png", &error)) << error;
}

// Flooring picks the pixel that contains the point: at height 960, a screen y of 959.5 gives row
// 0. Nothing is clamped, so a point outside the view gives a pixel outside the picture.
glm::ivec2 GameSceneTest::PixelOf(glm::vec3 world) const {
    const glm::vec3 screen = session->Objects().camera->WorldToScreenPoint(world);
    return {static_cast<int>(std::floor(screen.x)),
            static_cast<int>(std::floor(static_cast<float>(Engine::Screen::Height()) - screen.y))};
}

std::optional<SceneHit> GameSceneTest::SurfaceAt(glm::ivec2 pixel) const {
    const Engine::Camera& camera = *session->Objects().camera;
    // Aims at the pixel's centre, the reverse of PixelOf: at height 960, row 0 becomes screen y
    // 959.5.
    const glm::vec2 screen(static_cast<float>(pixel.x) + 0.5f,
                           static_cast<float>(Engine::Screen::Height() - pixel.y) - 0.5f);
    const Engine::Ray ray = camera.ScreenPointToRay(screen);
    std::vector<Engine::MeshRenderer*> renderers;
    session->App().GetScene().FindAll(renderers);
    std::optional<SceneHit> nearest;
    for (const Engine::MeshRenderer* renderer : renderers) {
        if (!renderer->IsDrawn()) continue;
        const glm::mat4 toWorld = renderer->GetTransform().LocalToWorldMatrix();
        const auto& positions = renderer->mesh->Positions();
        const auto& indices = renderer->mesh->Indices();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3 a(toWorld * glm::vec4(positions[indices[i]], 1.0f));
            const glm::vec3 b(toWorld * glm::vec4(positions[indices[i + 1]], 1.0f));
            const glm::vec3 c(toWorld * glm::vec4(positions[indices[i + 2]], 1.0f));
            // Möller and Trumbore.
            const glm::vec3 ab = b - a;
            const glm::vec3 ac = c - a;
            const glm::vec3 p = glm::cross(ray.direction, ac);
            const float det = glm::dot(ab, p);
            // A determinant near zero means the ray runs parallel to the triangle, and dividing by
            // it would blow up. Testing the absolute value keeps triangles facing either way.
            if (std::abs(det) < 1e-9f) continue;
            const glm::vec3 t = ray.origin - a;
            const float u = glm::dot(t, p) / det;
            if (u < 0.0f || u > 1.0f) continue;
            const glm::vec3 q = glm::cross(t, ab);
            const float v = glm::dot(ray.direction, q) / det;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float distance = glm::dot(ac, q) / det;
            if (distance < camera.nearClipPlane) continue;
            // A farther hit can only narrow the margin, and only when it belongs to another
            // renderer, since a mesh's own back side is no rival. An equal distance keeps the
            // first hit found and, from another renderer, makes the margin 0.
            if (nearest && distance >= nearest->distance) {
                if (renderer != nearest->renderer)
                    nearest->margin = std::min(nearest->margin, distance - nearest->distance);
                continue;
            }
            // The normal the renderer shades with: the vertices' own, blended across the triangle.
            const auto& normals = renderer->mesh->Normals();
            // The inverse transpose keeps normals perpendicular to the surface under non-uniform
            // scale, which the plain matrix would not.
            const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(toWorld)));
            const glm::vec3 blended =
                (1.0f - u - v) * normals[indices[i]] + u * normals[indices[i + 1]] + v * normals[indices[i + 2]];
            // Vertex normals that cancel out cannot be normalized, so the triangle's own face
            // normal stands in.
            glm::vec3 normal =
                glm::length(blended) > 1e-6f ? glm::normalize(turn * blended) : glm::normalize(glm::cross(ab, ac));
            if (glm::dot(normal, ray.direction) > 0.0f) normal = -normal;
            // A nearer hit on another renderer leaves the old nearest as the rival. On the same
            // renderer the rival stays where it was, so the gap grows: nearest at 5 with margin 2
            // has its rival at 7, and a new hit at 4 gives 2 + 1 = 3.
            const float margin =
                nearest ? (nearest->renderer != renderer ? nearest->distance - distance
                                                         : nearest->margin + (nearest->distance - distance))
                        : 1e9f;
            nearest = SceneHit{renderer, normal, distance, margin};
        }
    }
    return nearest;
}

bool GameSceneTest::UnderInterface(glm::ivec2 pixel) const {
    std::vector<Engine::Graphic*> graphics;
    Engine::Canvas::CollectGraphics(session->App().GetScene(), graphics);
    const glm::vec2 screen(static_cast<float>(pixel.x) + 0.5f,
                           static_cast<float>(Engine::Screen::Height() - pixel.y) - 0.5f);
    for (const Engine::Graphic* graphic : graphics) {
        // The test uses the graphic's whole rectangle, so see-through parts of its image count as
        // cover too; only graphics faded to 0.01 alpha or less are passed over.
        if (graphic->InheritedAlpha() * graphic->Color().a > 0.01f && graphic->Rect().ContainsScreenPoint(screen))
            return true;
    }
    return false;
}

// Expects a unit normal. Ambient light shifts from the equator colour towards sky or ground as the
// normal tilts up or down, and the alpha of the colour is ignored.
glm::vec3 GameSceneTest::LitColor(glm::vec4 color, glm::vec3 normal) const {
    const Engine::SceneLighting light = Engine::SceneRenderer::LightingOf(session->App().GetScene());
    const glm::vec3 ambient = light.ambientEquator +
                              (light.ambientSky - light.ambientEquator) * std::max(normal.y, 0.0f) +
                              (light.ambientGround - light.ambientEquator) * std::max(-normal.y, 0.0f);
    const glm::vec3 toLight = -glm::normalize(light.lightDirection);
    glm::vec3 lit = glm::vec3(color) *
                    (ambient + light.lightColor * light.lightIntensity * std::max(glm::dot(normal, toLight), 0.0f));
    const float knee = session->Runner().Scene().highlightKnee;
    const float peak = std::max({lit.r, lit.g, lit.b});
    if (peak > knee) {
        // Above the knee the brightest channel approaches 1 without passing it, and scaling all
        // three channels alike keeps the hue. With a knee of 0.8, a peak of 1.2 eases to 0.8 + 0.2
        // * (1 - exp(-2)), about 0.97.
        const float eased = knee + (1.0f - knee) * (1.0f - std::exp((knee - peak) / (1.0f - knee)));
        lit *= eased / peak;
    }
    return glm::clamp(lit, 0.0f, 1.0f);
}

// Needs a scene whose render settings carry a skybox.
glm::vec3 GameSceneTest::SkyColor(glm::vec3 direction) const {
    const Engine::RenderSettings* settings = Engine::RenderSettings::Find(session->App().GetScene());
    const Engine::Material& sky = *settings->skybox;
    // The sky drifts: its cube is turned about +Y, so a world direction shows the face point turned back.
    const float turn = glm::radians(sky.GetFloat("_Rotation", 0.0f));
    // With a turn of 90 degrees, direction (1, 0, 0) is looked up at (0, 0, 1).
    const glm::vec3 local(std::cos(turn) * direction.x - std::sin(turn) * direction.z, direction.y,
                          std::sin(turn) * direction.x + std::cos(turn) * direction.z);
    glm::vec2 uv;
    const Engine::SkyFace face = Engine::SkyFaceFor(local, uv);
    const auto sample = [&](Engine::SkySlot slot) {
        const auto texture = sky.GetTexture(Engine::SkyTextureProperty(face, slot));
        // A face without a texture counts as white, leaving tint and exposure to set the colour.
        return texture ? glm::vec3(texture->Sample(uv.x, uv.y)) : glm::vec3(1.0f);
    };
    // Any other sky shader gets a blend of 0, so only the first slot shows.
    const float blend = sky.Shader() == Engine::ShaderKind::BlendedSky ? sky.GetFloat("_Blend", 0.0f) : 0.0f;
    const glm::vec3 mixed = glm::mix(sample(Engine::SkySlot::First), sample(Engine::SkySlot::Second), blend);
    // The factor 2 makes the default tint of 0.5 neutral.
    return glm::clamp(
        mixed * glm::vec3(sky.GetColor("_Tint", glm::vec4(0.5f))) * 2.0f * sky.GetFloat("_Exposure", 1.0f), 0.0f, 1.0f);
}

// The square has sides of 2 * radius + 1 pixels, so radius 1 averages 9 and radius 0 reads one.
// The radius must not be negative, and the caller keeps the square inside the picture, as nothing
// is clipped here.
glm::vec3 MeanAround(const Engine::PixelImage& image, glm::ivec2 centre, int radius) {
    glm::vec3 sum(0.0f);
    int count = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
        for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
            sum += glm::vec3(image.At(x, y)) / 255.0f;
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

// Rec. 709 weights, which add up to 1, so white gives 1; the channels are weighted as they come,
// with no gamma decoding.
float Luminance(glm::vec3 color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b; }

}  // namespace Tovrelune::RenderTests
