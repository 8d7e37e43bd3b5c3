// Procedural meshes: the room and its creatures are built from these primitives, so the game needs
// no modelling tool. Every primitive is centred on its local origin, its axis along local Y, with
// smooth normals wherever the surface is curved. Segment counts are clamped to sensible minimums.
#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>

namespace Engine::MeshBuilder {

// An ellipsoid with the three semi-axes `radii` (x, y, z).
std::shared_ptr<Mesh> Ellipsoid(glm::vec3 radii, int segments = 32, int rings = 20);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 32, int rings = 20);
// A capsule along Y: `height` is the full height caps included (raised to 2 × radius at least).
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int capRings = 8);
// A box of full size `size`; with roundness > 0 its edges and corners are rounded with that
// radius (clamped to half the smallest side), with smooth normals across the rounding.
std::shared_ptr<Mesh> Box(glm::vec3 size, float roundness = 0.0f, int roundSegments = 4);
// A capped cylinder along Y.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
// A cone along Y: base of `radius` at -height/2, apex at +height/2.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 24);
// A truncated cone along Y: `bottomRadius` at -height/2, `topRadius` at +height/2, capped
// where a radius is above zero.
std::shared_ptr<Mesh> Frustum(float bottomRadius, float topRadius, float height, int segments = 24);
// A flat rectangle in the XZ plane facing +Y: `size` is (width along x, depth along z).
std::shared_ptr<Mesh> Plane(glm::vec2 size, int subdivisions = 1);

}  // namespace Engine::MeshBuilder
