// The provider used when no ad network serves.
#include "monetization/ads/FallbackAdProvider.h"

#include "engine/platform/Log.h"

#if TOVRELUNE_DEVELOPMENT_ADS
#include "monetization/ads/NullAdProvider.h"
#endif

namespace Tovrelune::Monetization::Ads {

// Answers each request inside the call itself and stores no callback, so a caller must expect its
// callback to run before the request returns; an empty callback is skipped. The factory hands over
// the provider as a new object owned by the caller.
void NoAdsProvider::Initialize(ReadyCallback onReady) {
    _initialized = true;
    Engine::Log::Warning("[Ads] Aucune regie dans ce build : ni banniere, ni interstitiel, ni video recompensee.");
    if (onReady) onReady();
}

void NoAdsProvider::ShowInterstitial(ClosedCallback onClosed) {
    if (onClosed) onClosed();
}

void NoAdsProvider::ShowRewarded(FinishedCallback onFinished) {
    if (onFinished) onFinished(RewardedOutcome::Unavailable);
}

std::unique_ptr<IAdProvider> MakeFallbackAdProvider() {
#if TOVRELUNE_DEVELOPMENT_ADS
    // The flag is read at each call, so changing it affects only providers made afterwards.
    if (FallbackAds::useDevelopmentProvider) return std::make_unique<NullAdProvider>();
#endif
    return std::make_unique<NoAdsProvider>();
}

}  // namespace Tovrelune::Monetization::Ads
