// The ad manager and the audio service, each on its own object (the services step hands the
// ad manager the gameplay actions to count).
#include "app/assembly/SingletonsStep.h"

#include "monetization/ads/AdBootstrap.h"

namespace Tovrelune::App {

SingletonsStep SingletonsStep::Build(Engine::Scene& scene, const GameAssets& assets) {
    SingletonsStep made;
    Engine::GameObject& adsObject = scene.CreateGameObject("[AdManager]");
    made.ads = &adsObject.AddComponent<Monetization::Ads::AdManager>();
    // On a phone the ad network serves; on the desktop the development provider does.
    adsObject.AddComponent<Monetization::Ads::AdBootstrap>().networkConfig = assets.adNetwork;

    Engine::GameObject& audioObject = scene.CreateGameObject("Audio");
    made.audio = &audioObject.AddComponent<Audio::AudioService>();
    made.audio->bank = assets.sounds;
    return made;
}

}  // namespace Tovrelune::App
