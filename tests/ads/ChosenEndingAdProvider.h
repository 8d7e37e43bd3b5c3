// The development provider with the ending of every rewarded video chosen by the test: the game's
// other endings (an interrupted or unavailable video) on the provider the desktop game runs.
#pragma once

#include "monetization/ads/IAdProvider.h"
#include "monetization/ads/NullAdProvider.h"

#include "engine/platform/Log.h"

#include <string>
#include <utility>

namespace AdsTests {

class ChosenEndingAdProvider final : public Tovrelune::Monetization::Ads::IAdProvider {
public:
    using RewardedOutcome = Tovrelune::Monetization::Ads::RewardedOutcome;
    using AdPlacement = Tovrelune::Monetization::Ads::AdPlacement;

    explicit ChosenEndingAdProvider(RewardedOutcome ending) : _ending(ending) {}

    bool IsInitialized() const override { return _development.IsInitialized(); }
    void Initialize(ReadyCallback onReady) override { _development.Initialize(std::move(onReady)); }
    bool IsReady(AdPlacement placement) const override { return _development.IsReady(placement); }
    float BannerHeightPixels() const override { return _development.BannerHeightPixels(); }
    void ShowBanner() override { _development.ShowBanner(); }
    void HideBanner() override { _development.HideBanner(); }
    void ShowInterstitial(ClosedCallback onClosed) override { _development.ShowInterstitial(std::move(onClosed)); }
    // Answers at once, as the development provider does, with the chosen ending.
    void ShowRewarded(FinishedCallback onFinished) override {
        Engine::Log::Info("[Ads] (dev) rewarded -> " + std::string(ToString(_ending)));
        if (onFinished) onFinished(_ending);
    }
    bool IsDevelopment() const override { return true; }

private:
    Tovrelune::Monetization::Ads::NullAdProvider _development;
    RewardedOutcome _ending;
};

}  // namespace AdsTests
