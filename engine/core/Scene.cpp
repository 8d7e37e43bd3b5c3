// The scene's objects, the components' life cycle and deferred destruction.
#include "engine/core/Scene.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {

std::uint64_t NextStructureRevision() noexcept {
    // One counter for every scene: a revision seen on one scene never reads as current on another.
    static std::uint64_t revision = 0;
    // Incremented before it is returned, so the first number handed out is 1.
    return ++revision;
}

}  // namespace

Scene::Scene(Application* application) : _application(application), _structureRevision(NextStructureRevision()) {}

void Scene::StructureChanged() noexcept { _structureRevision = NextStructureRevision(); }

// Runs in the destructor body, while the lists and the routine scheduler still exist, because the
// OnDisable and OnDestroy callbacks it triggers can still use them.
Scene::~Scene() { DestroyAll(); }

Scene* Scene::Active() noexcept {
    Application* application = Application::Current();
    return application != nullptr ? &application->GetScene() : nullptr;
}

// The object first becomes a root, then moves under its parent through SetParent. Passing false
// keeps its local values instead of preserving a world position. The reference returned stays good
// when _objects grows, since the vector moves only the owning pointers.
GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *_objects.back();
    _roots.push_back(&object);
    StructureChanged();
    if (parent != nullptr) object.SetParent(parent, false);
    return object;
}

// Counts by walking the whole list: marked objects stay in _objects until the next flush, so its
// size would be too high.
std::size_t Scene::ObjectCount() const noexcept {
    return static_cast<std::size_t>(
        std::count_if(_objects.begin(), _objects.end(),
                      [](const std::unique_ptr<GameObject>& object) { return !object->IsPendingDestroy(); }));
}

namespace {

GameObject* FindByName(GameObject& object, std::string_view name, bool includeInactive) {
    if (object.IsPendingDestroy()) return nullptr;
    // An inactive object ends the search of its whole branch. Nothing is missed, as no descendant
    // can be active in the hierarchy under it.
    if (!includeInactive && !object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (GameObject* child : object.Children()) {
        if (GameObject* found = FindByName(*child, name, includeInactive)) return found;
    }
    return nullptr;
}

GameObject* FindByTag(GameObject& object, std::string_view tag, bool includeInactive) {
    if (object.IsPendingDestroy()) return nullptr;
    if (!includeInactive && !object.ActiveInHierarchy()) return nullptr;
    if (object.CompareTag(tag)) return &object;
    for (GameObject* child : object.Children()) {
        if (GameObject* found = FindByTag(*child, tag, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* Scene::FindGameObject(std::string_view name, bool includeInactive) const {
    for (GameObject* root : _roots) {
        if (GameObject* found = FindByName(*root, name, includeInactive)) return found;
    }
    return nullptr;
}

GameObject* Scene::FindGameObjectWithTag(std::string_view tag, bool includeInactive) const {
    for (GameObject* root : _roots) {
        if (GameObject* found = FindByTag(*root, tag, includeInactive)) return found;
    }
    return nullptr;
}

void Scene::Open() {
    // A scene closed for assembly can be opened again. Refresh then reads each component's _awoken
    // and _live flags, so survivors do not get a second Awake or OnEnable.
    if (_callbacksOpen) return;
    _callbacksOpen = true;
    // Index loop over the roots: Awake may create more objects, which are handled on creation.
    for (std::size_t i = 0; i < _roots.size(); ++i) RefreshSubtree(*_roots[i]);
}

void Scene::Register(Component& component) {
    // The number grows with each registration, so _components is sorted by it and AwaitStart can
    // restore creation order by comparing numbers.
    component._creation = _nextCreation++;
    _components.push_back(&component);
    StructureChanged();
}

void Scene::AwaitStart(Component& component) {
    if (component._awaitingStart || component._started) return;
    component._awaitingStart = true;
    // Mostly the newest: it goes last. One created earlier but enabled only now goes back to its
    // place in creation order, so that the start step keeps that order.
    auto place = _awaitingStart.end();
    while (place != _awaitingStart.begin() && (*(place - 1))->_creation > component._creation) --place;
    // Taken before the insert, which invalidates the iterator. With components 3, 5 and 9 waiting,
    // number 4 gets index 1. If the cursor was at 2, on 9, it moves to 3 and still points at 9.
    // Outside the start step the cursor is 0, so it never shifts.
    const auto index = static_cast<std::size_t>(place - _awaitingStart.begin());
    _awaitingStart.insert(place, &component);
    // Behind the start step's cursor: it waits for the next frame, as it would in a pass over all.
    if (index < _startCursor) ++_startCursor;
}

// Brings one component in line with its current flags, calling only what is due. It can be called
// at any time and does nothing when the state already matches.
void Scene::Refresh(Component& component) {
    if (!_callbacksOpen || component.IsPendingDestroy() || component._finalized) return;
    GameObject& object = component.GetGameObject();
    if (object.ActiveInHierarchy() && !component._awoken) {
        // Set before the call, so that a nested Refresh made from inside Awake does not call Awake
        // again.
        component._awoken = true;
        Invoke(component, "Awake", [&] { component.Awake(); });
        if (component.IsPendingDestroy()) return;
    }
    // Worked out only after Awake, which may have disabled the component or deactivated its
    // object. In that case OnEnable is not sent.
    const bool shouldLive =
        component._awoken && component._enabled && object.ActiveInHierarchy() && !component.IsPendingDestroy();
    if (shouldLive && !component._live) {
        // The flag changes before the callback, so an OnEnable that disables its own component
        // re-enters Refresh, finds it live and gets a proper OnDisable.
        component._live = true;
        AwaitStart(component);
        Invoke(component, "OnEnable", [&] { component.OnEnable(); });
    } else if (!shouldLive && component._live) {
        component._live = false;
        _routines.StopAll(component);
        Invoke(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void Scene::RefreshSubtree(GameObject& object) {
    if (!_callbacksOpen) return;
    // Index loops: callbacks may add components and children while we walk.
    for (std::size_t i = 0; i < object._components.size(); ++i) Refresh(*object._components[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i) RefreshSubtree(*object._children[i]);
}

void Scene::RunStarts() {
    // Components created by a Start are started in this same pass (they are added behind the cursor).
    for (_startCursor = 0; _startCursor < _awaitingStart.size(); ++_startCursor) {
        // Refers to the component, not to its slot in the list: Start may add components and make
        // the vector reallocate.
        Component& component = *_awaitingStart[_startCursor];
        if (component._started || !component._live || component.IsPendingDestroy()) continue;
        // Set before the call, so a Start that throws is logged once and not retried, and the
        // component still receives its updates.
        component._started = true;
        Invoke(component, "Start", [&] { component.Start(); });
    }
    // Back to 0, so that insertions made outside this step do not move the cursor.
    _startCursor = 0;
    // What was started, disabled or destroyed meanwhile leaves; those disabled come back when enabled.
    std::erase_if(_awaitingStart, [](Component* component) {
        // Clearing _awaitingStart matters for a component disabled before its Start: AwaitStart
        // refuses any component whose flag is still set, so it could not be listed again.
        const bool leaves = component->_started || !component->_live || component->IsPendingDestroy();
        if (leaves) component->_awaitingStart = false;
        return leaves;
    });
}

void Scene::RunUpdates() {
    // Fixed before the loop: if one of 10 components creates 2 more, the pass still ends after the
    // tenth. Marked components keep their slots until FlushDestroyed, so the indices hold during
    // the pass.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *_components[i];
        if (!component._started || !component._live || component.IsPendingDestroy()) continue;
        Invoke(component, "Update", [&] { component.Update(); });
    }
}

void Scene::RunRoutines() { _routines.ResumeReady(); }

void Scene::RunLateUpdates() {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *_components[i];
        if (!component._started || !component._live || component.IsPendingDestroy()) continue;
        Invoke(component, "LateUpdate", [&] { component.LateUpdate(); });
    }
}

void Scene::BroadcastPause(bool paused) {
    // The size is read again at each turn, so a component added by a callback is reached too if it
    // has had its Awake.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (!component._awoken || component.IsPendingDestroy()) continue;
        Invoke(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
    }
}

void Scene::BroadcastQuit() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (!component._awoken || component.IsPendingDestroy()) continue;
        Invoke(component, "OnApplicationQuit", [&] { component.OnApplicationQuit(); });
    }
}

void Scene::ReportException(Component& component, const char* callbackName, const char* what) {
    Log::Error(std::string("[Engine] Exception dans ") + callbackName + " de \"" + component.ObjectName() +
               "\" : " + what);
}

// Only sets flags and runs no callback. Components are marked as well as objects, because the
// update loops and weak references look at the component's own flag.
void Scene::MarkSubtree(GameObject& object) {
    object.MarkPendingDestroy();
    for (auto& component : object._components) component->MarkPendingDestroy();
    for (GameObject* child : object._children) MarkSubtree(*child);
}

void Scene::QueueDestroy(GameObject& object) {
    if (object.IsPendingDestroy()) return;
    MarkSubtree(object);
    StructureChanged();
    // Only the top of the marked subtree is queued; FinalizeSubtree reaches the descendants from
    // there.
    _destroyedObjects.push_back(&object);
}

void Scene::QueueDestroy(Component& component) {
    // Also covers a component whose object was already destroyed: MarkSubtree marked it, and it
    // will be finalized with that object.
    if (component.IsPendingDestroy()) return;
    component.MarkPendingDestroy();
    StructureChanged();
    _destroyedComponents.push_back(&component);
}

void Scene::FinalizeComponent(Component& component) {
    if (component._finalized) return;
    // Set first, so a component queued by itself and also reached through its object is finalized
    // once, and Refresh ignores it from here on.
    component._finalized = true;
    if (component._live) {
        component._live = false;
        _routines.StopAll(component);
        Invoke(component, "OnDisable", [&] { component.OnDisable(); });
    }
    // Repeated outside the branch for components that were not live, and for anything OnDisable
    // may have started.
    _routines.StopAll(component);
    if (component._awoken) Invoke(component, "OnDestroy", [&] { component.OnDestroy(); });
}

void Scene::FinalizeSubtree(GameObject& object) {
    if (object._finalized) return;
    object._finalized = true;
    for (std::size_t i = 0; i < object._components.size(); ++i) FinalizeComponent(*object._components[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i) FinalizeSubtree(*object._children[i]);
}

void Scene::FlushDestroyed() {
    // A callback that asks for a flush returns here; the loop already running picks up whatever
    // was queued.
    if (_flushing) return;
    _flushing = true;
    while (!_destroyedObjects.empty() || !_destroyedComponents.empty()) {
        // Swap into reused batch lists, so that callbacks can queue more while this batch runs.
        _destroyBatchObjects.swap(_destroyedObjects);
        _destroyBatchComponents.swap(_destroyedComponents);
        for (GameObject* object : _destroyBatchObjects) FinalizeSubtree(*object);
        for (Component* component : _destroyBatchComponents) FinalizeComponent(*component);

        // Callbacks are over for this batch: unlink and free. What the callbacks queued and this
        // batch already finalized (children created under a dying parent) must not be seen again.
        std::erase_if(_destroyedObjects, [](const GameObject* object) { return object->_finalized; });
        std::erase_if(_destroyedComponents, [](const Component* component) { return component->_finalized; });
        // The raw pointers must leave these lists before the components they point to are freed
        // below.
        std::erase_if(_components, [](const Component* component) { return component->_finalized; });
        std::erase_if(_awaitingStart, [](const Component* component) { return component->_finalized; });
        StructureChanged();
        for (Component* component : _destroyBatchComponents) {
            auto& owned = component->GetGameObject()._components;
            if (component->GetGameObject()._finalized) continue;  // freed with its object below
            std::erase_if(owned, [component](const std::unique_ptr<Component>& candidate) {
                return candidate.get() == component;
            });
        }
        for (GameObject* object : _destroyBatchObjects) {
            // Reads the parent's flag, so this must come before _objects is purged. If child B and
            // then its root A were destroyed, B is skipped because A is finalized too, and only A
            // is removed from _roots.
            if (object->_parent != nullptr && !object->_parent->_finalized) {
                std::erase(object->_parent->_children, object);
            } else if (object->_parent == nullptr) {
                std::erase(_roots, object);
            }
        }
        // _objects is a flat list of the whole scene, so this one sweep frees the queued objects
        // and all their finalized descendants.
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& object) { return object->_finalized; });
        _destroyBatchObjects.clear();
        _destroyBatchComponents.clear();
    }
    _flushing = false;
}

void Scene::DestroyUnkeptRoots() {
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        // Only the root's own flag is looked at, and the root is only marked here; it stays in
        // _roots until the next flush.
        GameObject* root = _roots[i];
        if (!root->_keepAcrossLoads) QueueDestroy(*root);
    }
}

void Scene::DestroyAll() {
    // Objects created by OnDestroy callbacks go too; a few rounds settle any sane scene.
    for (int round = 0; round < 16 && !_roots.empty(); ++round) {
        for (std::size_t i = 0; i < _roots.size(); ++i) QueueDestroy(*_roots[i]);
        FlushDestroyed();
    }
    _callbacksOpen = false;
    // Objects still present after 16 rounds, for example when each OnDestroy creates a new root,
    // are freed here without OnDisable or OnDestroy.
    _objects.clear();
    _roots.clear();
    _components.clear();
    _awaitingStart.clear();
    StructureChanged();
}

// Edits the root list alone; the object's _parent is left to the caller.
void Scene::Unroot(GameObject& object) {
    std::erase(_roots, &object);
    StructureChanged();
}

void Scene::AddRoot(GameObject& object) {
    // Appends without looking for a duplicate, so the object must not already be in the list.
    _roots.push_back(&object);
    StructureChanged();
}

}  // namespace Engine
