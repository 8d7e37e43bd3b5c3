// The reminder's moment, text and hand-over to our Java class.
#include "gameplay/CareReminder.h"

#include "gameplay/CreatureController.h"
#include "gameplay/services/GameSettings.h"

#include "core/creature/CriticalForecast.h"

#include "engine/platform/JavaException.h"
#include "engine/platform/Log.h"
#include "engine/time/Clock.h"

#include <exception>

namespace Tovrelune::Gameplay {

namespace {

using Core::Stats::StatId;

// The bridge finds the class by this text, so renaming or moving the Java class means changing it
// here, together with the names and signatures used in Schedule and Cancel.
constexpr const char* JavaSide = "fr.tovrelune.android.CareReminder";

// An empty text counts as blank, because the search finds nothing there either.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

}  // namespace

// A blank nickname gives "Elle", so spaces with Satiety become "Elle a faim."; any other nickname
// is used untrimmed. Needs without a sentence of their own share the general one.
std::string CareReminder::Text(std::string_view nickname, StatId need) {
    const std::string name = IsBlank(nickname) ? std::string("Elle") : std::string(nickname);
    switch (need) {
        case StatId::Satiety: return name + " a faim.";
        case StatId::Hygiene: return name + " a besoin d’un bain.";
        case StatId::Happiness: return name + " s’ennuie de toi.";
        case StatId::Energy: return name + " tombe de fatigue.";
        default: return name + " a besoin de toi.";
    }
}

// The null test here covers Schedule and Cancel, which both use the bridge without testing it
// again.
void CareReminder::OnApplicationPause(bool paused) {
    if (java == nullptr) return;  // off the phone there is no one to remind
    if (paused) Schedule();
    else Cancel();
}

void CareReminder::Schedule() {
    // Cleared before the early returns, so that a pause which plans nothing does not leave the
    // previous moment visible in Scheduled().
    _scheduled.reset();
    if (settings && !settings->CareReminder()) return;
    const CreatureController* controller = creature.Get();
    // State and lookup are both needed by the forecast; without them there is nothing to compute
    // from.
    if (controller == nullptr || controller->State() == nullptr || controller->Lookup() == nullptr) return;
    // The ratio makes the number count hours: 72 means 72 hours, not seconds. No result means no
    // reminder is planned.
    const auto forecast = Core::Creature::CriticalForecast::FirstCriticalNeed(
        *controller->State(), *controller->Lookup(), controller->evolutionTable.get(),
        std::chrono::duration<double, std::ratio<3600>>(horizonHours));
    if (!forecast) return;
    const auto at =
        Engine::Clock::UtcNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(forecast->after);
    // The Java side takes an absolute moment as a long, in milliseconds since 1970, not a delay:
    // 90 seconds after the epoch would be 90000.
    const std::int64_t millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    try {
        const Engine::JavaObject activity = java->CurrentActivity();
        java->CallStatic(
            JavaSide, "schedule", "(Landroid/content/Context;JLjava/lang/String;Ljava/lang/String;)V",
            {activity.Id(), millis, std::string(Title), Text(controller->State()->nickname, forecast->need)});
        // Set after the Java call has returned, so Scheduled() stays empty when scheduling threw.
        _scheduled = at;
    } catch (const std::exception& exception) {
        Engine::Log::Warning(std::string("[Rappel] Rappel de soins non programme : ") + exception.what());
    }
}

// Looks at neither the setting nor the creature, so a reminder planned earlier is withdrawn even
// if the player has since switched reminders off.
void CareReminder::Cancel() {
    _scheduled.reset();
    try {
        const Engine::JavaObject activity = java->CurrentActivity();
        java->CallStatic(JavaSide, "cancel", "(Landroid/content/Context;)V", {activity.Id()});
    } catch (const std::exception& exception) {
        Engine::Log::Warning(std::string("[Rappel] Rappel de soins non annule : ") + exception.what());
    }
}

}  // namespace Tovrelune::Gameplay
