// A scripted ad network for tests: the test decides when the provider is ready, which placements
// have an ad, and when a shown ad ends. Its state lives in a shared AdNetworkScript so a test can
// still read and drive it after the manager has replaced (and destroyed) the provider.
#pragma once

#include "monetization/ads/IAdProvider.h"

#include <memory>
#include <utility>
#include <vector>

namespace AdsTests {

using Tovrelune::Monetization::Ads::AdPlacement;
using Tovrelune::Monetization::Ads::IAdProvider;
using Tovrelune::Monetization::Ads::RewardedOutcome;

struct AdNetworkScript {
    bool readyAtOnce = true;  // Initialize calls onReady inside the call
    bool interstitialReady = true;
    bool rewardedReady = true;
    float bannerHeight = 150.0f;

    bool initialized = false;
    bool bannerShown = false;
    bool destroyed = false;
    int bannerShows = 0;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    std::vector<IAdProvider::ReadyCallback> readyCallbacks;
    std::vector<IAdProvider::ClosedCallback> openInterstitials;
    std::vector<IAdProvider::FinishedCallback> openVideos;

    // Ends the oldest open video with `outcome` (the provider keeps no copy of the callback).
    void FinishVideo(RewardedOutcome outcome) {
        IAdProvider::FinishedCallback callback = std::move(openVideos.front());
        openVideos.erase(openVideos.begin());
        callback(outcome);
    }
    void CloseInterstitial() {
        IAdProvider::ClosedCallback callback = std::move(openInterstitials.front());
        openInterstitials.erase(openInterstitials.begin());
        callback();
    }
    void BecomeReady() {
        initialized = true;
        for (auto& callback : readyCallbacks) callback();
    }
};

class FakeAdProvider final : public IAdProvider {
public:
    explicit FakeAdProvider(std::shared_ptr<AdNetworkScript> script) : _script(std::move(script)) {}
    ~FakeAdProvider() override { _script->destroyed = true; }

    bool IsInitialized() const override { return _script->initialized; }
    void Initialize(ReadyCallback onReady) override {
        _script->readyCallbacks.push_back(std::move(onReady));
        if (_script->readyAtOnce) _script->BecomeReady();
    }
    bool IsReady(AdPlacement placement) const override {
        switch (placement) {
            case AdPlacement::Banner: return true;
            case AdPlacement::Interstitial: return _script->interstitialReady;
            case AdPlacement::Rewarded: return _script->rewardedReady;
        }
        return false;
    }
    float BannerHeightPixels() const override { return _script->bannerShown ? _script->bannerHeight : 0.0f; }
    void ShowBanner() override {
        _script->bannerShown = true;
        ++_script->bannerShows;
    }
    void HideBanner() override { _script->bannerShown = false; }
    void ShowInterstitial(ClosedCallback onClosed) override {
        ++_script->interstitialsShown;
        _script->openInterstitials.push_back(std::move(onClosed));
    }
    void ShowRewarded(FinishedCallback onFinished) override {
        ++_script->rewardedShown;
        _script->openVideos.push_back(std::move(onFinished));
    }

private:
    std::shared_ptr<AdNetworkScript> _script;
};

}  // namespace AdsTests
