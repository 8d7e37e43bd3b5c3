// Synchronous multicast callbacks: the game's change notifications and button clicks.
// An owner keeps the raising side, a `Signal`, private and hands out its connection point, an
// `Event`, which can only subscribe: no one but the owner can make a component announce a change.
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

// The raising side: held privately by the event's owner.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() : _registry(std::make_shared<Registry>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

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

// The connection point an owner shows: subscribe, count, clear; never raise. A public member is
// declared with the private signal it faces (`Event<> Changed{_changed};`); it only keeps the
// signal's address, so the signal may be declared after it in the class.
template <class... Args>
class Event {
public:
    using Listener = typename Signal<Args...>::Listener;

    explicit Event(Signal<Args...>& signal) noexcept : _signal(&signal) {}
    Event(const Event&) noexcept = default;
    Event& operator=(const Event&) = delete;  // a member stays bound to its owner's signal

    // Adds a listener; it stays subscribed while the returned token lives (see Subscription).
    Subscription Subscribe(Listener listener) { return _signal->Subscribe(std::move(listener)); }
    // Removes every listener (their tokens become inactive).
    void Clear() noexcept { _signal->Clear(); }
    std::size_t ListenerCount() const noexcept { return _signal->ListenerCount(); }

private:
    // Lets a test raise an owner's event where driving the owner there would take a whole life
    // (a crafted simulation report); only tests/support defines it, so nothing shipped can.
    friend struct EventTestSeam;

    Signal<Args...>* _signal;
};

}  // namespace Engine
