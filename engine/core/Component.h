// The base of every behaviour in a scene: a component lives on one game object and receives the
// life-cycle callbacks below. The full order of those callbacks is described in Scene.h.
#pragma once

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

#include <cstdint>
#include <string>

namespace Engine {

class GameObject;
class Scene;
class Transform;

class Component : public Object {
public:
    // Components are made by GameObject::AddComponent; inside their constructor the owning
    // object is already known, so a constructor may call GetGameObject() (and add sibling components).
    Component();
    ~Component() override;

    // The owner is named GetGameObject rather than GameObject so that, inside a component, the
    // type names GameObject and Transform keep meaning the types.
    GameObject& GetGameObject() const noexcept { return *_owner; }
    Transform& GetTransform() const noexcept;
    Scene& GetScene() const noexcept;
    // The owning object's name, for log lines.
    const std::string& ObjectName() const noexcept;

    // The component's own switch. Disabling sends OnDisable (when it was enabled and active) and
    // stops its routines; enabling on an active object sends OnEnable.
    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable: enabled, on an object active in the hierarchy, not
    // pending destruction.
    bool IsActiveAndEnabled() const noexcept { return _live && !IsPendingDestroy(); }

    // Destroys this component alone at the end of the frame (its object stays).
    void Destroy();

    // Runs the routine now up to its first wait; the engine resumes it once per frame after
    // Update. The routine stops with StopRoutine, StopAllRoutines, or when this component is
    // disabled or destroyed. Awake, OnEnable and anything later may start routines; starting one
    // on an inactive, disabled or not yet awoken component does nothing and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T& GetOrAddComponent();

    // Life cycle, called by the scene; see Scene.h for the order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _owner;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable sent without its OnDisable
    bool _started = false;
    bool _finalized = false;      // OnDestroy sent, memory about to go
    bool _awaitingStart = false;  // in the scene's list of components to start
    std::uint64_t _creation = 0;  // order of creation in its scene
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

template <class T>
T& Component::GetOrAddComponent() {
    return _owner->GetOrAddComponent<T>();
}

}  // namespace Engine
