// Whether a flat shape can show within a region of the frame: the sky's faces seen from its middle,
// shapes reaching behind the camera, and a region smaller than the frame (the window's outline).
#include "engine/render/ShowsWithin.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Sdl {
namespace {

using Quad = std::array<glm::vec3, 4>;

// Builds a rectangle from its centre and two half-extents. The corners come row by row, top left,
// top right, bottom left, bottom right, and not around the outline. With look (0, 0, -1) and unit
// extents this is a full cube face seen from the cube's middle.
Quad Face(glm::vec3 look, glm::vec3 right, glm::vec3 up) {
    return {look - right + up, look + right + up, look - right - up, look + right - up};
}

TEST(ShowsWithin, AShapeShowsUnlessAllItsCornersLieBeyondOneEdgeOfTheRegionOrBehindTheCamera) {
    // The portrait aspect of 0.5625 makes the view narrow: at distance 1 it reaches 0.58 up but
    // only 0.32 sideways.
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.1f, 100.0f);
    const glm::mat4 ahead = projection;  // looking down -z
    // Turns the view towards the edge between the -z and +x faces, so that edge falls on the
    // middle of the frame.
    const glm::mat4 turned = projection * glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
    // Regions are given as left, bottom, right, top in -1..1 device coordinates.
    const glm::vec4 frame(-1.0f, -1.0f, 1.0f, 1.0f);
    const glm::vec4 middle(-0.2f, -0.2f, 0.2f, 0.2f);
    const glm::vec4 rightEdge(0.8f, -1.0f, 1.0f, 1.0f);
    struct Case {
        const char* name;
        glm::mat4 viewProjection;
        Quad shape;
        glm::vec4 region;
        bool shows;
    };
    // A shape may show without any corner inside the region: the face ahead has its corners near x
    // = ±3.1 and y = ±1.7, yet it covers the small middle window. After the turn, the same face
    // ends at x = 0, left of the window that starts at 0.8. The long floor has corners on both
    // sides of the camera, so a few corners behind it must not rule a shape out.
    const std::vector<Case> cases = {
        {"the face ahead", ahead, Face({0, 0, -1}, {1, 0, 0}, {0, 1, 0}), frame, true},
        {"the face behind", ahead, Face({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), frame, false},
        {"a side face, outside a narrow view", ahead, Face({-1, 0, 0}, {0, 0, -1}, {0, 1, 0}), frame, false},
        {"the face above, outside the view", ahead, Face({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), frame, false},
        {"the face ahead, through a small window", ahead, Face({0, 0, -1}, {1, 0, 0}, {0, 1, 0}), middle, true},
        {"turned towards a corner: the face ahead", turned, Face({0, 0, -1}, {1, 0, 0}, {0, 1, 0}), frame, true},
        {"turned towards a corner: the face beside it", turned, Face({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), frame, true},
        {"turned towards a corner: the face behind the turn", turned, Face({-1, 0, 0}, {0, 0, -1}, {0, 1, 0}), frame,
         false},
        {"turned towards a corner: the face ahead, outside a window by the right edge", turned,
         Face({0, 0, -1}, {1, 0, 0}, {0, 1, 0}), rightEdge, false},
        {"a floor reaching from behind the camera to far ahead", ahead, Face({0, -1, 0}, {5, 0, 0}, {0, 0, 5}), frame,
         true},
        {"a floor wholly behind the camera", ahead, Face({0, -1, 3}, {1, 0, 0}, {0, 0, 1}), frame, false},
        {"a small card off to the right, outside a middle window", ahead,
         Face({0.5f, 0, -1}, {0.05f, 0, 0}, {0, 0.05f, 0}), middle, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowsWithin(c.viewProjection, c.shape, c.region), c.shows) << c.name;
    }
}

}  // namespace
}  // namespace Engine::Sdl
