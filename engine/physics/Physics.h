// Ray casts against the scene's colliders, filtered by layer: what a tap on the room touched.
#pragma once

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <limits>
#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Scene;

class Physics {
public:
    Physics() = delete;

    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider entered by the ray within maxDistance whose object's layer is in
    // layerMask (bit n for layer n). True and `hit` filled when there is one; `hit` is reset
    // otherwise. The first form casts in the active scene.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers);
    static bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers);
    // Every collider entered, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = AllLayers);
};

}  // namespace Engine
