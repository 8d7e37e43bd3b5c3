// Touch ray casts: the nearest collider on the allowed layers wins, whatever its shape, scale or
// turn, and a collider that is removed or switched off stops catching rays at once.
#include "engine/core/Application.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;

class RaycastTest : public ::testing::Test {
protected:
    GameObject& Make(const char* name, glm::vec3 position, int layer = 0) {
        GameObject& object = app.GetScene().CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }

    std::string HitName(const Ray& ray, float maxDistance = Physics::Infinity, int mask = Physics::AllLayers) {
        RaycastHit hit;
        if (!Physics::Raycast(ray, hit, maxDistance, mask)) return "nothing";
        return hit.GetGameObject()->Name();
    }

    Application app;
    const Ray forward{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
};

TEST_F(RaycastTest, TheNearestColliderOnAnAllowedLayerIsHit) {
    Make("Creature", {0.0f, 0.0f, 5.0f}, 8).AddComponent<SphereCollider>();
    Make("Bed", {0.0f, 0.0f, 8.0f}, 3).AddComponent<BoxCollider>();
    app.Start();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "Creature");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    EXPECT_EQ(HitName(forward, Physics::Infinity, 1 << 3), "Bed");  // the creature's layer masked out
    EXPECT_EQ(HitName(forward, Physics::Infinity, (1 << 3) | (1 << 8)), "Creature");
    EXPECT_EQ(HitName(forward, Physics::Infinity, 0), "nothing");
    EXPECT_EQ(HitName(forward, 4.0f), "nothing");  // out of reach
    EXPECT_EQ(HitName(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f})), "nothing");
    EXPECT_FALSE(Physics::Raycast(Ray({3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(RaycastTest, RemovedOrSwitchedOffCollidersStopCatchingRays) {
    GameObject& creature = Make("Creature", {0.0f, 0.0f, 5.0f});
    auto& sphere = creature.AddComponent<SphereCollider>();
    Make("Wall", {0.0f, 0.0f, 9.0f}).AddComponent<BoxCollider>();
    app.Start();
    ASSERT_EQ(HitName(forward), "Creature");

    sphere.SetEnabled(false);
    EXPECT_EQ(HitName(forward), "Wall");
    sphere.SetEnabled(true);
    creature.SetActive(false);
    EXPECT_EQ(HitName(forward), "Wall");
    creature.SetActive(true);
    ASSERT_EQ(HitName(forward), "Creature");
    sphere.Destroy();  // gone from queries at once, before the end of the frame
    EXPECT_EQ(HitName(forward), "Wall");
    app.Step(1.0 / 60.0);
    EXPECT_EQ(HitName(forward), "Wall");
}

TEST_F(RaycastTest, CollidersFollowTheirObjectsScaleAndTurn) {
    // A capsule standing on local Y, scaled twice as wide: its radius doubles, its height does not.
    GameObject& body = Make("Body", {0.0f, 0.0f, 5.0f});
    body.GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 2.0f;
    capsule.center = {0.0f, 0.5f, 0.0f};
    // A box turned 45 degrees about y shows a corner to the ray.
    GameObject& crate = Make("Crate", {5.0f, 0.0f, 5.0f});
    crate.GetTransform().SetRotation(Math::Euler(0.0f, 45.0f, 0.0f));
    crate.AddComponent<BoxCollider>();
    app.Start();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);                                            // world radius 0.5
    EXPECT_FALSE(Physics::Raycast(Ray({0.0f, 1.6f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));  // above: y spans -0.5 .. 1.5
    ASSERT_TRUE(Physics::Raycast(Ray({0.0f, 1.45f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));
    EXPECT_GT(hit.normal.y, 0.5f);  // on the top cap

    ASSERT_TRUE(Physics::Raycast(Ray({5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "Crate");
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.point.x, 5.0f, 1e-4f);
}

}  // namespace
