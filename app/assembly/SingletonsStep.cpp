// The ad manager and the audio service, each on its own object (the services step hands the
// ad manager the gameplay actions to count).
#include "app/assembly/SingletonsStep.h"

#include "monetization/ads/AdBootstrap.h"

#include "engine/platform/Platform.h"

namespace Tovrelune::App {

SingletonsStep SingletonsStep::Build(Engine::Scene& scene, const GameAssets& assets) {
    SingletonsStep made;
    Engine::GameObject& adsObject = scene.CreateGameObject("[AdManager]");
    made.ads = &adsObject.AddComponent<Monetization::Ads::AdManager>();
    // On a phone the ad network serves; on the desktop the development provider does.
    auto& adBootstrap = adsObject.AddComponent<Monetization::Ads::AdBootstrap>();
    adBootstrap.networkConfig = assets.adNetwork;
    adBootstrap.java = Engine::Platform::JavaBridge();  // the Java side's SDK, on a phone

    Engine::GameObject& audioObject = scene.CreateGameObject("Audio");
    made.audio = &audioObject.AddComponent<Audio::AudioService>();
    made.audio->bank = assets.sounds;
    return made;
}

}  // namespace Tovrelune::App
