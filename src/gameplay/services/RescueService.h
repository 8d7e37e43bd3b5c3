// Rescuing a creature in distress, or one just gone, after a rewarded video: decides whether a
// rescue is offered, asks the ad manager for the video, applies the rescue through the controller
// and saves at once. Only a video the player interrupts refuses the rescue; when no video can be
// shown, or no ad manager exists, the rescue is granted without one.
#pragma once

#include "gameplay/services/RescueOutcome.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <functional>

namespace Tovrelune::Gameplay {

class CreatureController;
class GameSave;

class RescueService : public Engine::Component {
public:
    using DoneCallback = std::function<void(RescueOutcome)>;

    // Editor-set, each optional.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<GameSave> save;  // optional, asked for a save after each change

    // The offer may have changed: the creature changed, a request started or ended.
    Engine::Event<> Changed{_changed};

    // Whether a rescue can be requested now: never while a request is pending or without a
    // controller; otherwise the controller's CanRescue.
    bool IsAvailable() const;
    // The controller's rescues left; 0 without one.
    std::int32_t RemainingRescues() const;
    // A video is playing or awaited.
    bool IsPending() const noexcept { return _pending; }

    // Asks for the video and rescues; `onDone` (may be empty) is called exactly once, inside this
    // call when no video is needed or the provider answers at once. A granted rescue has asked
    // for its save (written at the end of the frame) before `onDone` runs.
    void RequestRescue(DoneCallback onDone);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Applies the rescue, saves when it took, raises Changed; Granted or NotAvailable.
    RescueOutcome Grant(bool logSuccess);

    bool _pending = false;
    Engine::Subscription _onCreatureChanged;

    Engine::Signal<> _changed;
};

}  // namespace Tovrelune::Gameplay
