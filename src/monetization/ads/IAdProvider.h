// What the ad manager asks of an ad source: the development provider on the desktop, the ad
// network on phones. Every callback is called on the main thread, exactly once per request.
#pragma once

#include "monetization/ads/AdPlacement.h"
#include "monetization/ads/RewardedOutcome.h"

#include <functional>

namespace Tovrelune::Monetization::Ads {

class IAdProvider {
public:
    using ReadyCallback = std::function<void()>;
    using ClosedCallback = std::function<void()>;
    using FinishedCallback = std::function<void(RewardedOutcome)>;

    virtual ~IAdProvider() = default;

    // The provider is ready to take requests.
    virtual bool IsInitialized() const = 0;
    // Starts the provider; calls `onReady` once it is ready (possibly inside this call).
    virtual void Initialize(ReadyCallback onReady) = 0;
    // An ad of this placement can be shown now.
    virtual bool IsReady(AdPlacement placement) const = 0;
    // Screen pixels the banner takes at the bottom of the screen now; 0 when none is shown.
    virtual float BannerHeightPixels() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // A full-screen ad; `onClosed` once it is gone or failed to show.
    virtual void ShowInterstitial(ClosedCallback onClosed) = 0;
    // A rewarded video; `onFinished` with how it ended.
    virtual void ShowRewarded(FinishedCallback onFinished) = 0;

    // Whether this provider can ever play a rewarded video: false for the provider of a build
    // without an ad network, so that no screen offers a reward nobody can earn.
    virtual bool OffersRewardedVideos() const { return true; }
    // Whether it is the development provider, which answers without showing anything.
    virtual bool IsDevelopment() const { return false; }
};

}  // namespace Tovrelune::Monetization::Ads
