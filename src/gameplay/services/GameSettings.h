// The player's one setting: the hour the creature wakes up, chosen among a few in the options.
// 0 means the balance configuration's wake hour applies.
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

private:
    std::int32_t Sanitised(std::int32_t hour) const;

    std::int32_t _wakeHour = 0;
};

}  // namespace Tovrelune::Gameplay
