// Chooses the ad provider when the scene starts, from the ad manager's own object: on a phone
// (or in the editor when asked) with a configuration, the ad network's provider; otherwise the
// build's fallback (the development provider in a development build, nothing in a release
// build), with a warning naming it when the configuration or the SDK is missing.
#pragma once

#include "monetization/ads/AdNetworkConfig.h"
#include "monetization/ads/IAdSdk.h"

#include "engine/core/Component.h"
#include "engine/platform/IJavaBridge.h"

#include <memory>

namespace Tovrelune::Monetization::Ads {

class AdBootstrap : public Engine::Component {
public:
    // Editor-set.
    std::shared_ptr<const AdNetworkConfig> networkConfig;
    bool useNetworkInEditor = false;  // the network's provider off the phone too
    // The SDK to drive; when empty on a phone, the Java side's, through the Java bridge. Off the
    // phone nothing else serves adverts, so the development provider stays without one.
    std::shared_ptr<IAdSdk> sdk;
    Engine::IJavaBridge* java = nullptr;  // the phone's bridge, for the Java side's SDK; null off the phone

    void Start() override;
};

}  // namespace Tovrelune::Monetization::Ads
