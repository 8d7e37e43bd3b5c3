// Putting the creature to bed with one button: a nap when it is tired during the day, a night's
// sleep (after a bedtime prompt that may add a story) in the night window, a wake-up while it
// naps. It writes the sleep into the creature's state; the simulation refills the energy and wakes
// it when the time is up.
#pragma once

#include "gameplay/services/SleepOption.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tovrelune::Gameplay {

class CreatureController;
class GameSettings;

class SleepService : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureController> creature;  // its balance configuration is the one used here
    Engine::Ref<GameSettings> settings;        // optional: the player's wake hour
    float storyHappinessBonus = 8.0f;          // happiness points on 100 for a bedtime story; >= 0
    bool useDebugHour = false;                 // when set, the hour of day is debugHour
    float debugHour = 21.0f;                   // 0..24

    // Whether the bedtime prompt is showing, and its changes.
    bool NightPromptVisible() const noexcept { return _nightPromptVisible; }
    Engine::Event<bool> NightPromptChanged{_nightPromptChanged};

    // The player's wake hour when one is chosen, else the balance's.
    float WakeHour() const;
    // Local hour of day, minutes as a fraction (seconds ignored): the trusted clock in the device's
    // time zone, the device's own time without a clock, or debugHour.
    float CurrentHour() const;
    // Whether the hour lies between the night start and the wake hour (spanning midnight when the
    // night starts later than the wake hour; empty when both are equal). False without a balance.
    bool IsNightWindow() const;
    SleepOption CurrentOption() const;

    // The sleep button: wakes a nap, opens the bedtime prompt at night, or starts a nap if the
    // creature obeys; otherwise the creature says why not.
    void Request();
    // The bedtime prompt's answer: hides it, tells the story when asked (happiness, then
    // "Encore une !"), and starts the night without asking again whether it is night.
    void ConfirmNight(bool withStory);
    // Hides the bedtime prompt if it is showing.
    void CancelNight();
    // Ends a nap at once, keeping the energy gained; a night's sleep cannot be interrupted.
    void WakeUp();

private:
    void SetPromptVisible(bool visible);
    void StartSleep(bool night);

    bool _nightPromptVisible = false;

    Engine::Signal<bool> _nightPromptChanged;
};

}  // namespace Tovrelune::Gameplay
