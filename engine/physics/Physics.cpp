// Ray casts walk every castable collider of the scene: rooms hold a few dozen, a tap casts once.
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace Engine {

// Finds what a ray meets in a scene. Both Raycast forms end in RaycastAll, which filters the
// colliders, casts against those left and sorts the hits; the single-hit form takes the front one,
// so the two queries cannot disagree about the nearest. On a miss, hit is overwritten with a
// default value, so no earlier result survives.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const Scene* scene = Scene::Active();
    if (scene == nullptr) {
        hit = RaycastHit{};
        return false;
    }
    return Raycast(*scene, ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const std::vector<RaycastHit> hits = RaycastAll(scene, ray, maxDistance, layerMask);
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

std::vector<RaycastHit> Physics::RaycastAll(const Scene& scene, const Ray& ray, float maxDistance, int layerMask) {
    std::vector<Collider*> colliders;
    scene.FindAll<Collider>(colliders);
    std::vector<RaycastHit> hits;
    // Negating the comparison rejects NaN along with negative distances; zero still casts.
    if (!(maxDistance >= 0.0f)) return hits;
    for (Collider* collider : colliders) {
        if (!collider->IsCastable()) continue;
        const int layer = collider->GetGameObject().Layer();
        if ((layerMask & (1 << layer)) == 0) continue;
        if (const auto entry = collider->Raycast(ray, maxDistance)) {
            hits.push_back(RaycastHit{collider, entry->point, entry->normal, entry->distance});
        }
    }
    // Hits at equal distance keep the order in which FindAll listed their colliders.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace Engine
