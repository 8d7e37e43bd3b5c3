// The development provider: log lines instead of adverts.
#include "monetization/ads/NullAdProvider.h"

#include "engine/platform/Log.h"
#include "engine/render/Screen.h"

#include <string>

namespace Tovrelune::Monetization::Ads {

// Grants every request on the spot, logging a line where an advert would appear, and runs the
// callback before the request returns. The banner is a flag that the show and hide calls switch
// and the height follows.
void NullAdProvider::Initialize(ReadyCallback onReady) {
    _initialized = true;
    Engine::Log::Warning("[Ads] Provider de developpement actif \u2014 aucune pub reelle ne sera diffusee.");
    if (onReady) onReady();
}

float NullAdProvider::BannerHeightPixels() const {
    // Converts density-independent pixels to screen pixels: at 320 dpi, 50 * 320 / 160 gives 100
    // pixels; at 160 dpi it stays 50.
    return _bannerVisible ? DevelopmentBannerHeightDp * Engine::Screen::Dpi() / 160.0f : 0.0f;
}

void NullAdProvider::ShowBanner() {
    _bannerVisible = true;
    Engine::Log::Info("[Ads] (dev) banniere affichee");
}

void NullAdProvider::HideBanner() {
    _bannerVisible = false;
    Engine::Log::Info("[Ads] (dev) banniere masquee");
}

void NullAdProvider::ShowInterstitial(ClosedCallback onClosed) {
    Engine::Log::Info("[Ads] (dev) interstitiel");
    if (onClosed) onClosed();
}

void NullAdProvider::ShowRewarded(FinishedCallback onFinished) {
    // The log line and the callback share this one value, so they cannot disagree.
    const RewardedOutcome outcome = RewardedOutcome::Completed;
    Engine::Log::Info("[Ads] (dev) rewarded -> " + std::string(ToString(outcome)));
    if (onFinished) onFinished(outcome);
}

}  // namespace Tovrelune::Monetization::Ads
