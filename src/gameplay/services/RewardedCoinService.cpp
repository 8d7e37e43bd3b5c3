// Loading the day's rewarded-video count.
#include "gameplay/services/RewardedCoinService.h"

#include <algorithm>
#include <utility>

namespace Tovrelune::Gameplay {

void RewardedCoinService::Load(std::int32_t watched, std::string day) {
    _watched = std::max<std::int32_t>(0, watched);
    _day = std::move(day);
    Changed.Raise();
}

}  // namespace Tovrelune::Gameplay
