// The ad network's configuration: which ad units the game asks for. By default the network's
// published demonstration units, so that no real advert is ever served during development:
// clicking one's own real adverts gets the publisher's account closed without warning.
#pragma once

#include <string>
#include <string_view>

namespace Tovrelune::Monetization::Ads {

struct AdNetworkConfig {
    // Demonstration units published by the network for testing.
    static constexpr std::string_view TestAndroidBanner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr std::string_view TestAndroidInterstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr std::string_view TestAndroidRewarded = "ca-app-pub-3940256099942544/5224354917";
    static constexpr std::string_view TestIosBanner = "ca-app-pub-3940256099942544/2934735716";
    static constexpr std::string_view TestIosInterstitial = "ca-app-pub-3940256099942544/4411468910";
    static constexpr std::string_view TestIosRewarded = "ca-app-pub-3940256099942544/1712485313";

    // The asset's name, as the error about a missing production unit names it.
    std::string name = "AdNetwork";
    bool useTestAdUnits = true;  // must stay on during development
    // The publisher's own production units (account data, set by the publisher).
    std::string androidBanner;
    std::string androidInterstitial;
    std::string androidRewarded;
    std::string iosBanner;
    std::string iosInterstitial;
    std::string iosRewarded;
};

}  // namespace Tovrelune::Monetization::Ads
