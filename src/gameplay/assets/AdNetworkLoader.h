// Reads the ad network's configuration from assets/AdNetwork.json: whether the demonstration
// units serve, and the publisher's production units. A missing or bad file falls back to the
// built-in copy whole (demonstration units); nothing here throws.
#pragma once

#include "gameplay/assets/AssetFields.h"
#include "gameplay/assets/AssetReport.h"
#include "monetization/ads/AdNetworkConfig.h"

#include "engine/assets/AssetSource.h"

namespace Tovrelune::Gameplay {

class AdNetworkLoader {
public:
    AdNetworkLoader() = delete;

    static constexpr const char* FileName = "AdNetwork.json";

    // From the game's assets folder, every problem written to the log.
    static Monetization::Ads::AdNetworkConfig Load();
    static Monetization::Ads::AdNetworkConfig Load(const Engine::AssetSource& source, AssetReport& report);

    static void Read(AssetFields& fields, Monetization::Ads::AdNetworkConfig& config);
};

}  // namespace Tovrelune::Gameplay
