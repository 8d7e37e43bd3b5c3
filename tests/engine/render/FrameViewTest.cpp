// What a frame's camera leaves out: spheres outside its view, and spheres wholly behind an opaque
// rectangle of the interface. The GL device and the null device cull by it alike.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FrameView.h"

namespace Engine {
namespace {

// A camera at the origin looking down -z (GL's view), 90° of vertical view on a square frame of
// 100 pixels: a point at depth d and height d sits on the frame's top edge.
FrameView SquareView() {
    FrameView view;
    view.SetFrame(100, 100);
    view.SetCamera(glm::mat4(1.0f), glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f));
    return view;
}

TEST(FrameView, LeavesOutWhatLiesWhollyOutsideTheView) {
    const FrameView view = SquareView();
    struct Case {
        const char* name;
        glm::vec3 centre;
        float radius;
        bool outside;
    };
    const std::vector<Case> cases = {
        {"ahead", {0, 0, -5}, 0.5f, false},
        {"behind the camera", {0, 0, 5}, 0.5f, true},
        {"behind, but reaching past it", {0, 0, 0.3f}, 0.5f, false},
        {"wholly left", {-8, 0, -5}, 0.5f, true},
        {"straddling the left edge", {-5, 0, -5}, 0.5f, false},
        {"beyond the far plane", {0, 0, -150}, 1.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.OutsideView(c.centre, c.radius), c.outside) << c.name;
    }
    EXPECT_NEAR(view.Distance({0, 0, -5}), 5.0f, 1e-5f);
}

TEST(FrameView, HidesOnlyWhatAnOccluderCoversWhole) {
    const FrameView view = SquareView();
    const std::array<PixelRect, 1> card{{{0.0f, 0.0f, 50.0f, 100.0f}}};  // the frame's left half
    struct Case {
        const char* name;
        glm::vec3 centre;
        float radius;
        bool hidden;
    };
    const std::vector<Case> cases = {
        {"in the left half", {-2.5f, 0, -5}, 0.5f, true},
        {"across the card's edge", {0, 0, -5}, 0.5f, false},
        {"in the right half", {2.5f, 0, -5}, 0.5f, false},
        {"reaching behind the camera", {-2.5f, 0, -0.2f}, 0.5f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.BehindOccluder(c.centre, c.radius, card), c.hidden) << c.name;
    }
    EXPECT_FALSE(view.BehindOccluder({-2.5f, 0, -5}, 0.5f, {})) << "no occluders, nothing hidden";
    const std::optional<FrameView::PixelBox> box = view.Projected({-1, -1, -5}, {1, 1, -5});
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->left, 40.0f, 1e-3f);
    EXPECT_NEAR(box->right, 60.0f, 1e-3f);
    EXPECT_NEAR(box->top, 40.0f, 1e-3f);  // y down: the box's top edge is its high y
}

}  // namespace
}  // namespace Engine
