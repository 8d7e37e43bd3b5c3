// The scene: it owns every game object and drives the components' life cycle.
//
// Life cycle of a component, in order:
//   Awake        once, when the component first sits on an object active in the hierarchy
//                (enabled or not). While the scene is still being assembled (before the first
//                frame, or inside an Application::LoadScene builder) nothing is called yet: the
//                assembly sets fields and wires references first, then every component of every
//                active object gets Awake then OnEnable, object by object in hierarchy order
//                (depth-first pre-order, roots in creation order; components in the order added).
//                Once the scene runs, AddComponent on an active object calls Awake and OnEnable
//                before it returns; on an inactive object they wait for its activation.
//   OnEnable     each time the component becomes enabled on an object active in the hierarchy.
//   Start        once, before its first Update, at the start of the update step of a frame.
//                Components created or enabled during a frame's update, routines, late update
//                or destruction steps are started at the next frame and get their first Update
//                then; those created by a Start (or before the frame) start in the same frame.
//   Update       every frame, for started components that are active and enabled.
//   (routines)   after every Update of the frame; see Component::StartRoutine. Routines of a
//                component pending destruction are no longer resumed.
//   LateUpdate   every frame after the animation step, for started, active, enabled components.
//   OnDisable    when disabled, when its object (or an ancestor) is deactivated, and before
//                OnDestroy when it was enabled. Its routines stop just before OnDisable.
//   OnDestroy    once, at the end of the frame in which its destruction was asked for (only for
//                components that had their Awake).
//   OnApplicationPause(bool), OnApplicationQuit()
//                sent to every component that had its Awake and is not pending destruction,
//                whatever its enabled flag (see Application).
// Within each step, components are visited in the order they were created. A component disabled,
// deactivated or destroyed by an earlier one in the same step is skipped.
//
// Destruction is deferred: Destroy marks the object (or component) at once, and from then on every
// search, iteration and weak reference skips it; at the end of the frame each marked object gets,
// depth-first pre-order, OnDisable then OnDestroy on each component, and is freed. Callbacks may
// destroy or create more objects while this runs; those destroyed are handled in the same end of
// frame, those created live on. Asking to destroy outside a frame defers it to the end of the next one.
//
// An exception escaping a callback (or a routine) is logged as an error with the object's name, and
// the frame goes on.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/routines/RoutineScheduler.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Application;
class Component;

class Scene {
public:
    explicit Scene(Application* application = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running application, or null when none exists.
    static Scene* Active() noexcept;
    Application* GetApplication() const noexcept { return _application; }

    // A new active object, a root unless a parent is given (placed last among its siblings).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);

    // Root objects in order, skipping those pending destruction.
    LiveRange<GameObject> Roots() const { return LiveRange<GameObject>(_roots); }
    // Living objects (pending destruction not counted).
    std::size_t ObjectCount() const noexcept;

    // The first object with that name, depth-first pre-order over the roots; active ones only
    // unless includeInactive.
    GameObject* FindGameObject(std::string_view name, bool includeInactive = false) const;
    GameObject* FindGameObjectWithTag(std::string_view tag, bool includeInactive = false) const;
    // The first component of type T in hierarchy order, on active objects unless includeInactive.
    template <class T>
    T* FindFirst(bool includeInactive = false) const;
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const;
    // The first component T, active and enabled, on an active object with that tag.
    template <class T>
    T* FindFirstTagged(std::string_view tag) const;

    // Changes whenever the hierarchy does: an object or a component added or destroyed (from the
    // moment it is asked for), an object reparented, reordered among its siblings, activated or
    // deactivated. Not when a component is enabled or disabled. A view that walks the hierarchy
    // every frame keeps what it found until this moves. Unique across scenes.
    std::uint64_t StructureRevision() const noexcept { return _structureRevision; }
    void StructureChanged() noexcept;

    // True once the assembly is over and callbacks are delivered (see the top of this file).
    bool IsRunning() const noexcept { return _callbacksOpen; }

    // Opens the scene: every assembled component gets Awake and OnEnable. Application does this
    // before its first frame; calling it again does nothing.
    void Open();

    RoutineScheduler& Routines() noexcept { return _routines; }

    // Frame steps, called by Application in this order.
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunLateUpdates();
    // Destroys everything marked, until nothing is left marked.
    void FlushDestroyed();

    // Every component that had its Awake and is not pending destruction.
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Marks every root not kept across loads for destruction.
    void DestroyUnkeptRoots();
    // Destroys every object now (OnDisable, OnDestroy), kept ones included. Used on shutdown.
    void DestroyAll();

    // For the scene assembly of a reload: callbacks wait while closed (see Application::LoadScene).
    void CloseForAssembly() noexcept { _callbacksOpen = false; }

    // Internal to GameObject and Component.
    void Register(Component& component);
    void Refresh(Component& component);
    void RefreshSubtree(GameObject& object);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void Unroot(GameObject& object);
    void AddRoot(GameObject& object);
    std::vector<GameObject*>& RootList() noexcept { return _roots; }
    const std::vector<GameObject*>& RootList() const noexcept { return _roots; }
    // Calls one life-cycle callback, logging what it throws.
    template <class Callback>
    void Invoke(Component& component, const char* callbackName, Callback&& callback);

private:
    void ReportException(Component& component, const char* callbackName, const char* what);
    void FinalizeSubtree(GameObject& object);
    void FinalizeComponent(Component& component);
    void MarkSubtree(GameObject& object);
    void AwaitStart(Component& component);
    template <class T>
    static T* FindInHierarchy(const GameObject& object, bool includeInactive);

    Application* _application;
    bool _callbacksOpen = false;
    bool _flushing = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _components;  // creation order
    // Live components not started yet, in creation order: the start step looks at these alone.
    std::vector<Component*> _awaitingStart;
    std::size_t _startCursor = 0;  // where the start step is in _awaitingStart
    std::uint64_t _nextCreation = 0;
    std::uint64_t _structureRevision;
    std::vector<GameObject*> _destroyedObjects;
    std::vector<Component*> _destroyedComponents;
    std::vector<GameObject*> _destroyBatchObjects;
    std::vector<Component*> _destroyBatchComponents;
    RoutineScheduler _routines;
};

template <class Callback>
void Scene::Invoke(Component& component, const char* callbackName, Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& exception) {
        ReportException(component, callbackName, exception.what());
    } catch (...) {
        ReportException(component, callbackName, "exception inconnue");
    }
}

template <class T>
T* Scene::FindInHierarchy(const GameObject& object, bool includeInactive) {
    return object.GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
    for (const GameObject* root : _roots) {
        if (T* match = FindInHierarchy<T>(*root, includeInactive)) return match;
    }
    return nullptr;
}

template <class T>
void Scene::FindAll(std::vector<T*>& out, bool includeInactive) const {
    for (const GameObject* root : _roots) root->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Scene::FindFirstTagged(std::string_view tag) const {
    for (Component* component : _components) {
        if (component->IsPendingDestroy() || !component->IsActiveAndEnabled()) continue;
        if (!component->GetGameObject().CompareTag(tag)) continue;
        if (auto* match = dynamic_cast<T*>(component)) return match;
    }
    return nullptr;
}

}  // namespace Engine
