// The token a listener keeps for as long as it wants an event's callbacks.
// Resetting or destroying it unsubscribes; it is safe to outlive the event it came from.
#pragma once

#include "engine/core/EventListenerRegistry.h"

#include <cstdint>
#include <memory>

namespace Engine {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventListenerRegistry> registry, std::uint64_t id) noexcept;
    ~Subscription();

    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unsubscribes now (nothing when already empty or when the event is gone).
    void Reset() noexcept;
    // Forgets the token without unsubscribing: the listener then stays until the event is cleared
    // or destroyed. For wiring whose listener lives as long as the event (scene assembly).
    void Detach() noexcept;
    // True while this token still holds a subscription to a living event.
    bool IsActive() const noexcept;

private:
    std::weak_ptr<EventListenerRegistry> _registry;
    std::uint64_t _id = 0;
};

}  // namespace Engine
