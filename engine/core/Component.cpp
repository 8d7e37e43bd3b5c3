// Component basics: owner, enabled flag, destruction and routines.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cassert>

namespace Engine {

namespace Detail {
GameObject*& ConstructingOwner() noexcept {
    static thread_local GameObject* owner = nullptr;
    return owner;
}
}  // namespace Detail

Component::Component() : _owner(Detail::ConstructingOwner()) {
    // Components only exist on an object: GameObject::AddComponent is the one way to make them.
    assert(_owner != nullptr && "components are created with GameObject::AddComponent");
}

Component::~Component() = default;

Transform& Component::GetTransform() const noexcept { return _owner->GetTransform(); }
Scene& Component::GetScene() const noexcept { return _owner->GetScene(); }
const std::string& Component::ObjectName() const noexcept { return _owner->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    _owner->GetScene().Refresh(*this);
}

void Component::Destroy() { _owner->GetScene().QueueDestroy(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Awake may start routines too: the component is about to be enabled.
    const bool awakeOrLive = _live || (_awoken && _enabled && _owner->ActiveInHierarchy());
    if (!awakeOrLive || IsPendingDestroy()) return {};
    return _owner->GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle.Reset();
}

void Component::StopAllRoutines() { _owner->GetScene().Routines().StopAll(*this); }

}  // namespace Engine
