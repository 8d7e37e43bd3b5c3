// The camera's projections and rays, checked on points whose screen places are known by hand,
// and against the matrices the renderer will draw with.
#include "engine/core/Application.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;

// The screen size is global, so each test sets a portrait 540 by 960, an aspect of 0.5625, and
// puts the default back for the tests that follow. The expected numbers below depend on that size.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    // Each call adds another camera to the same scene, untagged and enabled, so a test may hold
    // several at once.
    Camera& MakeCamera(glm::vec3 position, float yawDegrees = 0.0f) {
        GameObject& object = app.GetScene().CreateGameObject("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(Math::Euler(0.0f, yawDegrees, 0.0f));
        Camera& camera = object.AddComponent<Camera>();
        // The angle is vertical, which is why the tests work with a half-angle of 30 degrees.
        camera.fieldOfView = 60.0f;
        return camera;
    }

    Application app;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ProjectsKnownPointsToViewportAndScreen) {
    const Camera& camera = MakeCamera({0.0f, 1.0f, -5.0f});
    // 5 times tan 30° is about 2.887, and the portrait aspect narrows that to a half-width of
    // about 1.624.
    const float halfHeight = 5.0f * std::tan(Math::Deg2Rad * 30.0f);  // visible half-height at depth 5
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    ExpectNear(camera.WorldToViewportPoint({0.0f, 1.0f, 0.0f}), {0.5f, 0.5f, 5.0f});
    // The top of the view is viewport y = 1, so y runs upwards. The third component is the depth
    // in world units, not a value squeezed into 0 to 1.
    ExpectNear(camera.WorldToViewportPoint({0.0f, 1.0f + halfHeight, 0.0f}), {0.5f, 1.0f, 5.0f});
    ExpectNear(camera.WorldToViewportPoint({-halfWidth, 1.0f - halfHeight, 0.0f}), {0.0f, 0.0f, 5.0f});
    // The right edge at mid-height: 1 times 540 pixels across and 0.5 times 960 up, with the depth
    // carried through unscaled.
    ExpectNear(camera.WorldToScreenPoint({halfWidth, 1.0f, 0.0f}), {540.0f, 480.0f, 5.0f});
    EXPECT_LT(camera.WorldToViewportPoint({0.0f, 1.0f, -6.0f}).z, 0.0f);  // behind the camera

    // Turned to face -z, the world's +x is on the left of the screen.
    const Camera& turned = MakeCamera({0.0f, 1.0f, 5.0f}, 180.0f);
    EXPECT_LT(turned.WorldToViewportPoint({1.0f, 1.0f, 0.0f}).x, 0.5f);
    EXPECT_NEAR(turned.WorldToViewportPoint({1.0f, 1.0f, 0.0f}).z, 5.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenRaysPassThroughWhatTheScreenShowsThere) {
    Camera& camera = MakeCamera({0.3f, 1.2f, -4.0f}, 20.0f);
    const glm::vec3 target(0.5f, 0.4f, 1.0f);
    const glm::vec3 screen = camera.WorldToScreenPoint(target);
    // Only the pixel position goes in. The depth is dropped, so the ray has to find the target's
    // direction by itself.
    const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
    const glm::vec3 toTarget = target - ray.origin;
    // Subtracting the part of toTarget that lies along the ray leaves the perpendicular distance
    // from the target to the ray. This holds only while the direction has unit length.
    EXPECT_NEAR(glm::length(toTarget - ray.direction * glm::dot(toTarget, ray.direction)), 0.0f, 1e-4f);
    // The ray starts on the near plane.
    EXPECT_NEAR(camera.WorldToViewportPoint(ray.origin).z, camera.nearClipPlane, 1e-4f);
    // And back from the screen to the world at the same depth.
    ExpectNear(camera.ScreenToWorldPoint(screen), target);
}

TEST_F(CameraTest, RendererMatricesAgreeWithTheViewportProjection) {
    Camera& camera = MakeCamera({-0.4f, 1.5f, -3.0f}, -15.0f);
    // Column vectors, so the view matrix applies first and the projection second. Swapping the
    // factors would break each check below.
    const glm::mat4 clipFromWorld = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (const glm::vec3 point :
         {glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.7f, 0.2f, 2.0f), glm::vec3(-1.0f, 2.0f, 1.0f)}) {
        const glm::vec4 clip = clipFromWorld * glm::vec4(point, 1.0f);
        const glm::vec3 viewport = camera.WorldToViewportPoint(point);
        // Dividing by w gives -1 to 1, and halving and shifting gives the viewport's 0 to 1. There
        // is no flip in y, so both agree that up is positive.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        EXPECT_NEAR(clip.w, viewport.z, 1e-4f);  // eye depth
    }
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    // The untagged camera is created first, so picking the first one in the scene would fail here.
    MakeCamera({0.0f, 0.0f, 0.0f});
    Camera& tagged = MakeCamera({0.0f, 0.0f, 0.0f});
    tagged.GetGameObject().SetTag(std::string(Tags::MainCamera));
    app.Start();
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    // The other camera is still enabled, yet it is not used as a fallback: callers get null when
    // no enabled camera carries the tag.
    EXPECT_EQ(Camera::Main(), nullptr);
    // The aspect ratio follows the screen.
    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(tagged.Aspect(), 2.0f);
}

}  // namespace
