// Interface rectangles: anchors, pivot and offsets in canvas units, corners in screen pixels.
#include "InterfaceFixture.h"

namespace {

using namespace Engine;
using Engine::Testing::InterfaceTest;

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(InterfaceTest, CornersAreScreenPixelsThroughTheCanvasScale) {
    EXPECT_EQ(canvas->CanvasSize(), glm::vec2(270.0f, 480.0f));
    // A top bar stretched over the canvas width, 60 units tall, hanging from the top.
    auto& bar = Widget("TopBar", {0.0f, 0.0f}, {0.0f, 60.0f}).GetComponent<RectTransform>()[0];
    bar.anchorMin = {0.0f, 1.0f};
    bar.anchorMax = {1.0f, 1.0f};
    bar.pivot = {0.5f, 1.0f};
    bar.sizeDelta = {-20.0f, 60.0f};  // 10 units of margin each side
    const RectCorners corners = bar.WorldCorners();
    ExpectNear(corners.topLeft, {20.0f, 960.0f});
    ExpectNear(corners.bottomRight, {520.0f, 840.0f});
    ExpectNear(bar.Size(), {250.0f, 60.0f});

    // A child at the bar's bottom-left corner, pivot at its centre, 30 units square.
    auto& badge = Widget("Badge", {0.0f, 0.0f}, {30.0f, 30.0f}, &bar.GetGameObject()).GetComponent<RectTransform>()[0];
    badge.anchorMin = badge.anchorMax = {0.0f, 0.0f};
    ExpectNear(badge.Position(), {20.0f, 840.0f});
    ExpectNear(badge.WorldCorners().topRight, {50.0f, 870.0f});

    // Scaled and turned about its pivot.
    badge.localScale = {2.0f, 2.0f};
    badge.rotation = 90.0f;
    ExpectNear(badge.WorldCorners().bottomLeft, {80.0f, 780.0f});

    // Moving the pivot to a screen point moves anchoredPosition, in canvas units.
    badge.SetPosition({120.0f, 800.0f});
    ExpectNear(badge.Position(), {120.0f, 800.0f});
    ExpectNear(badge.anchoredPosition, {50.0f, -20.0f});
}

TEST_F(InterfaceTest, ALaidOutChildFollowsEveryChangeAboveIt) {
    // Read once so each change below has to get past what the child remembered.
    auto& frame = Widget("Frame", {0.0f, 0.0f}, {100.0f, 100.0f}).GetComponent<RectTransform>()[0];
    auto& other = Widget("Other", {-60.0f, 0.0f}, {40.0f, 40.0f}).GetComponent<RectTransform>()[0];
    auto& dot = Widget("Dot", {0.0f, 0.0f}, {10.0f, 10.0f}, &frame.GetGameObject()).GetComponent<RectTransform>()[0];
    dot.anchorMin = dot.anchorMax = {1.0f, 1.0f};  // the frame's top-right corner
    ExpectNear(dot.Position(), Screen({50.0f, 50.0f}));

    frame.anchoredPosition = {20.0f, 0.0f};
    ExpectNear(dot.Position(), Screen({70.0f, 50.0f}));
    frame.sizeDelta = {60.0f, 100.0f};
    ExpectNear(dot.Position(), Screen({50.0f, 50.0f}));
    frame.rotation = 180.0f;  // the turn reaches the child too
    ExpectNear(dot.Position(), Screen({-10.0f, -50.0f}));
    frame.rotation = 0.0f;
    frame.localScale = {-1.0f, 1.0f};  // mirrored
    ExpectNear(dot.Position(), Screen({-10.0f, 50.0f}));
    frame.localScale = {1.0f, 1.0f};

    dot.GetGameObject().SetParent(&other.GetGameObject(), false);
    ExpectNear(dot.Position(), Screen({-40.0f, 20.0f}));

    canvas->scaleFactor = 1.0f;  // 540 × 960 canvas units now
    ExpectNear(dot.Position(), glm::vec2(270.0f - 40.0f, 480.0f + 20.0f));
    Screen::SetSize(600, 1000);
    ExpectNear(dot.Position(), glm::vec2(300.0f - 40.0f, 500.0f + 20.0f));
    ExpectNear(dot.Size(), {10.0f, 10.0f});

    other.GetGameObject().SetActive(false);
    other.GetGameObject().SetActive(true);
    other.anchoredPosition = {0.0f, 0.0f};
    ExpectNear(dot.Position(), glm::vec2(300.0f + 20.0f, 500.0f + 20.0f));
}

TEST_F(InterfaceTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    // A safe area over the whole canvas; a 150-pixel banner on a scale-2 canvas plus 12 units of
    // margin raises its bottom edge by 87 units and leaves its top where it was.
    auto& area = Widget("SafeArea", {0.0f, 0.0f}, {0.0f, 0.0f}).GetComponent<RectTransform>()[0];
    area.Stretch();
    ExpectNear(area.Size(), {270.0f, 480.0f});
    area.SetOffsetMin({area.OffsetMin().x, 150.0f / canvas->ScaleFactor() + 12.0f});
    ExpectNear(area.OffsetMin(), {0.0f, 87.0f});
    ExpectNear(area.OffsetMax(), {0.0f, 0.0f});
    ExpectNear(area.WorldCorners().bottomLeft, {0.0f, 174.0f});
    ExpectNear(area.WorldCorners().topRight, {540.0f, 960.0f});

    area.SetSize({100.0f, 50.0f});
    ExpectNear(area.Size(), {100.0f, 50.0f});
}

TEST_F(InterfaceTest, ScaleWithScreenMatchesTheReferenceResolution) {
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreen;
    canvas->referenceResolution = {1080.0f, 1920.0f};
    EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-6f);
    Screen::SetSize(1080, 960);  // wider: width says 1, height says 0.5; halfway in log space
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(0.5f), 1e-5f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-5f);
}

TEST_F(InterfaceTest, FitScreenFitsThePortraitReferenceWholeOnEveryShape) {
    canvas->scaleMode = CanvasScaleMode::FitScreen;
    canvas->referenceResolution = {540.0f, 960.0f};
    struct Case {
        glm::ivec2 screen;
        float scale;
        glm::vec2 canvasSize;
    };
    const Case cases[] = {
        {{540, 960}, 1.0f, {540.0f, 960.0f}},
        {{1080, 2400}, 2.0f, {540.0f, 1200.0f}},  // a tall phone: more room below the top card
        {{360, 640}, 2.0f / 3.0f, {540.0f, 960.0f}},
        {{768, 1024}, 1024.0f / 960.0f, {720.0f, 960.0f}},  // a tablet: wider, not taller
        {{960, 540}, 1.0f, {960.0f, 540.0f}},               // landscape: the short sides meet
        {{1280, 720}, 4.0f / 3.0f, {960.0f, 540.0f}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        ExpectNear(canvas->CanvasSize(), c.canvasSize);
    }
}

}  // namespace
