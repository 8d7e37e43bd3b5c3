// The life flag shared between scene objects and their weak references.
#include "engine/core/Object.h"

namespace Engine {

Object::~Object() {
    if (_anchor) _anchor->alive = false;
}

const std::shared_ptr<LifeAnchor>& Object::GetLifeAnchor() const {
    if (!_anchor) {
        _anchor = std::make_shared<LifeAnchor>();
        _anchor->alive = !_pendingDestroy;
    }
    return _anchor;
}

void Object::MarkPendingDestroy() noexcept {
    _pendingDestroy = true;
    if (_anchor) _anchor->alive = false;
}

}  // namespace Engine
