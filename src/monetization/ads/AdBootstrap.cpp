// The choice between the ad network and the development provider.
#include "monetization/ads/AdBootstrap.h"

#include "monetization/ads/AdManager.h"
#include "monetization/ads/AdNetworkProvider.h"
#include "monetization/ads/JavaAdSdk.h"
#include "monetization/ads/NullAdProvider.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

#include <exception>

namespace Tovrelune::Monetization::Ads {

// Builds one provider and installs it through SetProvider on the AdManager beside it; without that
// manager it does nothing. With a configuration, the assigned SDK is preferred, then one made
// through the Java bridge. A missing SDK or a failed creation falls through to the last line, so
// the manager still gets a provider.
void AdBootstrap::Start() {
    AdManager* manager = GetComponent<AdManager>();
    if (manager == nullptr) return;
    if ((Engine::Platform::IsAndroid() || useNetworkInEditor) && networkConfig) {
        std::shared_ptr<IAdSdk> chosen = sdk;
        if (!chosen && Engine::Platform::JavaBridge() != nullptr) {
            try {
                chosen = JavaAdSdk::Create(*Engine::Platform::JavaBridge());
            } catch (const std::exception& exception) {
                Engine::Log::Warning(std::string("[Ads] SDK de la regie indisponible : ") + exception.what() +
                                     ". Provider de developpement utilise.");
            }
        }
        // Still empty when no SDK was assigned and there is no bridge, or when creating the Java
        // one threw.
        if (chosen) {
            manager->SetProvider(std::make_unique<AdNetworkProvider>(networkConfig, std::move(chosen)));
            return;
        }
    } else if (!networkConfig) {
        Engine::Log::Warning("[Ads] Configuration de la regie non assignee : provider de developpement utilise.");
    }
    manager->SetProvider(std::make_unique<NullAdProvider>());
}

}  // namespace Tovrelune::Monetization::Ads
