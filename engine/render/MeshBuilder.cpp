// Procedural primitives. Surfaces of revolution share one lathe; the box rounds a cube by pushing
// each point of a grid out from the inner box. Winding is settled at the end by turning every
// triangle to face the way its vertex normals point, so each builder only lists its quads.
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::MeshBuilder {

namespace {

constexpr float Pi = 3.14159265358979323846f;

// Collects one primitive: Add the vertices, list Quads by the returned indices, then call Finish
// once. Finish moves the lists into the mesh, so the builder is spent afterwards.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    // Callers may pass a normal of any length, which Lathe relies on after dividing by its scale.
    // A near-zero normal becomes +Y.
    std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        positions.push_back(position);
        const float length = glm::length(normal);
        normals.push_back(length > 1e-12f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f));
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The squared length of the cross product is compared, so the limit stands for twice the
        // area at about 1e-10. A triangle without area has no facing for Finish to settle.
        if (glm::dot(face, face) <= 1e-20f) return;  // degenerate: a pole or an apex
        indices.insert(indices.end(), {a, b, c});
    }

    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // a-b on one row, c-d on the next, in the same order.
        Triangle(a, c, b);
        // Both triangles share the diagonal b-c and wind the same way, so a flat quad is turned or
        // kept as a whole by Finish.
        Triangle(b, c, d);
    }

    // Needs outward normals at the vertices, since they alone decide the winding. SetGeometry then
    // receives these normals and does not compute its own, which keeps the sharp edges the
    // builders made.
    std::shared_ptr<Mesh> Finish(std::string name) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3 face = glm::cross(positions[indices[i + 1]] - positions[indices[i]],
                                              positions[indices[i + 2]] - positions[indices[i]]);
            const glm::vec3 outward = normals[indices[i]] + normals[indices[i + 1]] + normals[indices[i + 2]];
            // Swapping two corners reverses the cross product, so the triangle ends up facing the
            // side its three normals point to on the whole.
            if (glm::dot(face, outward) < 0.0f) std::swap(indices[i + 1], indices[i + 2]);
        }
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetGeometry(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
        return mesh;
    }
};

// One row of a Lathe: every vertex of the ring takes this radius, height and normal, turned to its
// own angle.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // in the (radial, y) plane
};

// Revolves a profile (listed from top to bottom) about Y. Positions are scaled by `scale` and
// normals by its inverse, which turns a unit sphere into an ellipsoid with correct normals.
void Lathe(Builder& builder, const std::vector<ProfilePoint>& profile, int segments,
           glm::vec3 scale = glm::vec3(1.0f)) {
    const std::uint32_t first = static_cast<std::uint32_t>(builder.positions.size());
    const std::size_t rows = profile.size();
    // The last column lies where the first does but carries u = 1 instead of 0, so the texture
    // does not run backwards across the seam. 24 segments make 25 columns.
    const int columns = segments + 1;
    for (std::size_t i = 0; i < rows; ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j < columns; ++j) {
            const float angle = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
            const float s = std::sin(angle);
            const float c = std::cos(angle);
            const glm::vec3 position = glm::vec3(p.radius * s, p.y, p.radius * c) * scale;
            // Dividing keeps the normal square to a stretched surface: with scale (2, 1, 1), a
            // normal along (1, 1, 0) becomes (0.5, 1, 0), leaning away from the long axis. Add
            // restores unit length.
            const glm::vec3 normal = glm::vec3(p.normal.x * s, p.normal.y, p.normal.x * c) / scale;
            const glm::vec2 uv(static_cast<float>(j) / static_cast<float>(segments),
                               rows > 1 ? static_cast<float>(i) / static_cast<float>(rows - 1) : 0.0f);
            builder.Add(position, normal, uv);
        }
    }
    for (std::size_t i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < segments; ++j) {
            // Vertices lie row after row from `first`, which lets several lathes share a builder.
            // With 25 columns, row 1 column 2 is first + 27, and the vertex below it is 25 further
            // on.
            const std::uint32_t a = first + static_cast<std::uint32_t>(i * columns + static_cast<std::size_t>(j));
            const std::uint32_t c = a + static_cast<std::uint32_t>(columns);
            builder.Quad(a, a + 1, c, c + 1);
        }
    }
}

// Angles are measured from +Y: 0 is the top pole, Pi / 2 the equator, Pi the bottom pole. Gives
// rings + 1 rows, both ends included, so `rings` must be at least 1 for the division.
std::vector<ProfilePoint> HemisphereRows(int rings, float fromAngle, float toAngle, float radius, float yOffset) {
    std::vector<ProfilePoint> rows;
    for (int i = 0; i <= rings; ++i) {
        const float phi = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(rings);
        const float r = std::sin(phi);
        const float y = std::cos(phi);
        rows.push_back({r * radius, y * radius + yOffset, glm::vec2(r, y)});
    }
    return rows;
}

// A lathe of two rows, centre and rim. The centre row is one point repeated, so half of each quad
// has no area and Triangle drops it. `normalY` is +1 or -1 and picks the side that Finish makes
// the disc face.
void Disc(Builder& builder, float radius, float y, float normalY, int segments) {
    if (radius <= 0.0f) return;
    Lathe(builder, {{0.0f, y, glm::vec2(0.0f, normalY)}, {radius, y, glm::vec2(0.0f, normalY)}}, segments);
}

}  // namespace

std::shared_ptr<Mesh> Ellipsoid(glm::vec3 radii, int segments, int rings) {
    segments = std::max(segments, 3);
    // With a single ring both rows would be poles and no triangle would have any area; two rings
    // give at least an equator.
    rings = std::max(rings, 2);
    Builder builder;
    // A unit sphere stretched by the semi-axes; Lathe corrects the normals for the stretch.
    Lathe(builder, HemisphereRows(rings, 0.0f, Pi, 1.0f, 0.0f), segments, glm::abs(radii));
    return builder.Finish("Ellipsoid");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    auto mesh = Ellipsoid(glm::vec3(radius), segments, rings);
    mesh->SetName("Sphere");
    return mesh;
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    radius = std::fabs(radius);
    // Distance from the middle to each cap's centre. Height 2 with radius 0.5 gives 0.5; height
    // 0.6 with the same radius gives 0, and the capsule becomes a sphere 1 high.
    const float half = std::max(std::fabs(height) * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile = HemisphereRows(capRings, 0.0f, Pi * 0.5f, radius, half);
    const std::vector<ProfilePoint> bottom = HemisphereRows(capRings, Pi * 0.5f, Pi, radius, -half);
    // Each cap brings its own equator row, at +half and -half, and the band between those two rows
    // is the straight side. When half is 0 the rows coincide and Triangle drops the band.
    profile.insert(profile.end(), bottom.begin(), bottom.end());
    Builder builder;
    Lathe(builder, profile, segments);
    return builder.Finish("Capsule");
}

std::shared_ptr<Mesh> Frustum(float bottomRadius, float topRadius, float height, int segments) {
    segments = std::max(segments, 3);
    bottomRadius = std::fabs(bottomRadius);
    topRadius = std::fabs(topRadius);
    const float half = std::fabs(height) * 0.5f;
    // Square to the slope in the (radial, y) plane: bottom 2, top 1 and height 1 give (1, 1)
    // before normalising, while the side runs along (1, -1). The tiny addition keeps normalize
    // away from a zero vector when the height is 0 and the radii are equal.
    const glm::vec2 side = glm::normalize(glm::vec2(2.0f * half, bottomRadius - topRadius) + glm::vec2(1e-12f, 0.0f));
    Builder builder;
    Lathe(builder, {{topRadius, half, side}, {bottomRadius, -half, side}}, segments);
    // The caps have vertices of their own, so the rim keeps a hard edge between the side's normals
    // and the cap's. Disc adds nothing for radius 0, which is how Cone gets its apex.
    Disc(builder, topRadius, half, 1.0f, segments);
    Disc(builder, bottomRadius, -half, -1.0f, segments);
    return builder.Finish("Frustum");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    auto mesh = Frustum(radius, radius, height, segments);
    mesh->SetName("Cylinder");
    return mesh;
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    auto mesh = Frustum(radius, 0.0f, height, segments);
    mesh->SetName("Cone");
    return mesh;
}

std::shared_ptr<Mesh> Box(glm::vec3 size, float roundness, int roundSegments) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // The rounding cannot exceed the smallest half side: size (2, 1, 4) with roundness 0.8 gives
    // radius 0.5 and an inner box of half size (0.5, 0, 1.5).
    const float radius = std::clamp(roundness, 0.0f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - glm::vec3(radius);
    const int steps = radius > 0.0f ? std::max(roundSegments, 1) : 0;

    // Samples along one face axis from -extent to +extent: the rounded band is sampled so that
    // the points are evenly spread along the arc, the flat middle takes a single step.
    auto samples = [&](float extent, float flat) {
        std::vector<float> values;
        for (int k = 0; k <= steps; ++k) {
            // The face plane lies `radius` beyond the inner box, so an offset of radius *
            // tan(beta) is seen from its edge at angle beta. Two steps give -45, -22.5 and 0
            // degrees, the offsets -radius, -0.414 * radius and 0.
            const float beta = -0.25f * Pi * (1.0f - static_cast<float>(k) / static_cast<float>(std::max(steps, 1)));
            values.push_back(steps > 0 ? -flat + radius * std::tan(beta) : -extent);
        }
        // Counts down so that beta climbs from 0 to 45 degrees and the values stay in rising
        // order. If `flat` is 0 the two middle samples are equal, and the strip between them is
        // dropped by Triangle.
        for (int k = steps; k >= 0; --k) {
            const float beta = 0.25f * Pi * (1.0f - static_cast<float>(k) / static_cast<float>(std::max(steps, 1)));
            values.push_back(steps > 0 ? flat + radius * std::tan(beta) : extent);
        }
        if (steps == 0) values = {-extent, extent};
        return values;
    };

    struct Face {
        int normalAxis;
        float sign;
        int uAxis;
        int vAxis;
    };
    // Opposite faces use the same u and v axes, so their quads are listed with opposite facing;
    // Finish turns those that point inwards.
    const Face faces[6] = {{0, 1.0f, 2, 1},  {0, -1.0f, 2, 1}, {1, 1.0f, 0, 2},
                           {1, -1.0f, 0, 2}, {2, 1.0f, 0, 1},  {2, -1.0f, 0, 1}};
    Builder builder;
    for (const Face& face : faces) {
        const std::vector<float> us = samples(half[face.uAxis], inner[face.uAxis]);
        const std::vector<float> vs = samples(half[face.vAxis], inner[face.vAxis]);
        // No vertices are shared between faces, so a sharp box has 24 of them and each corner
        // keeps three separate normals.
        const std::uint32_t first = static_cast<std::uint32_t>(builder.positions.size());
        for (std::size_t iv = 0; iv < vs.size(); ++iv) {
            for (std::size_t iu = 0; iu < us.size(); ++iu) {
                glm::vec3 p(0.0f);
                p[face.normalAxis] = face.sign * half[face.normalAxis];
                p[face.uAxis] = us[iu];
                p[face.vAxis] = vs[iv];
                glm::vec3 faceNormal(0.0f);
                faceNormal[face.normalAxis] = face.sign;
                glm::vec3 position = p;
                glm::vec3 normal = faceNormal;
                if (radius > 0.0f) {
                    // The nearest point of the inner box; the surface lies `radius` away from it.
                    // For half 1 and radius 0.25, the corner (1, 1, 1) gives q = 0.75 on each axis
                    // and ends at about 0.894 on each.
                    const glm::vec3 q = glm::clamp(p, -inner, inner);
                    const glm::vec3 out = p - q;
                    normal = glm::length(out) > 1e-9f ? glm::normalize(out) : faceNormal;
                    position = q + normal * radius;
                }
                // Taken from the flat grid, not the rounded position, so the picture spans the
                // whole face from 0 to 1. v runs down from the positive end of the v axis, and a
                // side of zero length gives 0 instead of a division by zero.
                const glm::vec2 uv(half[face.uAxis] > 0.0f ? (us[iu] / half[face.uAxis] + 1.0f) * 0.5f : 0.0f,
                                   half[face.vAxis] > 0.0f ? (1.0f - vs[iv] / half[face.vAxis]) * 0.5f : 0.0f);
                builder.Add(position, normal, uv);
            }
        }
        const std::uint32_t rowLength = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t iv = 0; iv + 1 < vs.size(); ++iv) {
            for (std::uint32_t iu = 0; iu + 1 < us.size(); ++iu) {
                const std::uint32_t a = first + iv * rowLength + iu;
                builder.Quad(a, a + 1, a + rowLength, a + rowLength + 1);
            }
        }
    }
    return builder.Finish(radius > 0.0f ? "RoundedBox" : "Box");
}

std::shared_ptr<Mesh> Plane(glm::vec2 size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    const glm::vec2 half = glm::abs(size) * 0.5f;
    Builder builder;
    const std::uint32_t row = static_cast<std::uint32_t>(subdivisions + 1);
    for (int iz = 0; iz <= subdivisions; ++iz) {
        for (int ix = 0; ix <= subdivisions; ++ix) {
            const float u = static_cast<float>(ix) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(iz) / static_cast<float>(subdivisions);
            // v grows towards -Z: the first row lies at +half.z with v = 0. Two subdivisions make
            // 9 vertices and 4 quads.
            builder.Add(glm::vec3(-half.x + u * 2.0f * half.x, 0.0f, half.y - v * 2.0f * half.y),
                        glm::vec3(0.0f, 1.0f, 0.0f), glm::vec2(u, v));
        }
    }
    for (std::uint32_t iz = 0; iz < static_cast<std::uint32_t>(subdivisions); ++iz) {
        for (std::uint32_t ix = 0; ix < static_cast<std::uint32_t>(subdivisions); ++ix) {
            const std::uint32_t a = iz * row + ix;
            builder.Quad(a, a + 1, a + row, a + row + 1);
        }
    }
    return builder.Finish("Plane");
}

}  // namespace Engine::MeshBuilder
