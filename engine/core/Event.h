// Synchronous multicast callbacks: the game's change notifications and button clicks.
// Listeners run in subscription order. A listener may subscribe, unsubscribe (itself or others) or
// clear the event while it is being raised: a listener removed during a raise is not called
// afterwards in that raise, a listener added during a raise is first called by the next raise.
#pragma once

#include "engine/core/Subscription.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _registry(std::make_shared<Registry>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a listener; it stays subscribed while the returned token lives (see Subscription).
    Subscription Subscribe(Listener listener) {
        const std::uint64_t id = _registry->Add(std::move(listener));
        return Subscription(std::weak_ptr<EventListenerRegistry>(_registry), id);
    }

    // Calls every listener, in order. Raising allocates nothing.
    void Raise(Args... args) const {
        // Keeps the listener list alive even if a listener destroys the event's owner.
        const std::shared_ptr<Registry> registry = _registry;
        registry->Raise(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    // Removes every listener (their tokens become inactive).
    void Clear() noexcept { _registry->Clear(); }
    std::size_t ListenerCount() const noexcept { return _registry->Count(); }

private:
    class Registry final : public EventListenerRegistry {
    public:
        std::uint64_t Add(Listener listener) {
            const std::uint64_t id = ++_lastId;
            _slots.push_back(std::make_unique<Slot>(Slot{id, std::move(listener)}));
            return id;
        }

        void Unsubscribe(std::uint64_t id) noexcept override {
            for (std::size_t i = 0; i < _slots.size(); ++i) {
                if (_slots[i]->id != id) continue;
                if (_raising > 0) {
                    _slots[i]->id = 0;  // removed once the outermost raise ends
                    _needsCompaction = true;
                } else {
                    _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }

        void Clear() noexcept {
            if (_raising > 0) {
                for (auto& slot : _slots) slot->id = 0;
                _needsCompaction = true;
            } else {
                _slots.clear();
            }
        }

        std::size_t Count() const noexcept {
            std::size_t count = 0;
            for (const auto& slot : _slots) count += slot->id != 0 ? 1 : 0;
            return count;
        }

        void Raise(Args&... args) {
            ++_raising;
            struct EndOfRaise {
                Registry& registry;
                ~EndOfRaise() {
                    if (--registry._raising == 0 && registry._needsCompaction) registry.Compact();
                }
            } endOfRaise{*this};
            // Listeners added during this raise sit past the count taken here.
            const std::size_t count = _slots.size();
            for (std::size_t i = 0; i < count && i < _slots.size(); ++i) {
                Slot& slot = *_slots[i];  // slots are boxed: adding listeners never moves this one
                if (slot.id != 0) slot.listener(args...);
            }
        }

    private:
        struct Slot {
            std::uint64_t id;
            Listener listener;
        };

        void Compact() noexcept {
            std::erase_if(_slots, [](const std::unique_ptr<Slot>& slot) { return slot->id == 0; });
            _needsCompaction = false;
        }

        std::vector<std::unique_ptr<Slot>> _slots;
        std::uint64_t _lastId = 0;
        int _raising = 0;
        bool _needsCompaction = false;
    };

    std::shared_ptr<Registry> _registry;
};

}  // namespace Engine
