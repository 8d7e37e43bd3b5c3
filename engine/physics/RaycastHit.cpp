// The object behind a ray cast hit.
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace Engine {

GameObject* RaycastHit::GetGameObject() const noexcept {
    return collider != nullptr ? &collider->GetGameObject() : nullptr;
}

}  // namespace Engine
