// Ray entry against the collider shapes, checked on geometry whose answers are known by hand.
#include "engine/math/RayIntersection.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <optional>

namespace {

using Engine::Bounds;
using Engine::Ray;
using Engine::RayIntersection;
namespace Math = Engine::Math;

// Fires rays at a sphere, a capsule and a box and compares distance, point and normal with values
// worked out by hand. Each table row holds a ray and its expected entry, and one shared check
// compares it with the result of the intersection function. A ray that starts inside a shape
// counts as a miss, as does one that points away. The last test covers how bounds grow and how
// they follow a matrix.
struct ExpectedHit {
    const char* what;
    Ray ray;
    std::optional<float> distance;  // nullopt: no hit
    glm::vec3 normal{0.0f};
};

// Hit or miss is settled first with an ASSERT, which leaves the function on a mismatch, so neither
// optional is read while empty. The point is compared with the ray's own position at the expected
// distance, which ties the two results together.
void Check(const ExpectedHit& c, const std::optional<RayIntersection>& hit) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit->point - c.ray.GetPoint(*c.distance)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f);
}

TEST(RayIntersection, SphereIsEnteredOnItsNearSideOnly) {
    // The unit sphere is entered at z -1, 4 from the start at -5. A direction of length 7 gives
    // the same 4, so distances are in world units, not multiples of the direction.
    const ExpectedHit cases[] = {
        {"straight on", Ray({0, 0, -5}, {0, 0, 1}), 4.0f, {0, 0, -1}},
        {"unnormalised direction", Ray({0, 0, -5}, {0, 0, 7}), 4.0f, {0, 0, -1}},
        {"passing beside", Ray({1.01f, 0, -5}, {0, 0, 1}), std::nullopt},
        {"pointing away", Ray({0, 0, -5}, {0, 0, -1}), std::nullopt},
        {"from inside", Ray({0, 0, 0.5f}, {0, 0, 1}), std::nullopt},
        {"from above", Ray({0, 3, 0}, {0, -1, 0}), 2.0f, {0, 1, 0}},
    };
    for (const auto& c : cases) Check(c, Math::IntersectSphere(c.ray, glm::vec3(0.0f), 1.0f));
}

TEST(RayIntersection, CapsuleIsHitOnItsSideAndOnBothCaps) {
    // Axis along y from -0.5 to 0.5, radius 0.25: the whole shape spans y -0.75 .. 0.75.
    const glm::vec3 a(0, -0.5f, 0), b(0, 0.5f, 0);
    // The shoulder row uses a 3-4-5 triangle: 0.15 above the cap's centre, a radius of 0.25 leaves
    // 0.2 in depth, so the ray enters at z -0.2 after 4.8.
    const ExpectedHit cases[] = {
        {"side at mid height", Ray({0, 0.3f, -5}, {0, 0, 1}), 4.75f, {0, 0, -1}},
        {"top cap from above", Ray({0, 5, 0}, {0, -1, 0}), 4.25f, {0, 1, 0}},
        {"bottom cap from below", Ray({0, -5, 0}, {0, 1, 0}), 4.25f, {0, -1, 0}},
        {"above the top cap", Ray({0, 0.76f, -5}, {0, 0, 1}), std::nullopt},
        {"rounded shoulder", Ray({0, 0.5f + 0.25f * 0.6f, -5}, {0, 0, 1}), 5.0f - 0.25f * 0.8f, {0, 0.6f, -0.8f}},
        {"from inside", Ray({0, 0.6f, 0}, {0, 0, 1}), std::nullopt},
        {"beside", Ray({0.3f, 0, -5}, {0, 0, 1}), std::nullopt},
    };
    for (const auto& c : cases) Check(c, Math::IntersectCapsule(c.ray, a, b, 0.25f));
    // With both ends together the capsule is a sphere.
    Check({"degenerate", Ray({0, 0, -5}, {0, 0, 1}), 4.0f, {0, 0, -1}},
          Math::IntersectCapsule(Ray({0, 0, -5}, {0, 0, 1}), glm::vec3(0.0f), glm::vec3(0.0f), 1.0f));
}

TEST(RayIntersection, BoxIsEnteredThroughTheFaceTheRayCrossesFirst) {
    const Bounds box(glm::vec3(1, 0, 0), glm::vec3(2, 1, 4));  // x 0..2, y -0.5..0.5, z -2..2
    // The diagonal ray falls from y 2.5 to the top at 0.5 while moving 2 along z, a path of
    // sqrt(8), and lands at z 0, well inside the face.
    const ExpectedHit cases[] = {
        {"front face", Ray({1, 0, -6}, {0, 0, 1}), 4.0f, {0, 0, -1}},
        {"left face", Ray({-3, 0.2f, 1}, {1, 0, 0}), 3.0f, {-1, 0, 0}},
        {"top face diagonally", Ray({1, 2.5f, -2}, glm::normalize(glm::vec3(0, -1, 1))), glm::sqrt(8.0f), {0, 1, 0}},
        {"parallel outside a slab", Ray({1, 0.6f, -6}, {0, 0, 1}), std::nullopt},
        {"from inside", Ray({1, 0, 0}, {0, 0, 1}), std::nullopt},
        {"behind", Ray({1, 0, 6}, {0, 0, 1}), std::nullopt},
    };
    for (const auto& c : cases) Check(c, Math::IntersectBox(c.ray, box));
}

TEST(Bounds, EncapsulateAndTransformKeepTheBoxAroundEveryCorner) {
    Bounds bounds(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 4.0f));
    // Only the upper x changes, from 1 to 3; the other sides already contain the point.
    bounds.Encapsulate(glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(bounds.Min(), glm::vec3(-1.0f, -0.5f, -2.0f));
    EXPECT_EQ(bounds.Max(), glm::vec3(3.0f, 0.5f, 2.0f));
    // A box of size 1 centred at y 5 reaches up to 5.5.
    bounds.Encapsulate(Bounds(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(1.0f)));
    EXPECT_FLOAT_EQ(bounds.Max().y, 5.5f);

    // A quarter turn about y swaps the x and z sizes; a translation moves the centre.
    const Bounds box(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 4.0f));
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), glm::vec3(10.0f, 0.0f, 0.0f));
    // Multiplied on the right, the rotation applies before the translation: the box turns about
    // its own centre and then moves to x 10. In the other order the centre would be swung around
    // the origin.
    matrix = glm::rotate(matrix, glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const Bounds turned = box.Transformed(matrix);
    EXPECT_NEAR(turned.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(turned.Size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(turned.Size().z, 2.0f, 1e-5f);
    EXPECT_NEAR(turned.Size().y, 1.0f, 1e-5f);
}

}  // namespace
