// The game's single entry point for advertising: owns one provider, shows the banner once the
// provider is ready, paces interstitials on real time and gameplay actions, and hands rewarded
// videos to the provider. A surviving singleton: the first manager stays across scene loads and
// any later one destroys its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/core/Subscription.h"
#include "monetization/ads/IAdProvider.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Tovrelune::Monetization::Ads {

class AdManager final : public Engine::Component, public Engine::Singleton<AdManager> {
public:
    // Tuning fields (minimum 0 each; a negative value counts as 0).
    float minSecondsBetweenInterstitials = 180.0f;    // real seconds between two interstitials
    std::int32_t actionsBeforeFirstInterstitial = 3;  // gameplay actions since start or the last one
    float newPlayerGraceMinutes = 20.0f;              // real minutes after start with none at all

    AdManager();
    ~AdManager() override;

    // Marks the provider as set and installs it (a null one becomes the build's fallback: the
    // development provider in a development build, one serving nothing in a release build),
    // then initializes it; once it reports ready, its banner is shown. Replaces any earlier
    // provider, hiding its banner first; a request still waiting on the replaced provider is
    // answered as unavailable (rewarded) or closed (interstitial), so its caller is never left hanging.
    void SetProvider(std::unique_ptr<IAdProvider> provider);

    // One more gameplay action counted towards the next interstitial.
    void NotifyGameplayAction() noexcept;
    // Counts a gameplay action on the live manager; nothing when none exists.
    static void NotifyGameplayActionIfAny() noexcept;
    // Counts one gameplay action each time `counted` is raised, for as long as this manager lives
    // (replacing any earlier source). The gameplay raises such an event for every applied care
    // action and consumed item; the ad layer stays free of gameplay types.
    void CountGameplayActionsFrom(Engine::Event<> counted);

    // Shows an interstitial when the provider is initialized, the new-player grace is over, enough
    // gameplay actions were counted, enough real time passed since the last one and the provider
    // has one ready; then returns true and `onClosed` follows when the ad is gone. Otherwise calls
    // `onClosed` at once (when given) and returns false: callers always continue from `onClosed`.
    bool TryShowInterstitial(IAdProvider::ClosedCallback onClosed = {});

    // Passes the request to the provider when it is initialized and has a rewarded video ready;
    // otherwise answers `onFinished(Unavailable)` at once. `onFinished` is called exactly once.
    void ShowRewarded(IAdProvider::FinishedCallback onFinished);

    // Whether a rewarded video can ever play here (false in a release build without an ad
    // network): screens that sell a video for a reward do not offer it then.
    bool OffersRewardedVideos() const;

    // The provider's banner height in screen pixels; 0 without a provider.
    float BannerHeightPixels() const;

    // The provider in use (the build's fallback until one is set), or null before Awake
    // when none was set.
    IAdProvider* Provider() const noexcept { return _provider.get(); }
    bool HasExplicitProvider() const noexcept { return _providerSet; }
    std::int32_t ActionsSinceLastInterstitial() const noexcept { return _actionsSinceInterstitial; }
    // Real seconds since start-up at the last interstitial; minus infinity before the first.
    double LastInterstitialRealTime() const noexcept { return _lastInterstitialRealTime; }

    void Awake() override;
    void Start() override;

private:
    struct PendingRequests;

    void OnProviderReady(std::uint64_t generation);
    void AnswerPendingRequests();

    std::unique_ptr<IAdProvider> _provider;
    bool _providerSet = false;
    // Tells a late ready callback of a replaced provider from the current one's.
    std::uint64_t _providerGeneration = 0;
    double _lastInterstitialRealTime = -std::numeric_limits<double>::infinity();
    std::int32_t _actionsSinceInterstitial = 0;
    std::unique_ptr<PendingRequests> _pending;
    Engine::Subscription _gameplayActions;
};

}  // namespace Tovrelune::Monetization::Ads
