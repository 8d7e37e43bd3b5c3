// The development provider: shows no real advert and answers every request at once, so the whole
// game, rewarded features included, runs without an ad network (every video is watched to its end). Its banner is only
// a flag and a height, enough for a placeholder strip and for trying the layout.
#pragma once

#include "monetization/ads/IAdProvider.h"

namespace Tovrelune::Monetization::Ads {

class NullAdProvider final : public IAdProvider {
public:
    // The height a real phone banner takes, in density-independent pixels (a 160-dpi pixel): the
    // strip keeps the same share of a phone's screen whatever its density or window size.
    static constexpr float DevelopmentBannerHeightDp = 50.0f;

    bool IsInitialized() const override { return _initialized; }
    // Warns that no real advert will play and calls `onReady` at once.
    void Initialize(ReadyCallback onReady) override;
    bool IsReady(AdPlacement) const override { return true; }
    float BannerHeightPixels() const override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(ClosedCallback onClosed) override;
    void ShowRewarded(FinishedCallback onFinished) override;
    bool IsDevelopment() const override { return true; }

    // Whether the placeholder banner is marked visible.
    bool BannerVisible() const noexcept { return _bannerVisible; }

private:
    bool _initialized = false;
    bool _bannerVisible = false;
};

}  // namespace Tovrelune::Monetization::Ads
