// Game objects: hierarchy, activity, searches and destruction requests.
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace Engine {

// Keeps the tree of game objects consistent as objects move, switch on or off and die. An object
// is listed among its parent's children or, without a parent, among the scene's roots; a move
// updates that list together with _parent and tells the scene that the structure changed. Activity
// is cached on each object and pushed down from parent to child before the scene refreshes the
// subtree. Destruction is only queued here, so a dying object can still sit in the lists, and
// counts, indices and searches skip it.
GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Components go before the object they sit on.
    while (!_components.empty()) _components.pop_back();
}

// Out-of-range layers are clamped, not refused: 40 becomes 31 and -1 becomes 0.
void GameObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchyActivity();
    _scene->StructureChanged();
    _scene->RefreshSubtree(*this);
}

// Reads the parent's cached flag, so the parent must be up to date first; that is why the
// recursion goes from the top down.
void GameObject::RefreshHierarchyActivity() noexcept {
    _activeInHierarchy = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    for (GameObject* child : _children) child->RefreshHierarchyActivity();
}

std::vector<GameObject*>& GameObject::SiblingList() noexcept {
    return _parent != nullptr ? _parent->_children : _scene->RootList();
}

const std::vector<GameObject*>& GameObject::SiblingList() const noexcept {
    return _parent != nullptr ? _parent->_children : _scene->RootList();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent || _finalized) return;
    if (parent != nullptr && parent->_finalized) {
        Log::Error("[Engine] \"" + parent->_name + "\" est detruit : \"" + _name + "\" reste a la racine.");
        return;
    }
    // Either case would close a loop in the tree, and the upward walks, such as the one in
    // IsChildOf, might never end.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        Log::Error("[Engine] \"" + _name + "\" ne peut pas devenir l enfant de \"" + parent->_name + "\".");
        return;
    }
    // Read before the move, because the same local values give another world pose under the new
    // parent.
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    const glm::vec3 scale = _transform.LossyScale();

    // SiblingList depends on _parent: the erase must come before the assignment and the push after
    // it.
    std::erase(SiblingList(), this);
    _parent = parent;
    SiblingList().push_back(this);
    _scene->StructureChanged();
    _transform.Moved();

    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->GetTransform().LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = scale;
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 6 under a parent scale of 2 becomes 3 locally. A zero axis cannot
            // be divided by, so there the world value is used as the local one.
            if (parentScale[axis] != 0.0f) local[axis] = scale[axis] / parentScale[axis];
        }
        _transform.SetLocalScale(local);
    }
    const bool wasActive = _activeInHierarchy;
    RefreshHierarchyActivity();
    // A child of a dying object dies with it.
    if (parent != nullptr && parent->IsPendingDestroy()) {
        _scene->QueueDestroy(*this);
        return;
    }
    if (wasActive != _activeInHierarchy) _scene->RefreshSubtree(*this);
}

std::size_t GameObject::ChildCount() const noexcept {
    return static_cast<std::size_t>(std::count_if(_children.begin(), _children.end(),
                                                  [](const GameObject* child) { return !child->IsPendingDestroy(); }));
}

// With children A, a dying B and C, index 1 gives C and index 2 gives null.
GameObject* GameObject::GetChild(std::size_t index) const noexcept {
    for (GameObject* child : _children) {
        if (child->IsPendingDestroy()) continue;
        if (index == 0) return child;
        --index;
    }
    return nullptr;
}

std::size_t GameObject::SiblingIndex() const noexcept {
    std::size_t index = 0;
    for (const GameObject* sibling : SiblingList()) {
        if (sibling == this) return index;
        if (!sibling->IsPendingDestroy()) ++index;
    }
    return index;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    std::vector<GameObject*>& siblings = SiblingList();
    // Removed first, so index is a place among the others: in A, B, C, moving A to 1 gives B, A,
    // C. An index past the end puts it last.
    std::erase(siblings, this);
    // Count living siblings only, so that indices match what Children() shows.
    auto position = siblings.begin();
    std::size_t living = 0;
    while (position != siblings.end() && living < index) {
        if (!(*position)->IsPendingDestroy()) ++living;
        ++position;
    }
    siblings.insert(position, this);
    _scene->StructureChanged();
}

void GameObject::SetAsLastSibling() {
    std::vector<GameObject*>& siblings = SiblingList();
    std::erase(siblings, this);
    siblings.push_back(this);
    _scene->StructureChanged();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const noexcept {
    for (const GameObject* object = _parent; object != nullptr; object = object->_parent) {
        if (object == &ancestor) return true;
    }
    return false;
}

// Follows the path one direct child at a time: "Panel/Title" finds Panel, then Title inside it.
// The first living match is taken at each step, with no return to a later sibling of the same
// name.
GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    const GameObject* current = this;
    while (current != nullptr) {
        const std::size_t slash = nameOrPath.find('/');
        const std::string_view name = nameOrPath.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* child : current->_children) {
            if (!child->IsPendingDestroy() && child->_name == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr || slash == std::string_view::npos) return const_cast<GameObject*>(next);
        current = next;
        nameOrPath.remove_prefix(slash + 1);
    }
    return nullptr;
}

// Searches depth first, so a match deep under the first child wins over a second child of that
// name. Everything below a dying child is skipped with it.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (GameObject* child : _children) {
        if (child->IsPendingDestroy()) continue;
        if (child->_name == name) return child;
        if (GameObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindInHierarchy(std::string_view name) const {
    if (IsPendingDestroy()) return nullptr;
    if (_name == name) return const_cast<GameObject*>(this);
    return FindDescendant(name);
}

void GameObject::GetAllComponents(std::vector<Component*>& out) const {
    for (const auto& component : _components) {
        if (!component->IsPendingDestroy()) out.push_back(component.get());
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Owned and registered before the scene acts on it, so the component is already in the
    // object's list by then.
    _components.push_back(std::move(component));
    _scene->Register(attached);
    if (_finalized) {
        // Added by a destruction callback to an object about to be freed: it never lives.
        attached.MarkPendingDestroy();
        attached._finalized = true;
    } else if (IsPendingDestroy()) {
        _scene->QueueDestroy(attached);
    } else {
        _scene->Refresh(attached);
    }
    return attached;
}

void GameObject::Destroy() { _scene->QueueDestroy(*this); }

// The flag sits on the root, so calling this on a child decides for the whole tree. After a change
// of parent, the new root's flag is the one that counts.
void GameObject::SetKeepAcrossLoads(bool keep) {
    GameObject* root = this;
    while (root->_parent != nullptr) root = root->_parent;
    root->_keepAcrossLoads = keep;
}

bool GameObject::KeepsAcrossLoads() const noexcept {
    const GameObject* root = this;
    while (root->_parent != nullptr) root = root->_parent;
    return root->_keepAcrossLoads;
}

}  // namespace Engine
