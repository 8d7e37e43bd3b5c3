// What an event exposes to the tokens of its listeners. Internal to Event and Subscription.
#pragma once

#include <cstdint>

namespace Engine {

class EventListenerRegistry {
public:
    virtual ~EventListenerRegistry() = default;
    virtual void Unsubscribe(std::uint64_t id) noexcept = 0;
};

}  // namespace Engine
