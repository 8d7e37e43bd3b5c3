// Unsubscribing tokens for events.
#include "engine/core/Subscription.h"

#include <utility>

namespace Engine {

// Ties one listener id to a weakly held registry, so that destroying, resetting or overwriting the
// token unsubscribes the listener. A move hands the id over and leaves 0 behind, the mark of an
// empty token.
Subscription::Subscription(std::weak_ptr<EventListenerRegistry> registry, std::uint64_t id) noexcept
    : _registry(std::move(registry)), _id(id) {}

Subscription::~Subscription() { Reset(); }

Subscription::Subscription(Subscription&& other) noexcept
    : _registry(std::move(other._registry)), _id(std::exchange(other._id, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Unsubscribes the listener held so far; its id is about to be overwritten.
        Reset();
        _registry = std::move(other._registry);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void Subscription::Reset() noexcept {
    if (_id != 0) {
        if (auto registry = _registry.lock()) registry->Unsubscribe(_id);
    }
    Detach();
}

void Subscription::Detach() noexcept {
    _registry.reset();
    _id = 0;
}

bool Subscription::IsActive() const noexcept { return _id != 0 && !_registry.expired(); }

}  // namespace Engine
