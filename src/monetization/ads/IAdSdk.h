// The narrow face of a mobile ad network's SDK that the network provider drives: initialisation,
// one bottom banner, and full-screen interstitials and rewarded videos for a unit id, each with its
// notifications. Every notification may arrive on any thread (the SDK's own); the provider passes
// what reaches game code to the main thread. Implementations: the Java side of the Android build
// (JavaAdSdk) and the stand-ins of the tests. Calls may come from any thread too (reloads start
// where a notification arrives), so an implementation is safe to call from several threads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Tovrelune::Monetization::Ads {

class IAdSdk {
public:
    // A loaded full-screen ad, named by the SDK side; never 0.
    using AdId = std::int64_t;
    enum class Format : std::int32_t { Interstitial = 0, Rewarded = 1 };

    struct ShowNotifications {
        std::function<void()> closed;
        std::function<void(const std::string& error)> failedToShow;
        // Rewarded videos only: the reward's type text and amount, once earned.
        std::function<void(const std::string& type, std::int64_t amount)> rewarded;
    };

    virtual ~IAdSdk() = default;

    // `completed` once the SDK is ready.
    virtual void Initialize(std::function<void()> completed) = 0;
    // The banner view for the unit, in the standard banner size, anchored at the bottom of the
    // screen; `loaded` with its height in screen pixels each time an ad has loaded in it.
    virtual void CreateBanner(const std::string& unitId, std::function<void(float heightPixels)> loaded) = 0;
    // With an empty ad request.
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // With an empty ad request; `completed` with the ad, or with 0 and the SDK's error.
    virtual void Load(Format format, const std::string& unitId,
                      std::function<void(AdId ad, const std::string& error)> completed) = 0;
    virtual bool CanShow(AdId ad) = 0;
    virtual void Show(AdId ad, ShowNotifications notifications) = 0;
    virtual void Destroy(AdId ad) = 0;
};

}  // namespace Tovrelune::Monetization::Ads
