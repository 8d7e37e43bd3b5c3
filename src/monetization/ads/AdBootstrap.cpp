// The choice between the ad network and the development provider.
#include "monetization/ads/AdBootstrap.h"

#include "monetization/ads/AdManager.h"
#include "monetization/ads/AdNetworkProvider.h"
#include "monetization/ads/JavaAdSdk.h"
#include "monetization/ads/FallbackAdProvider.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

#include <exception>
#include <string>

namespace Tovrelune::Monetization::Ads {

namespace {
// What the log says stands in when the network cannot serve, opening a sentence or not.
std::string FallbackNamed(bool sentence) {
    // The development text needs both the run-time switch and a build containing that provider.
    // Both texts open with a lowercase ASCII letter, which the capitalising below relies on.
    std::string named = FallbackAds::useDevelopmentProvider && DevelopmentProviderBuilt
                            ? "provider de developpement utilise"
                            : "aucune publicite (build de production)";
    // Shifts within ASCII, so 'p' becomes 'P' and 'a' becomes 'A'; a text opening with an accented
    // or capital letter would be garbled.
    if (sentence) named[0] = static_cast<char>(named[0] - 'a' + 'A');
    return named;
}
}  // namespace

void AdBootstrap::Start() {
    AdManager* manager = GetComponent<AdManager>();
    if (manager == nullptr) return;
    if ((Engine::Platform::IsAndroid() || useNetworkInEditor) && networkConfig) {
        std::shared_ptr<IAdSdk> chosen = sdk;
        if (!chosen && java != nullptr) {
            try {
                chosen = JavaAdSdk::Create(*java);
            } catch (const std::exception& exception) {
                // Caught so that start-up goes on: `chosen` is still empty, and control falls
                // through to the fallback at the end.
                Engine::Log::Warning(std::string("[Ads] SDK de la regie indisponible : ") + exception.what() + ". " +
                                     FallbackNamed(true) + ".");
            }
        }
        if (chosen) {
            manager->SetProvider(std::make_unique<AdNetworkProvider>(networkConfig, std::move(chosen)));
            return;
        }
    } else if (!networkConfig) {
        Engine::Log::Warning(std::string("[Ads] Configuration de la regie non assignee : ") + FallbackNamed(false) +
                             ".");
    }
    // Even the fallback goes through SetProvider, which marks the provider as set, so
    // AdManager::Start does not install another one if it runs later.
    manager->SetProvider(MakeFallbackAdProvider());
}

}  // namespace Tovrelune::Monetization::Ads
