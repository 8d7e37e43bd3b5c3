// A node of the scene: a name, a tag, a layer, an active flag, a parent and ordered children, a
// Transform, and the components it owns. Objects are made by Scene::CreateGameObject.
#pragma once

#include "engine/core/LiveRange.h"
#include "engine/core/Object.h"
#include "engine/core/Tags.h"
#include "engine/core/Transform.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // A free label; the main camera is the camera on an object tagged Tags::MainCamera.
    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
    // Ray-cast layer, 0..31.
    int Layer() const noexcept { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const noexcept { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    // Sends OnEnable / OnDisable to the components of every object whose hierarchy activity
    // changes (this one first, then its descendants depth-first).
    void SetActive(bool active);

    Transform& GetTransform() noexcept { return _transform; }
    const Transform& GetTransform() const noexcept { return _transform; }
    Scene& GetScene() const noexcept { return *_scene; }

    // Hierarchy. SetParent(nullptr) makes the object a root (placed after the other roots).
    // With worldPositionStays the world position, rotation and scale are kept; otherwise the
    // local values are. Making an object its own ancestor is refused with an error log.
    GameObject* Parent() const noexcept { return _parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Children in order, skipping those pending destruction.
    LiveRange<GameObject> Children() const { return LiveRange<GameObject>(_children); }
    std::size_t ChildCount() const noexcept;
    // The index-th living child, or null.
    GameObject* GetChild(std::size_t index) const noexcept;
    // Position among the parent's (or the scene's root) living objects.
    std::size_t SiblingIndex() const noexcept;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject& ancestor) const noexcept;

    // A direct child by name, or a path of names separated by '/' ("Panel/Title"); null when absent.
    GameObject* FindChild(std::string_view nameOrPath) const;
    // The first descendant (not this object) with that name, depth-first pre-order, inactive ones included.
    GameObject* FindDescendant(std::string_view name) const;
    // This object if it has that name, else FindDescendant.
    GameObject* FindInHierarchy(std::string_view name) const;

    // Components. AddComponent constructs T with the arguments; when the scene is running and the
    // object is active, Awake and OnEnable are called before AddComponent returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // The first component of type T on this object (enabled or not), or null.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T& GetOrAddComponent();
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // This object, then its ancestors; by default only objects active in the hierarchy are searched.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // This object, then its descendants depth-first pre-order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Every living component, in the order they were added.
    void GetAllComponents(std::vector<Component*>& out) const;

    // Destroys this object, its children and all their components at the end of the frame.
    void Destroy();

    // Kept objects survive Application::LoadScene. Marking any object keeps its whole root hierarchy.
    void SetKeepAcrossLoads(bool keep);
    bool KeepsAcrossLoads() const noexcept;

private:
    friend class Scene;
    friend class Component;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component);
    void RefreshHierarchyActivity() noexcept;
    std::vector<GameObject*>& SiblingList() noexcept;
    const std::vector<GameObject*>& SiblingList() const noexcept;
    template <class T>
    static T* FindInSubtree(const GameObject& object, bool includeInactive);
    template <class T>
    static void CollectInSubtree(const GameObject& object, bool includeInactive, std::vector<T*>& out);

    Scene* _scene;
    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _keepAcrossLoads = false;
    bool _finalized = false;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform;
};

}  // namespace Engine

#include "engine/core/Component.h"

namespace Engine {

namespace Detail {
// Set while a component is being constructed, so that its constructor already knows its object.
GameObject*& ConstructingOwner() noexcept;

// The component as a T, or null. dynamic_cast finds that out by walking the class's bases and
// comparing their names, and the searches below ask it of every component they pass, every frame.
// Whether a component is a T depends on its class alone, so the answer is kept per class, in a
// small table indexed by the class's type_info: one load and one comparison then. A class that
// shares its slot with another just asks dynamic_cast again. Each slot is one atomic word (the
// type_info's address with the answer in its low bit), so threads never read half an answer.
// Cross casts (T not derived from Component) are left to dynamic_cast.
template <class T>
T* ComponentAs(Component* component) {
    // Laid out by hand: clang-format 14 reads the requirement's parameter as a product.
    // clang-format off
    if constexpr (std::is_base_of_v<Component, T> && requires(Component* c) { static_cast<T*>(c); }) {
        // clang-format on
        static std::atomic<std::uintptr_t> answers[64];
        // Named first: GCC 12 takes the static type when typeid sits right inside the cast.
        const std::type_info& info = typeid(*component);
        const auto type = reinterpret_cast<std::uintptr_t>(&info);
        std::atomic<std::uintptr_t>& slot = answers[((type >> 3) * 0x9E3779B97F4A7C15ull) >> 58];
        const std::uintptr_t known = slot.load(std::memory_order_relaxed);
        if ((known & ~std::uintptr_t{1}) == type) return (known & 1) != 0 ? static_cast<T*>(component) : nullptr;
        T* const match = dynamic_cast<T*>(component);
        slot.store(type | (match != nullptr ? 1 : 0), std::memory_order_relaxed);
        return match;
    } else {
        return dynamic_cast<T*>(component);
    }
}
}  // namespace Detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    GameObject* const previous = Detail::ConstructingOwner();
    Detail::ConstructingOwner() = this;
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        Detail::ConstructingOwner() = previous;
        throw;
    }
    Detail::ConstructingOwner() = previous;
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->IsPendingDestroy()) continue;
        if (T* match = Detail::ComponentAs<T>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
T& GameObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return *existing;
    return AddComponent<T>();
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : _components) {
        if (component->IsPendingDestroy()) continue;
        if (T* match = Detail::ComponentAs<T>(component.get())) out.push_back(match);
    }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (object->IsPendingDestroy()) return nullptr;
        if (!includeInactive && !object->_activeInHierarchy) continue;
        if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindInSubtree(const GameObject& object, bool includeInactive) {
    if (object.IsPendingDestroy()) return nullptr;
    if (!includeInactive && !object._activeInHierarchy) return nullptr;
    if (T* match = object.GetComponent<T>()) return match;
    for (const GameObject* child : object._children) {
        if (T* match = FindInSubtree<T>(*child, includeInactive)) return match;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInSubtree<T>(*this, includeInactive);
}

template <class T>
void GameObject::CollectInSubtree(const GameObject& object, bool includeInactive, std::vector<T*>& out) {
    if (object.IsPendingDestroy()) return;
    if (!includeInactive && !object._activeInHierarchy) return;
    object.GetComponents<T>(out);
    for (const GameObject* child : object._children) CollectInSubtree<T>(*child, includeInactive, out);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInSubtree<T>(*this, includeInactive, out);
}

}  // namespace Engine
