// Interstitial pacing, rewarded requests and the provider's life cycle.
#include "monetization/ads/AdManager.h"

#include "engine/core/Ref.h"
#include "engine/time/Time.h"
#include "monetization/ads/FallbackAdProvider.h"

#include <algorithm>
#include <utility>

namespace Tovrelune::Monetization::Ads {

namespace {

// A caller's callback that runs at most once, whoever answers first: the provider, or the manager
// when that provider is replaced before answering.
template <class... Args>
struct OnceCallback {
    // Shared between the provider's callback and the manager's pending list; `answered` stays true
    // after the callback has gone, so a late second answer is ignored.
    std::function<void(Args...)> callback;
    bool answered = false;

    void Answer(Args... args) {
        if (answered) return;
        // Marked and moved out before the call, so a callback that leads back to Answer finds it
        // done, and what it captured is released when this call returns.
        answered = true;
        std::function<void(Args...)> pending = std::move(callback);
        callback = nullptr;
        if (pending) pending(args...);
    }
};

template <class State>
void ForgetAnswered(std::vector<std::weak_ptr<State>>& requests) {
    // Drops entries already answered and those whose state is gone because nobody holds the
    // callback any more.
    std::erase_if(requests, [](const std::weak_ptr<State>& weak) {
        const std::shared_ptr<State> state = weak.lock();
        return state == nullptr || state->answered;
    });
}

template <class State>
std::vector<std::shared_ptr<State>> TakeUnanswered(std::vector<std::weak_ptr<State>>& requests) {
    std::vector<std::shared_ptr<State>> unanswered;
    for (const std::weak_ptr<State>& weak : requests) {
        if (std::shared_ptr<State> state = weak.lock(); state != nullptr && !state->answered) {
            unanswered.push_back(std::move(state));
        }
    }
    requests.clear();
    return unanswered;
}

}  // namespace

// Requests handed to the provider and not answered yet, watched without keeping them alive.
struct AdManager::PendingRequests {
    std::vector<std::weak_ptr<OnceCallback<RewardedOutcome>>> rewarded;
    std::vector<std::weak_ptr<OnceCallback<>>> interstitials;
};

// Defined here because the header only declares PendingRequests, and destroying its unique_ptr
// needs the complete type.
AdManager::AdManager() = default;
AdManager::~AdManager() = default;

void AdManager::Awake() {
    if (!ClaimInstance(*this, Engine::KeepAcrossLoads::Yes)) return;
    // Assigned directly, leaving `_providerSet` false, so that Start still installs and
    // initializes a provider through SetProvider; one set before Awake is kept.
    if (!_provider) _provider = MakeFallbackAdProvider();  // not initialized until Start
}

void AdManager::Start() {
    if (Instance() != this) return;
    // A provider set by the platform's chooser, earlier or later, wins over the fallback.
    if (!_providerSet) SetProvider(MakeFallbackAdProvider());
}

void AdManager::SetProvider(std::unique_ptr<IAdProvider> provider) {
    if (!provider) provider = MakeFallbackAdProvider();
    std::vector<std::shared_ptr<OnceCallback<RewardedOutcome>>> rewarded;
    std::vector<std::shared_ptr<OnceCallback<>>> interstitials;
    // Collected as strong references before the old provider is destroyed, since its callbacks may
    // be the last owners of these requests.
    if (_pending) {
        rewarded = TakeUnanswered(_pending->rewarded);
        interstitials = TakeUnanswered(_pending->interstitials);
    }

    // Swapped in before the waiting callers are answered: a callback that asks for another ad at
    // once reaches the new provider rather than the replaced one.
    std::unique_ptr<IAdProvider> replaced = std::exchange(_provider, std::move(provider));
    _providerSet = true;
    // Numbers each installation: if the first provider (1) reports ready after a second (2) was
    // installed, OnProviderReady compares 1 with 2 and shows no banner.
    const std::uint64_t generation = ++_providerGeneration;
    // A banner the manager no longer drives must not stay on screen under the new one.
    if (replaced && replaced->IsInitialized() && replaced->BannerHeightPixels() > 0.0f) replaced->HideBanner();
    replaced.reset();
    for (const auto& request : rewarded) request->Answer(RewardedOutcome::Unavailable);
    for (const auto& request : interstitials) request->Answer();

    IAdProvider* installed = _provider.get();
    // The callback may come after the manager is gone, hence a Ref looked up at that moment
    // instead of a bare `this`.
    installed->Initialize([manager = Engine::Ref<AdManager>(this), generation] {
        if (AdManager* live = manager.Get()) live->OnProviderReady(generation);
    });
}

void AdManager::OnProviderReady(std::uint64_t generation) {
    if (generation != _providerGeneration || !_provider) return;  // a replaced provider woke late
    _provider->ShowBanner();
}

void AdManager::NotifyGameplayAction() noexcept {
    // Stops at the largest value, as a signed overflow would be undefined.
    if (_actionsSinceInterstitial < std::numeric_limits<std::int32_t>::max()) ++_actionsSinceInterstitial;
}

void AdManager::NotifyGameplayActionIfAny() noexcept {
    if (AdManager* manager = Instance()) manager->NotifyGameplayAction();
}

void AdManager::CountGameplayActionsFrom(Engine::Event<> counted) {
    _gameplayActions = counted.Subscribe([this] { NotifyGameplayAction(); });
}

bool AdManager::TryShowInterstitial(IAdProvider::ClosedCallback onClosed) {
    const double now = Engine::Time::RealTimeSinceStartup();
    const double graceSeconds = static_cast<double>(std::max(0.0f, newPlayerGraceMinutes)) * 60.0;
    const double spacingSeconds = static_cast<double>(std::max(0.0f, minSecondsBetweenInterstitials));
    // With the defaults, nothing shows before 20 * 60 = 1200 s and three actions. The first ad
    // passes the spacing test because the last time is minus infinity; after one at 1300 s, the
    // next needs three more actions and a clock of at least 1480 s.
    const bool allowed = _provider && _provider->IsInitialized() && now >= graceSeconds &&
                         _actionsSinceInterstitial >= std::max<std::int32_t>(0, actionsBeforeFirstInterstitial) &&
                         now - _lastInterstitialRealTime >= spacingSeconds &&
                         _provider->IsReady(AdPlacement::Interstitial);
    if (!allowed) {
        if (onClosed) onClosed();
        return false;
    }

    // Pacing is spent before the provider is called, so an `onClosed` that runs at once and asks
    // again meets the restarted counters. It stays spent even if the ad then fails to show.
    _lastInterstitialRealTime = now;
    _actionsSinceInterstitial = 0;
    auto request = std::make_shared<OnceCallback<>>();
    request->callback = std::move(onClosed);
    if (!_pending) _pending = std::make_unique<PendingRequests>();
    ForgetAnswered(_pending->interstitials);
    // Listed before the call, so that a SetProvider made while the ad is up can close this
    // request.
    _pending->interstitials.push_back(request);
    _provider->ShowInterstitial([request] { request->Answer(); });
    return true;
}

void AdManager::ShowRewarded(IAdProvider::FinishedCallback onFinished) {
    // No pacing applies here, and the interstitial counters are left untouched.
    if (!_provider || !_provider->IsInitialized() || !_provider->IsReady(AdPlacement::Rewarded)) {
        if (onFinished) onFinished(RewardedOutcome::Unavailable);
        return;
    }
    auto request = std::make_shared<OnceCallback<RewardedOutcome>>();
    request->callback = std::move(onFinished);
    if (!_pending) _pending = std::make_unique<PendingRequests>();
    ForgetAnswered(_pending->rewarded);
    _pending->rewarded.push_back(request);
    _provider->ShowRewarded([request](RewardedOutcome outcome) { request->Answer(outcome); });
}

bool AdManager::OffersRewardedVideos() const { return _provider && _provider->OffersRewardedVideos(); }

float AdManager::BannerHeightPixels() const { return _provider ? _provider->BannerHeightPixels() : 0.0f; }

}  // namespace Tovrelune::Monetization::Ads
