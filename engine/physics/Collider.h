// What a touch ray can hit. A collider takes part in ray casts while it is enabled on an active
// object; destroying or disabling it takes it out at once. Its layer is its object's layer.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/RayIntersection.h"

#include <optional>

namespace Engine {

class Collider : public Component {
public:
    // Where the world ray first enters this collider within maxDistance, or nullopt.
    virtual std::optional<RayIntersection> Raycast(const Ray& ray, float maxDistance) const = 0;
    // The world box around the collider.
    virtual Bounds WorldBounds() const = 0;

    // Taking part in ray casts now.
    bool IsCastable() const noexcept { return IsActiveAndEnabled(); }
};

}  // namespace Engine
