// The day's count of rewarded videos paid in coins. The ad-driven requests come with the economy;
// the bootstrap loads the count and its day at start and saves them as they stand.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace Tovrelune::Gameplay {

class RewardedCoinService : public Engine::Component {
public:
    Engine::Event<> Changed;

    // The count (0 when negative) and the local day "yyyy-MM-dd" it counts for; raises Changed.
    void Load(std::int32_t watched, std::string day);

    // The count and its day as stored, for the save file.
    std::int32_t SaveWatched() const { return _watched; }
    const std::string& SaveDay() const { return _day; }

private:
    std::int32_t _watched = 0;
    std::string _day;
};

}  // namespace Tovrelune::Gameplay
