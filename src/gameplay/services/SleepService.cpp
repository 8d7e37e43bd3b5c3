// The sleep button's offer, the bedtime prompt, and starting and ending a sleep.
#include "gameplay/services/SleepService.h"

#include "core/creature/LifeStatus.h"

#include "audio/AudioService.h"
#include "foundations/clock/GameClock.h"
#include "core/creature/RoundTripDate.h"
#include "core/stats/StatId.h"
#include "gameplay/CreatureController.h"
#include "gameplay/services/GameSettings.h"

#include "engine/time/Clock.h"

#include <algorithm>
#include <chrono>
#include <span>

namespace Tovrelune::Gameplay {

namespace {

using Audio::AudioService;
using Audio::SoundBank;
using Core::Creature::EvolutionStage;
using Core::Stats::StatId;

// A sleep always lasts a little, so the energy rate stays finite.
constexpr float ShortestSleepHours = 0.001f;

std::chrono::system_clock::time_point NowUtc() { return Foundations::Clock::GameClock::Now(); }

// `hours` of wall time after `from`: across a change of the clocks the instant moves with them,
// so a night still ends at the wake hour the local clock shows.
std::chrono::system_clock::time_point WallClockLater(std::chrono::system_clock::time_point from, float hours) {
    using namespace std::chrono;
    const auto later = from + duration_cast<system_clock::duration>(duration<double, std::ratio<3600>>(hours));
    return later - (Engine::Clock::UtcOffsetAt(later) - Engine::Clock::UtcOffsetAt(from));
}

// Minutes become a fraction of the hour and seconds are dropped: 21:30:45 gives 21 + 30 / 60 =
// 21.5.
float HourOfDay(std::chrono::system_clock::time_point utc) {
    using namespace std::chrono;
    const Engine::Clock::LocalTime local = Engine::Clock::ToLocal(utc);
    // Flooring to whole days gives local midnight, so the difference is the time of day, from 0 up
    // to but not including 24 hours.
    const auto sinceMidnight = local - floor<days>(local);
    const hh_mm_ss<system_clock::duration> time(sinceMidnight);
    return static_cast<float>(time.hours().count()) + static_cast<float>(time.minutes().count()) / 60.0f;
}

}  // namespace

// A chosen hour of 0 or less counts as no choice and falls through to the creature's
// configuration. Without a creature or a configuration, a default-built CreatureConfig supplies
// the hour, so the caller gets a usable number in every case.
float SleepService::WakeHour() const {
    if (const GameSettings* chosen = settings.Get(); chosen != nullptr && chosen->WakeHour() > 0) {
        return static_cast<float>(chosen->WakeHour());
    }
    const CreatureController* controller = creature.Get();
    const Core::Stats::CreatureConfig* config = controller != nullptr ? controller->Config() : nullptr;
    return config != nullptr ? config->wakeHour : Core::Stats::CreatureConfig{}.wakeHour;
}

float SleepService::CurrentHour() const {
    if (useDebugHour) return debugHour;
    return HourOfDay(NowUtc());
}

bool SleepService::IsNightWindow() const {
    const CreatureController* controller = creature.Get();
    if (controller == nullptr || controller->Config() == nullptr) return false;
    const float wake = WakeHour();
    const float nightStart = controller->Config()->nightStartHour;
    const float hour = CurrentHour();
    // The night start is inside the window and the wake hour outside. With a start of 21 and a
    // wake hour of 7, the hours 21, 23 and 3 are night, while 7 and 12 are not.
    if (wake < nightStart) return hour < wake || hour >= nightStart;  // across midnight
    // A night that starts after midnight, say from 1 to 9, is a plain range. Equal hours also land
    // here and no hour can satisfy both tests.
    return nightStart <= hour && hour < wake;
}

// The first match wins, so the order of the tests matters. A sleep in progress is looked at before
// the night window: a nap still running when night begins offers WakeUp, not Night.
SleepOption SleepService::CurrentOption() const {
    const CreatureController* controller = creature.Get();
    if (controller == nullptr || controller->State() == nullptr || controller->Config() == nullptr) {
        return SleepOption::Unavailable;
    }
    const Core::Creature::CreatureState& state = *controller->State();
    // An egg does not sleep: the simulation would never wake it, and a sleeping egg never hatches.
    if (state.stage == EvolutionStage::Egg) return SleepOption::Unavailable;
    if (state.status == Core::Creature::LifeStatus::Gone) return SleepOption::Unavailable;
    if (state.IsNapping()) return SleepOption::WakeUp;
    if (state.IsNightSleep()) return SleepOption::Unavailable;
    if (IsNightWindow()) return SleepOption::Night;
    // The threshold goes through the state's own scale before it is compared with the energy. The
    // comparison is strict: energy exactly at the threshold offers no nap.
    if (state.Get(StatId::Energy) < state.Scale(StatId::Energy, controller->Config()->sleepyEnergyThreshold)) {
        return SleepOption::Nap;
    }
    return SleepOption::Unavailable;
}

void SleepService::Request() {
    CreatureController* controller = creature.Get();
    switch (CurrentOption()) {
        case SleepOption::WakeUp: WakeUp(); break;
        case SleepOption::Night:
            if (!_nightPromptVisible) SetPromptVisible(true);
            break;
        case SleepOption::Nap:
            if (controller->RollObedience(std::span<const StatEffect>{})) {
                StartSleep(false);
            } else {
                controller->Say("Pas envie de faire la sieste\u202f!");
            }
            break;
        case SleepOption::Unavailable:
            // A creature that is gone says nothing at all.
            if (controller != nullptr &&
                (controller->State() == nullptr || controller->State()->status != Core::Creature::LifeStatus::Gone)) {
                const bool nightSleep = controller->State() != nullptr && controller->State()->IsNightSleep();
                controller->Say(nightSleep ? "Zzz..." : "Pas sommeil\u202f!");
            }
            break;
    }
}

void SleepService::ConfirmNight(bool withStory) {
    if (_nightPromptVisible) SetPromptVisible(false);
    CreatureController* controller = creature.Get();
    if (controller == nullptr || controller->State() == nullptr) return;
    // The prompt may have opened while it still lived: nothing sleeps once gone.
    if (controller->State()->stage == EvolutionStage::Egg) return;
    if (controller->State()->status == Core::Creature::LifeStatus::Gone) return;
    if (withStory) {
        Core::Creature::CreatureState& state = *controller->State();
        state.Add(StatId::Happiness, state.Scale(StatId::Happiness, std::max(0.0f, storyHappinessBonus)));
        controller->Say("Encore une\u202f!");
    }
    StartSleep(true);
}

void SleepService::CancelNight() {
    if (_nightPromptVisible) SetPromptVisible(false);
}

void SleepService::WakeUp() {
    CreatureController* controller = creature.Get();
    if (controller == nullptr || controller->State() == nullptr) return;
    Core::Creature::CreatureState& state = *controller->State();
    if (!state.IsNapping()) return;
    state.sleepHoursRemaining = 0.0f;
    state.sleepEnergyRate = 0.0f;
    state.asleep = false;
    AudioService::Cue(AudioService::Of(&SoundBank::creatureWake));
    controller->Say("Déjà réveillée\u202f!");
}

void SleepService::SetPromptVisible(bool visible) {
    _nightPromptVisible = visible;
    _nightPromptChanged.Raise(visible);
}

void SleepService::StartSleep(bool night) {
    CreatureController* controller = creature.Get();
    if (controller == nullptr || controller->State() == nullptr || controller->Config() == nullptr) return;
    Core::Creature::CreatureState& state = *controller->State();

    float hours = 0.0f;
    if (night) {
        hours = WakeHour() - CurrentHour();
        if (hours <= 0.0f) hours += 24.0f;  // to bed exactly at the wake hour: a whole day
    } else {
        hours = controller->Config()->napMinutes / 60.0f;
    }
    hours = std::max(hours, ShortestSleepHours);

    // The rate refills the energy exactly by the end of the sleep; the simulation applies it.
    const float missing = std::max(0.0f, state.FullFor(StatId::Energy) - state.Get(StatId::Energy));
    state.asleep = true;
    state.sleepKind = night ? 1 : 0;
    state.sleepHoursRemaining = hours;
    state.sleepEnergyRate = missing / hours;
    // The night ends at its hour even when an absence is credited fewer hours than it lasted.
    state.nightWakeUtc = night ? Core::Creature::FormatRoundTripDate(WallClockLater(NowUtc(), hours)) : std::string();

    AudioService::Cue(AudioService::Of(&SoundBank::creatureSleep));
    controller->Say(night ? "Bonne nuit..." : "Petit somme...");
}

}  // namespace Tovrelune::Gameplay
