// A private Xvfb per test process, a window and renderer per test, and small mesh helpers.
#include "RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <SDL.h>

#include "engine/backend/sdl/XvfbDisplay.h"

namespace Engine::Sdl::Testing {

// The static variables make this a single attempt per process: later calls repeat the first
// outcome and its reason, and the display stays up until the process ends.
bool EnsureDisplay(std::string& reason) {
    static std::unique_ptr<XvfbDisplay> display;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!XvfbDisplay::Installed()) {
            failure = "Xvfb is not installed";
        } else {
            display = XvfbDisplay::Start(1280, 1024, &failure);
            // SDL reads this variable when its video part starts, so it must be set before the
            // first window is created. The final 1 overrides a value already in the environment.
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
    }
    reason = failure;
    return display != nullptr;
}

// A machine without Xvfb skips the test, but an installed Xvfb that will not start fails it. Both
// leave only this function, so a derived SetUp must check IsSkipped and HasFatalFailure before it
// uses the window or renderer.
void RenderTest::SetUp() {
    std::string reason;
    if (!EnsureDisplay(reason)) {
        if (!XvfbDisplay::Installed()) {
            GTEST_SKIP() << "no virtual display: " << reason;
        }
        FAIL() << "Xvfb is installed but does not start: " << reason;
    }
    SdlWindow::Settings settings;
    // Swapping does not wait for the display's refresh, which keeps the tests quick.
    settings.swapInterval = 0;
    std::string error;
    window = SdlWindow::Create(settings, &error);
    ASSERT_NE(window, nullptr) << error;
    GlRenderer::Settings rendererSettings;
    rendererSettings.fontPath = TOVRELUNE_INTERFACE_FONT;
    renderer = GlRenderer::Create(rendererSettings, &error);
    ASSERT_NE(renderer, nullptr) << error;
    // Let the window settle: its first events (shown, exposed, focus) belong to no test.
    for (int i = 0; i < 3; ++i) {
        window->PumpEvents(input);
        SDL_Delay(5);
    }
    const glm::ivec2 drawable = window->DrawableSize();
    width = drawable.x;
    height = drawable.y;
}

// Reverse order of creation: deleting GL objects needs a living context, so the renderer goes
// before the window. After a skipped set-up both are null and nothing happens.
void RenderTest::TearDown() {
    renderer.reset();
    window.reset();
}

void RenderTest::Keep(const PixelImage& image, const std::string& name) const {
    std::string error;
    EXPECT_TRUE(image.SavePng(std::string(TOVRELUNE_RENDER_ARTEFACTS) + "/" + name + ".png", &error)) << error;
}

// Builds rings + 1 rows of segments + 1 vertices; 24 rings and 48 segments give 1225 vertices and
// 6912 indices. The last column repeats the first one's positions so that u can run to 1 at the
// seam instead of jumping back to 0. Both counts must be at least 1, as they are divisors.
MeshBuffers MakeSphere(float radius, int rings, int segments) {
    MeshBuffers mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        for (int segment = 0; segment <= segments; ++segment) {
            const float azimuth =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
            // The minus on z makes the segments run counter-clockwise seen from above, which the
            // triangle order below relies on to face outwards.
            const glm::vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                   -std::sin(polar) * std::sin(azimuth));
            mesh.positions.push_back(normal * radius);
            mesh.normals.push_back(normal);
            mesh.uvs.emplace_back(static_cast<float>(segment) / static_cast<float>(segments),
                                  static_cast<float>(ring) / static_cast<float>(rings));
        }
    }
    // A row is segments + 1 wide because of the seam column: with 48 segments, ring 2, segment 3
    // is 2 * 49 + 3 = 101.
    const auto at = [segments](int ring, int segment) {
        return static_cast<std::uint32_t>(ring * (segments + 1) + segment);
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const std::uint32_t a = at(ring, segment);
            const std::uint32_t b = at(ring + 1, segment);
            const std::uint32_t c = at(ring + 1, segment + 1);
            const std::uint32_t d = at(ring, segment + 1);
            // Two triangles share the diagonal from a to c. In the first and last ring one of them
            // has no area, because all vertices of a pole's row coincide.
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    return mesh;
}

// The corners run counter-clockwise seen from above, in agreement with the upward normals. A half
// size of 2 gives a 4 × 4 square.
MeshBuffers MakeFloor(float halfSize) {
    MeshBuffers mesh;
    mesh.positions = {
        {-halfSize, 0, -halfSize}, {-halfSize, 0, halfSize}, {halfSize, 0, halfSize}, {halfSize, 0, -halfSize}};
    mesh.normals.assign(4, glm::vec3(0, 1, 0));
    mesh.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

MeshData View(const MeshBuffers& mesh) {
    MeshData data;
    data.positions = mesh.positions;
    data.normals = mesh.normals;
    data.uvs = mesh.uvs;
    data.indices32 = mesh.indices;
    return data;
}

// Rows are packed without padding, four bytes a pixel in RGBA order, so 2 × 2 pixels take 16
// bytes.
std::vector<std::uint8_t> SolidPixels(int width, int height, glm::u8vec4 color) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height * 4));
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    }
    return pixels;
}

// The result stays on the 0 to 255 scale. The square is not clipped, so it must lie inside the
// picture, and the radius must not be negative or there would be nothing to divide by. A radius of
// 2 averages 25 pixels.
glm::vec4 MeanColor(const PixelImage& image, glm::ivec2 centre, int radius) {
    glm::vec4 sum(0.0f);
    int count = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
        for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
            sum += glm::vec4(image.At(x, y));
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

// Takes the maximum, not the sum, and includes alpha: (10, 20, 30, 255) and (12, 15, 30, 255) are
// 5 apart.
int ChannelDistance(glm::u8vec4 a, glm::u8vec4 b) {
    int largest = 0;
    for (int i = 0; i < 4; ++i) {
        largest = std::max(largest, std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
    }
    return largest;
}

}  // namespace Engine::Sdl::Testing
