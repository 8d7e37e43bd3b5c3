// What every scene object (game objects and components) shares: a life that weak references can watch.
#pragma once

#include "engine/core/LifeAnchor.h"

#include <memory>

namespace Engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True once destruction has been asked for: the object is already skipped by every search and
    // iteration, and weak references to it read as null; it is freed at the end of the frame.
    bool IsPendingDestroy() const noexcept { return _pendingDestroy; }

    // The flag shared with weak references (created on first use).
    const std::shared_ptr<LifeAnchor>& GetLifeAnchor() const;

protected:
    void MarkPendingDestroy() noexcept;

private:
    mutable std::shared_ptr<LifeAnchor> _anchor;
    bool _pendingDestroy = false;
};

}  // namespace Engine
