// The ad network file's keys.
#include "gameplay/assets/AdNetworkLoader.h"

#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/AssetLoader.h"

namespace Tovrelune::Gameplay {

using Monetization::Ads::AdNetworkConfig;

// Fills an AdNetworkConfig from the file's JSON. Load passes this reader to AssetLoader, which
// runs it on the file and, if any field is refused, again on a fresh config with the built-in
// copy, so values of the two never mix.
void AdNetworkLoader::Read(AssetFields& fields, AdNetworkConfig& config) {
    fields.Read("useTestAdUnits", config.useTestAdUnits);
    fields.Read("androidBanner", config.androidBanner);
    fields.Read("androidInterstitial", config.androidInterstitial);
    fields.Read("androidRewarded", config.androidRewarded);
    fields.Read("iosBanner", config.iosBanner);
    fields.Read("iosInterstitial", config.iosInterstitial);
    fields.Read("iosRewarded", config.iosRewarded);
}

AdNetworkConfig AdNetworkLoader::Load() {
    AssetReport report;
    AdNetworkConfig config = Load(AssetFolder::Source(), report);
    report.Log();
    return config;
}

AdNetworkConfig AdNetworkLoader::Load(const Engine::AssetSource& source, AssetReport& report) {
    std::optional<AdNetworkConfig> loaded = AssetLoader::Load<AdNetworkConfig>(
        source, FileName, report, [](AssetFields& fields, AdNetworkConfig& config) { Read(fields, config); });
    AdNetworkConfig config = loaded ? std::move(*loaded) : AdNetworkConfig{};
    // Set here as well, since a default config, used when neither the file nor a built-in copy
    // loaded, never went through AssetLoader's naming.
    config.name = "AdNetwork";
    return config;
}

}  // namespace Tovrelune::Gameplay
