// The player's settings: the hour the creature wakes up, chosen among a few in the options (0
// means the balance configuration's wake hour applies), and whether a phone reminds the player
// before a need turns critical.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <vector>

namespace Tovrelune::Gameplay {

class GameSettings : public Engine::Component {
public:
    // Editor-set: the wake hours the options offer.
    std::vector<std::int32_t> wakeHourChoices{6, 7, 8};

    Engine::Event<> Changed;

    // The chosen hour, or 0: the balance's wake hour applies.
    std::int32_t WakeHour() const { return _wakeHour; }
    const std::vector<std::int32_t>& WakeHourChoices() const { return wakeHourChoices; }

    // Stores the hour when it is one of the choices, else 0; always raises Changed. The bootstrap
    // calls it with the saved hour at start and with 0 on a reset.
    void Load(std::int32_t wakeHour);
    // The options panel's choice: an hour that is not offered becomes 0 (the balance's hour).
    // Raises Changed only when the stored hour actually changes.
    void SetWakeHour(std::int32_t hour);

    // On by default; the bootstrap loads the saved choice and saves it back.
    bool CareReminder() const noexcept { return _careReminder; }
    void LoadCareReminder(bool on);
    // Raises Changed only when the choice changes.
    void SetCareReminder(bool on);

private:
    std::int32_t Sanitised(std::int32_t hour) const;

    std::int32_t _wakeHour = 0;
    bool _careReminder = true;
};

}  // namespace Tovrelune::Gameplay
