// The three kinds of advert the game can show.
#pragma once

#include <cstdint>

namespace Tovrelune::Monetization::Ads {

enum class AdPlacement : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    Rewarded = 2,
};

}  // namespace Tovrelune::Monetization::Ads
