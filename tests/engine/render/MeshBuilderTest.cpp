// The procedural primitives: sizes, smooth outward normals and a winding renderers can cull with.
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Engine::Mesh;
namespace MeshBuilder = Engine::MeshBuilder;

// Every triangle's cross product agrees with its vertices' normals, and every normal is a unit vector.
void ExpectConsistentWinding(const Mesh& mesh) {
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    // Fatal, because the loop below uses the same index in both arrays and would read past the end
    // of a shorter normal list.
    ASSERT_EQ(n.size(), p.size());
    // An ASSERT in a helper leaves only the helper. The calling test goes on to its size checks.
    for (const glm::vec3& normal : n) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    const auto& indices = mesh.Indices();
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // The cross product points to the side from which the corners run counter-clockwise:
        // (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
        const glm::vec3 face = glm::cross(p[indices[i + 1]] - p[indices[i]], p[indices[i + 2]] - p[indices[i]]);
        // The sum is not divided by three, since only the sign of the dot product matters.
        const glm::vec3 normals = n[indices[i]] + n[indices[i + 1]] + n[indices[i + 2]];
        // Strictly greater, so a triangle without area fails too: its cross product is zero. This
        // rules out collapsed triangles at the poles of a sphere or the tip of a cone.
        ASSERT_GT(glm::dot(face, normals), 0.0f) << mesh.Name() << " triangle " << i / 3;
    }
}

// The builder is a function so that each mesh is made inside the loop, under its own trace. The
// size is the full extent along each axis, not a radius.
struct PrimitiveCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    glm::vec3 size;
};

TEST(MeshBuilder, PrimitivesHaveTheirSizeAndFaceOutwards) {
    // A capsule's height includes its caps: radius 0.2 and height 1.0 measure 1.0, not 1.4. When
    // the height is less than the two caps need, as 0.1 is, the caps win and the result is 0.4
    // high.
    const PrimitiveCase cases[] = {
        {"ellipsoid",
         [] {
             // Radii go in and full extents come out, so 0.8 becomes 1.6.
             return MeshBuilder::Ellipsoid({0.5f, 0.8f, 0.3f});
         },
         {1.0f, 1.6f, 0.6f}},
        {"sphere", [] { return MeshBuilder::Sphere(0.25f); }, {0.5f, 0.5f, 0.5f}},
        {"capsule", [] { return MeshBuilder::Capsule(0.2f, 1.0f); }, {0.4f, 1.0f, 0.4f}},
        {"short capsule is a sphere", [] { return MeshBuilder::Capsule(0.2f, 0.1f); }, {0.4f, 0.4f, 0.4f}},
        {"box",
         [] {
             return MeshBuilder::Box({1.0f, 2.0f, 3.0f});
         },
         {1.0f, 2.0f, 3.0f}},
        {"rounded box",
         [] {
             // The rounding is cut out of the box and not added around it, so the extents match
             // the sharp box above.
             return MeshBuilder::Box({1.0f, 2.0f, 3.0f}, 0.2f);
         },
         {1.0f, 2.0f, 3.0f}},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 0.2f); }, {1.0f, 0.2f, 1.0f}},
        {"cone", [] { return MeshBuilder::Cone(0.3f, 0.9f); }, {0.6f, 0.9f, 0.6f}},
        {"plane",
         [] {
             return MeshBuilder::Plane({2.0f, 3.0f}, 4);
         },
         {2.0f, 0.0f, 3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.build();
        // A mesh without triangles would pass the winding check without testing anything.
        ASSERT_GT(mesh->TriangleCount(), 0u);
        ExpectConsistentWinding(*mesh);
        const glm::vec3 size = mesh->LocalBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        EXPECT_NEAR(glm::length(mesh->LocalBounds().center), 0.0f, 1e-3f);
        EXPECT_EQ(mesh->Uvs().size(), mesh->VertexCount());
    }
}

TEST(MeshBuilder, CurvedSurfacesHaveSmoothNormals) {
    // On a sphere the normal is the direction from the centre.
    const auto sphere = MeshBuilder::Sphere(2.0f, 16, 12);
    for (std::size_t i = 0; i < sphere->VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(sphere->Normals()[i] - glm::normalize(sphere->Positions()[i])), 0.0f, 1e-4f);
    }
    // On an ellipsoid it is the gradient of x²/a² + y²/b² + z²/c², not the direction from the centre.
    const glm::vec3 radii(1.0f, 2.0f, 0.5f);
    const auto ellipsoid = MeshBuilder::Ellipsoid(radii, 16, 12);
    for (std::size_t i = 0; i < ellipsoid->VertexCount(); ++i) {
        const glm::vec3 p = ellipsoid->Positions()[i];
        // Dividing by the radii maps the ellipsoid onto the unit sphere: (0, 2, 0) becomes (0, 1,
        // 0), whose dot product with itself is 1.
        EXPECT_NEAR(glm::dot(p / radii, p / radii), 1.0f, 1e-4f);
        // The gradient's factor of two is left out, as normalizing removes it.
        EXPECT_NEAR(glm::length(ellipsoid->Normals()[i] - glm::normalize(p / (radii * radii))), 0.0f, 1e-4f);
    }
    // A rounded box's corner points lie on spheres of the rounding radius around the inner box.
    const auto box = MeshBuilder::Box({1.0f, 1.0f, 1.0f}, 0.25f);
    for (std::size_t i = 0; i < box->VertexCount(); ++i) {
        const glm::vec3 p = box->Positions()[i];
        // Half a side, 0.5, less the rounding of 0.25 leaves an inner box of ±0.25. Clamping finds
        // its nearest point: (0.5, 0.1, 0) goes to (0.25, 0.1, 0), which is 0.25 away along x, so
        // points on the flat faces fit the same rule.
        const glm::vec3 inner = glm::clamp(p, glm::vec3(-0.25f), glm::vec3(0.25f));
        EXPECT_NEAR(glm::length(p - inner), 0.25f, 1e-4f);
        EXPECT_NEAR(glm::length(box->Normals()[i] - glm::normalize(p - inner)), 0.0f, 1e-4f);
    }
}

TEST(Mesh, RejectsGeometryThatDoesNotAddUp) {
    Mesh mesh("broken");
    const std::vector<glm::vec3> three{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Two indices do not make a triangle. The next calls break one rule each: index 3 is past the
    // last of three vertices, and one normal cannot serve three positions.
    EXPECT_THROW(mesh.SetGeometry(three, {}, {}, {0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetGeometry(three, {}, {}, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.SetGeometry(three, {{0, 0, 1}}, {}, {0, 1, 2}), std::invalid_argument);
    // An empty normal list is allowed, unlike a short one, and the mesh still takes good geometry
    // after the refusals.
    mesh.SetGeometry(three, {}, {}, {0, 1, 2});
    EXPECT_EQ(mesh.Normals()[0], glm::vec3(0, 0, 1));  // computed from the triangle
}

}  // namespace
