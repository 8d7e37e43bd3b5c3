// What serves adverts when no ad network does. A development build has the development provider,
// which answers every request at once (a rewarded video counts as watched), so the whole game can
// be tried without a network. A release build is made without it: there the stand-in serves
// nothing, so a phone without an ad network never pays for a video nobody watched.
#pragma once

#include "monetization/ads/IAdProvider.h"

#include <memory>

// Set by the build for everything that links tovrelune_ads; a translation unit without it gets
// the safe side.
#ifndef TOVRELUNE_DEVELOPMENT_ADS
#define TOVRELUNE_DEVELOPMENT_ADS 0
#endif

namespace Tovrelune::Monetization::Ads {

// Whether this build carries the development provider (the CMake option TOVRELUNE_DEVELOPMENT_ADS,
// off for a phone's release build).
inline constexpr bool DevelopmentProviderBuilt = TOVRELUNE_DEVELOPMENT_ADS != 0;

// The provider of a build without an ad network: no banner, no interstitial, no rewarded video.
// Requests are answered at once: an interstitial closes, a rewarded video is Unavailable (so a
// rescue is granted without one, and rewarded coins are not offered at all).
class NoAdsProvider final : public IAdProvider {
public:
    bool IsInitialized() const override { return _initialized; }
    // Logs that this build serves no adverts and calls `onReady` at once.
    void Initialize(ReadyCallback onReady) override;
    bool IsReady(AdPlacement) const override { return false; }
    float BannerHeightPixels() const override { return 0.0f; }
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial(ClosedCallback onClosed) override;
    void ShowRewarded(FinishedCallback onFinished) override;
    bool OffersRewardedVideos() const override { return false; }

private:
    bool _initialized = false;
};

struct FallbackAds {
    // Whether the fallback is the development provider; never true where it is not built. Tests
    // of a development build clear it to run the release build's path.
    static inline bool useDevelopmentProvider = DevelopmentProviderBuilt;
};

// The development provider where it is built and in use, otherwise a NoAdsProvider.
std::unique_ptr<IAdProvider> MakeFallbackAdProvider();

}  // namespace Tovrelune::Monetization::Ads
