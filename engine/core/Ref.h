// A weak reference to a game object, a component or a transform: the scene assembly's optional
// links between components. It reads as null once its target is destroyed (from the moment the
// destruction is asked for), so a missing or vanished reference is simply skipped.
#pragma once

#include "engine/core/LifeAnchor.h"

#include <memory>
#include <type_traits>

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(other.Get());
    }

    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }
    Ref& operator=(T& target) {
        Assign(&target);
        return *this;
    }

    // The target, or null when none was set or it has been destroyed.
    T* Get() const noexcept { return _anchor && _anchor->alive ? _target : nullptr; }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    void Reset() noexcept {
        _target = nullptr;
        _anchor.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }

private:
    void Assign(T* target) {
        if (target == nullptr) {
            Reset();
            return;
        }
        _target = target;
        _anchor = target->GetLifeAnchor();
    }

    T* _target = nullptr;
    std::shared_ptr<LifeAnchor> _anchor;
};

}  // namespace Engine
