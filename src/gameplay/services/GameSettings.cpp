// Loading and choosing the wake hour.
#include "gameplay/services/GameSettings.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

std::int32_t GameSettings::Sanitised(std::int32_t hour) const {
    return std::find(wakeHourChoices.begin(), wakeHourChoices.end(), hour) != wakeHourChoices.end() ? hour : 0;
}

void GameSettings::Load(std::int32_t wakeHour) {
    _wakeHour = Sanitised(wakeHour);
    Changed.Raise();
}

void GameSettings::SetWakeHour(std::int32_t hour) {
    const std::int32_t sanitised = Sanitised(hour);
    if (sanitised == _wakeHour) return;
    _wakeHour = sanitised;
    Changed.Raise();
}

void GameSettings::LoadCareReminder(bool on) {
    _careReminder = on;
    Changed.Raise();
}

void GameSettings::SetCareReminder(bool on) {
    if (_careReminder == on) return;
    _careReminder = on;
    Changed.Raise();
}

}  // namespace Tovrelune::Gameplay
