// On a phone, when the game goes to the background: works out from the creature model itself
// when the first need will reach its critical threshold, and schedules one local notification
// for then through the Java bridge; coming back cancels it. Switched off by the player's setting,
// and nothing at all happens off the phone.
#pragma once

#include "core/stats/StatId.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/IJavaBridge.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Tovrelune::Gameplay {

class CreatureController;
class GameSettings;

class CareReminder : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<GameSettings> settings;   // missing: reminders on
    float horizonHours = 72.0f;           // no reminder for a need further away than this
    Engine::IJavaBridge* java = nullptr;  // the phone's bridge; null off the phone: no reminder

    static constexpr std::string_view Title = "Tovrelune";

    // When the last pause scheduled a reminder (device time), none when it did not or it was cancelled.
    const std::optional<std::chrono::system_clock::time_point>& Scheduled() const noexcept { return _scheduled; }

    // "Câlin a faim.", "Elle a besoin d'un bain."...: the reminder's text for the need that turns critical.
    static std::string Text(std::string_view nickname, Core::Stats::StatId need);

    void OnApplicationPause(bool paused) override;

private:
    void Schedule();
    void Cancel();

    std::optional<std::chrono::system_clock::time_point> _scheduled;
};

}  // namespace Tovrelune::Gameplay
