// Transforms through parent chains, Euler angles and the rotation helpers the creature's motion uses.
#include "engine/core/Application.h"
#include "engine/math/Math.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The tolerance applies to each axis separately, not to the distance between the points; the
// default leaves room for rounding in the trigonometry.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// GoogleTest builds a new fixture for each test, so every test gets its own application and scene.
struct Transforms : ::testing::Test {
    Application app;
    // Must stay declared after app: members are initialised in declaration order, and this
    // reference comes from app.
    Scene& scene = app.GetScene();
};

}  // namespace

TEST(MathEuler, TurnsFollowTheAxesConvention) {
    // Heading +90 turns forward to the right; pitch +90 turns it down; roll +90 tips up to the left.
    ExpectNear(Math::Euler(0, 90, 0) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Math::Euler(90, 0, 0) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(Math::Euler(0, 0, 90) * glm::vec3(0, 1, 0), {-1, 0, 0});
    // Applied about z, then x, then y.
    const glm::quat combined = Math::Euler(30, 40, 50);
    // A quaternion product applies its right-hand factor first, so the turn about z stands last.
    const glm::quat byHand =
        Math::AngleAxis(40, {0, 1, 0}) * Math::AngleAxis(30, {1, 0, 0}) * Math::AngleAxis(50, {0, 0, 1});
    EXPECT_LT(Math::Angle(combined, byHand), 1e-3f);
}

// Rotations are compared rather than angles, since several triples describe the same one: a
// heading of -4 has to read back as 356 to stay within [0, 360).
TEST(MathEuler, AnglesReadBackInTheirRange) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-10, 200, 5}, {80, 359, 1}, {0, 180, 0}, {0, -4, 0}};
    for (const glm::vec3 angles : cases) {
        const glm::vec3 read = Math::EulerAngles(Math::Euler(angles));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            EXPECT_LT(read[axis], 360.0f);
        }
        EXPECT_LT(Math::Angle(Math::Euler(read), Math::Euler(angles)), 1e-2f)
            << angles.x << " " << angles.y << " " << angles.z;
    }
    // Straight down: the roll folds into the heading.
    const glm::vec3 down = Math::EulerAngles(Math::Euler(90, 30, 20));
    // At this pitch, heading and roll turn about the same vertical line and only their difference
    // counts: heading 30 with roll 20 is the same rotation as heading 10 with roll 0.
    EXPECT_NEAR(down.x, 90.0f, 1e-2f);
    EXPECT_NEAR(down.z, 0.0f, 1e-2f);
    EXPECT_LT(Math::Angle(Math::Euler(down), Math::Euler(90, 30, 20)), 0.05f);
}

TEST(MathRotations, RotateTowardsNeverOvershootsAndMeasuresTheShortestArc) {
    const glm::quat from = Math::Euler(0, 0, 0);
    // A half turn can be made either way round, so only the size of the step is checked, not its
    // direction.
    const glm::quat to = Math::Euler(0, 180, 0);
    EXPECT_NEAR(Math::Angle(from, to), 180.0f, 1e-3f);
    const glm::quat step = Math::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Math::Angle(from, step), 30.0f, 1e-2f);
    // A step of 500 exceeds the 180 left, so the result stops on the target.
    EXPECT_NEAR(Math::Angle(Math::RotateTowards(from, to, 500.0f), to), 0.0f, 1e-3f);
    // q and -q are the same rotation.
    EXPECT_NEAR(Math::Angle(Math::Euler(0, 10, 0), -Math::Euler(0, 10, 0)), 0.0f, 1e-3f);
    // The arc crosses zero: 20 degrees, not 340.
    EXPECT_NEAR(Math::Angle(Math::Euler(0, 350, 0), Math::Euler(0, 10, 0)), 20.0f, 1e-2f);
}

TEST(MathRotations, LookRotationPointsForwardWithUpKeptUp) {
    // The direction is not of unit length; only where it points should matter.
    const glm::quat look = Math::LookRotation({1, 0, 1});
    ExpectNear(look * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(look * glm::vec3(0, 1, 0), {0, 1, 0});
    EXPECT_NEAR(Math::EulerAngles(Math::LookRotation({0, 0, -1})).y, 180.0f, 1e-3f);
    // Straight up still gives a valid rotation looking up.
    ExpectNear(Math::LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
    // A zero direction points nowhere, and the expected result is to keep facing +z.
    ExpectNear(Math::LookRotation({0, 0, 0}) * glm::vec3(0, 0, 1), {0, 0, 1});
}

TEST(MathRotations, MoveTowardsAndEasing) {
    // The target is 5 away, so a step of 2.5 covers half of it; the step of 6 below would pass it
    // and stops there.
    ExpectNear(Math::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f), {1.5f, 2.0f, 0});
    ExpectNear(Math::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 6.0f), {3, 4, 0});
    EXPECT_FLOAT_EQ(Math::MoveTowards(1.0f, 0.0f, 0.25f), 0.75f);
    // The difference is signed and takes the short way: 350 to 10 is +20, and the reverse is -20.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Math::SmoothStep(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Math::SmoothStep(2.0f), 1.0f);
    // The factor is clamped to 1; without that, 1.5 would give 5.
    EXPECT_FLOAT_EQ(Math::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Math::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
}

TEST_F(Transforms, WorldValuesComposeThroughTheParentChain) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateGameObject("child", &parent);
    Transform& t = child.GetTransform();
    t.SetLocalPosition({0, 0, 1});

    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the heading of 90
    // turns it to (2, 0, 0), and the parent's position brings it to (12, 0, 0).
    ExpectNear(t.Position(), {12, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.LossyScale(), {2, 2, 2});
    ExpectNear(t.InverseTransformPoint(t.Position()), {0, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only rotated and keeps its length, while a vector is also scaled; neither
    // takes the parent's position.
    ExpectNear(parent.GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.GetTransform().TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(parent.GetTransform().InverseTransformVector({2, 0, 0}), {0, 0, 1});

    t.SetPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0); the turn about y leaves it alone and the
    // scale of 2 halves it.
    ExpectNear(t.LocalPosition(), {0, 2.5f, 0});
    t.SetRotation(Math::Euler(0, 90, 0));
    // The world rotation asked for equals the parent's, so the local one is the identity; this glm
    // constructor takes w first.
    EXPECT_LT(Math::Angle(t.LocalRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
    EXPECT_NEAR(t.EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 180, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& kept = scene.CreateGameObject("kept");
    kept.GetTransform().SetPosition({1, 2, 3});
    // Without a second argument the world placement is kept, so the local values must absorb the
    // parent's: its scale of 2, for instance, needs a local scale of 0.5.
    kept.GetTransform().SetParent(&parent.GetTransform());
    ExpectNear(kept.GetTransform().Position(), {1, 2, 3});
    ExpectNear(kept.GetTransform().LossyScale(), {1, 1, 1});
    ExpectNear(kept.GetTransform().Forward(), {0, 0, 1});

    GameObject& local = scene.CreateGameObject("local");
    local.GetTransform().SetPosition({1, 0, 0});
    local.SetParent(&parent, false);
    ExpectNear(local.GetTransform().LocalPosition(), {1, 0, 0});
    // The local (1, 0, 0) doubles to (2, 0, 0), the half turn makes it (-2, 0, 0), and the parent
    // at x = 5 puts it at 3.
    ExpectNear(local.GetTransform().Position(), {3, 0, 0});
}

TEST_F(Transforms, LookAtTranslateAndRotate) {
    Transform& t = scene.CreateGameObject("eye").GetTransform();
    t.SetPosition({0, 0, 0});
    t.LookAt(glm::vec3(0, 0, -5));
    ExpectNear(t.Forward(), {0, 0, -1});
    t.LookAt(glm::vec3(0, 0, 0));  // its own position: unchanged
    ExpectNear(t.Forward(), {0, 0, -1});
    // With no space given, the move follows the object's own axes: two units forward while facing
    // -z.
    t.Translate({0, 0, 2});
    ExpectNear(t.Position(), {0, 0, -2});
    t.Translate({1, 0, 0}, Space::World);
    ExpectNear(t.Position(), {1, 0, -2});
    // Also about its own axes: the heading goes from 180 to 270, which faces -x. The turn of -90
    // about the world's y axis then undoes it.
    t.Rotate({0, 90, 0});
    ExpectNear(t.Forward(), {-1, 0, 0});
    t.Rotate({0, 1, 0}, -90, Space::World);
    ExpectNear(t.Forward(), {0, 0, -1});
}

TEST_F(Transforms, TheWorldMatrixFollowsEveryChangeUpTheChainAsSoonAsItIsAskedAgain) {
    GameObject& top = scene.CreateGameObject("top");
    GameObject& middle = scene.CreateGameObject("middle", &top);
    GameObject& leaf = scene.CreateGameObject("leaf", &middle);
    GameObject& elsewhere = scene.CreateGameObject("elsewhere");
    elsewhere.GetTransform().SetLocalPosition({0, 5, 0});
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    // The product of the local matrices up the chain, worked out afresh.
    const auto chain = [&] {
        // Climbs from the leaf to the root, putting each parent's matrix on the left, which yields
        // top * middle * leaf.
        glm::mat4 world(1.0f);
        for (const GameObject* at = &leaf; at != nullptr; at = at->Parent())
            world = at->GetTransform().LocalMatrix() * world;
        return world;
    };
    // The changes run in this order and add up, each starting from the state the previous one
    // left, so reordering them changes what is covered.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the top moved",
         [&] {
             top.GetTransform().SetLocalPosition({0, 0, 3});
         }},
        {"the top turned", [&] { top.GetTransform().SetLocalRotation(Math::Euler(0, 90, 0)); }},
        {"the top scaled",
         [&] {
             top.GetTransform().SetLocalScale({2, 2, 2});
         }},
        {"the middle turned by angles",
         [&] {
             middle.GetTransform().SetLocalEulerAngles({0, 0, 45});
         }},
        {"the middle placed in the world",
         [&] {
             middle.GetTransform().SetPosition({1, 1, 1});
         }},
        {"the middle turned in the world", [&] { middle.GetTransform().SetRotation(Math::Euler(30, 0, 0)); }},
        {"the middle moved under another parent", [&] { middle.SetParent(&elsewhere, false); }},
        {"the middle made a root", [&] { middle.SetParent(nullptr, false); }},
        {"the leaf itself moved",
         [&] {
             leaf.GetTransform().Translate({0, 1, 0});
         }},
    };
    for (const auto& [change, make] : changes) {
        (void)leaf.GetTransform().LocalToWorldMatrix();  // known before the change
        make();
        // Built from local matrices only, so it cannot share an outdated world matrix with the
        // value under test.
        const glm::mat4 expected = chain();
        const glm::mat4 actual = leaf.GetTransform().LocalToWorldMatrix();
        for (int column = 0; column < 4; ++column) {
            // glm indexes a matrix by column first, then by row.
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << change;
        }
    }
}
