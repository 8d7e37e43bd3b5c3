// The provider that serves real adverts through the ad network's SDK: a banner at the bottom of
// the screen, one preloaded interstitial and one preloaded rewarded video, each reloaded once used.
// The SDK's notifications may arrive on any thread: the provider's own bookkeeping (ready, the
// ready ads, the banner's height, a showing's reward) is atomic, and every callback of the game's
// (onReady, onClosed, onFinished) runs on the main thread through the engine's dispatcher, except
// the immediate answers when nothing is ready, which run inside the request. Each request is
// answered exactly once, even by an SDK that reports both a close and a failure.
#pragma once

#include "monetization/ads/AdNetworkConfig.h"
#include "monetization/ads/IAdProvider.h"
#include "monetization/ads/IAdSdk.h"

#include <memory>
#include <string>

namespace Tovrelune::Monetization::Ads {

class AdNetworkProvider final : public IAdProvider {
public:
    // Throws std::invalid_argument naming "config" without a configuration ("sdk" without an SDK).
    AdNetworkProvider(std::shared_ptr<const AdNetworkConfig> config, std::shared_ptr<IAdSdk> sdk);
    ~AdNetworkProvider() override;
    AdNetworkProvider(const AdNetworkProvider&) = delete;
    AdNetworkProvider& operator=(const AdNetworkProvider&) = delete;

    // Asks the SDK to initialise; once it has, starts loading an interstitial and a rewarded video,
    // then on the main thread logs the mode (TEST or PRODUCTION) and calls `onReady`.
    void Initialize(ReadyCallback onReady) override;
    bool IsInitialized() const override;
    // Rewarded / Interstitial: a ready ad that the SDK can show; Banner: the banner view exists.
    bool IsReady(AdPlacement placement) const override;
    // The banner's height once it has loaded, while it is meant to be visible; 0 otherwise.
    float BannerHeightPixels() const override;
    // The first call creates the banner view for the banner unit and loads it.
    void ShowBanner() override;
    void HideBanner() override;
    // Shows the ready interstitial (the slot empties) and answers when it closes or fails; with
    // none ready, answers at once. Either way the next one starts loading.
    void ShowInterstitial(ClosedCallback onClosed) override;
    // Completed when the reward was earned by the time the close is handled on the main thread,
    // Skipped otherwise, Unavailable on a failure to show or when none is ready (at once).
    void ShowRewarded(FinishedCallback onFinished) override;

    // The units asked for: the demonstration unit in test mode, or when the production field is
    // blank (logged as an error naming the asset), else the production unit (the Android pair).
    std::string BannerUnitId() const;
    std::string InterstitialUnitId() const;
    std::string RewardedUnitId() const;

    struct Shared;

private:
    std::shared_ptr<const AdNetworkConfig> _config;
    std::shared_ptr<Shared> _shared;
    bool _bannerCreated = false;  // main thread only
    bool _bannerVisible = false;
};

}  // namespace Tovrelune::Monetization::Ads
