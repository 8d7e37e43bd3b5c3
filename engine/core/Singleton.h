// The rule of the game's three singletons (game clock, ad manager, audio service): the first
// instance stays, any later one destroys its whole object. Derive from Singleton<T> beside
// Component and claim the slot in Awake:
//
//     class GameClock : public Engine::Component, public Engine::Singleton<GameClock> {
//         void Awake() override {
//             if (!ClaimInstance(*this, Engine::KeepAcrossLoads::Yes)) return;  // a duplicate: destroyed
//             ...
//         }
//     };
//
// GameClock::Instance() is then the living instance or null; the slot frees itself when the
// instance is destroyed.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/KeepAcrossLoads.h"

namespace Engine {

template <class T>
class Singleton {
public:
    // The living instance, or null (also while the instance is pending destruction).
    static T* Instance() noexcept {
        return _instance != nullptr && !_instance->IsPendingDestroy() ? _instance : nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() {
        if (_claimant == this) {
            _instance = nullptr;
            _claimant = nullptr;
        }
    }

    // True when `self` is now the instance. False when another instance already lives: then the
    // whole object of `self` has been marked for destruction.
    bool ClaimInstance(T& self, KeepAcrossLoads keep) {
        if (T* existing = Instance(); existing != nullptr && existing != &self) {
            self.GetGameObject().Destroy();
            return false;
        }
        _instance = &self;
        _claimant = static_cast<Singleton*>(&self);
        if (keep == KeepAcrossLoads::Yes) self.GetGameObject().SetKeepAcrossLoads(true);
        return true;
    }

private:
    static inline T* _instance = nullptr;
    // The claimant's base part: compared in the destructor, when the derived part is already gone.
    static inline const Singleton* _claimant = nullptr;
};

}  // namespace Engine
