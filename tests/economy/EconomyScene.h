// The game's economy on the headless backend, built with the game's own assembly steps: the
// singletons (an ad manager, unless a test goes without), the creature and every service, on a
// temporary data folder and untrusted device time. Saves are read back from disk exactly as the
// next start would read them.
#pragma once

#include "support/AssembledScene.h"
#include "ads/FakeAdProvider.h"

#include "monetization/ads/AdManager.h"
#include "monetization/ads/NullAdProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace EconomyTests {

using namespace std::chrono_literals;

using TestSupport::Afternoon;

class EconomyScene : public TestSupport::AssembledScene {
protected:
    using CreatureState = Tovrelune::Core::Creature::CreatureState;
    using AdManager = Tovrelune::Monetization::Ads::AdManager;
    using RewardedOutcome = Tovrelune::Monetization::Ads::RewardedOutcome;

    ~EconomyScene() override { app.reset(); }

    // A fresh application with the game's scene, started and ready. With `withAds` the singletons
    // run (the ad manager on the development provider; UseFakeNetwork then puts a scripted one in
    // its place); without, the scene has neither ad manager nor audio.
    void LaunchAndWait(bool withAds = true) {
        Assemble(withAds);
        StepUntilReady();
    }
    // The same scene, not started yet: a test may listen before the first frame.
    void Assemble(bool withAds = true) {
        Engine::Scene& scene = NewScene();
        if (withAds) steps.singletons = Tovrelune::App::SingletonsStep::Build(scene, assets);
        steps.creature = Tovrelune::App::CreatureStep::Build(scene, assets);
        steps.services =
            Tovrelune::App::ServicesStep::Build(scene, assets, steps.creature, steps.room, steps.singletons.ads);
    }

    void UseFakeNetwork() { ads->SetProvider(std::make_unique<AdsTests::FakeAdProvider>(network)); }

    // The live creature turned into a hatched baby, for the rules that need one.
    CreatureState& Hatched() {
        CreatureState& state = *controller->State();
        state.stage = Tovrelune::Core::Creature::EvolutionStage::Baby;
        controller->NotifyChanged();
        return state;
    }

    const Tovrelune::Gameplay::ShopItem* Item(std::string_view id) const { return content.catalog->Find(id); }

    std::shared_ptr<AdsTests::AdNetworkScript> network = std::make_shared<AdsTests::AdNetworkScript>();
    AdManager*& ads = steps.singletons.ads;
    Tovrelune::Gameplay::ShopService*& shop = steps.services.shop;
    Tovrelune::Gameplay::EconomySounds*& economySounds = steps.services.economySounds;
};

}  // namespace EconomyTests
