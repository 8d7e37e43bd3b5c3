// The living room as the game assembles it: a meal shows in the bowl after feeding, and the mess a
// creature makes is still on the floor after the game is closed and opened again, except the
// puddle, which is only ever shown.
#include "HeadlessGame.h"

#include "core/creature/CreatureState.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/FoodBowl.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/staging/CreatureWander.h"

#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <vector>

namespace AppTests {
namespace {

using Tovrelune::Core::Creature::EvolutionStage;

class LivingRoom : public HeadlessGame {
protected:
    // Hatched and named, with a little hunger so that it takes food.
    void Hatch() {
        // The stage and name are written by hand instead of waiting for a real hatching. All
        // changes come before the notification, and the frame after it lets the scene respond.
        auto& state = *objects.controller->State();
        state.stage = EvolutionStage::Baby;
        state.nickname = "Plume";
        state.SyncAppearance();
        state.Set(Tovrelune::Core::Stats::StatId::Satiety, 10.0f);
        objects.controller->NotifyChanged();
        app->Step(1.0 / 60.0);
    }
    template <class T>
    T* Find() const {
        return app->GetScene().FindFirst<T>();
    }
    Engine::GameObject* Named(const char* name) const { return app->GetScene().FindGameObject(name); }

    // Counts the drawn renderers of an object and its children. An object can exist and still show
    // nothing, which a null check alone would miss.
    static std::size_t Drawn(const Engine::GameObject& object) {
        std::vector<Engine::MeshRenderer*> renderers;
        object.GetComponentsInChildren(renderers);
        std::size_t drawn = 0;
        for (const Engine::MeshRenderer* renderer : renderers) drawn += renderer->IsDrawn() ? 1 : 0;
        return drawn;
    }
};

TEST_F(LivingRoom, AMealAppearsInTheBowlAfterFeedingAndIsGoneAFewSecondsLater) {
    Launch(March10(12h));
    Hatch();
    auto* feed = Find<Tovrelune::Gameplay::FeedService>();
    auto* bowl = Find<Tovrelune::Gameplay::FoodBowl>();
    auto* inventory = Find<Tovrelune::Gameplay::InventoryService>();
    ASSERT_TRUE(feed && bowl && inventory);
    ASSERT_EQ(bowl->CurrentModel(), nullptr) << "an empty bowl at first";
    // The same catalogue entry serves for stocking the inventory and for feeding, so both calls
    // speak of one item.
    const Tovrelune::Gameplay::ShopItem* apple = inventory->Catalog()->Find("pomme");
    ASSERT_NE(apple, nullptr);
    inventory->Add(apple, 1);

    ASSERT_TRUE(feed->TryFeed(apple)) << log.Dump();
    const Engine::GameObject* meal = bowl->CurrentModel();
    ASSERT_NE(meal, nullptr);
    EXPECT_EQ(meal->Name(), "Pomme") << "the apple's own model";
    EXPECT_TRUE(meal->IsChildOf(bowl->GetGameObject()));
    EXPECT_GT(Drawn(*meal), 0u) << "it is drawn";
    // The two steps place the checks at 3.0 s and 3.6 s after the meal, on either side of the 3.5
    // s limit. The margin after it is 0.1 s, or six frames.
    app->StepFor(3.0, 1.0 / 60.0);
    EXPECT_NE(bowl->CurrentModel(), nullptr);
    app->StepFor(0.6, 1.0 / 60.0);
    EXPECT_EQ(bowl->CurrentModel(), nullptr) << "cleared 3.5 s after the meal";
}

TEST_F(LivingRoom, TheKnockedOverFoodIsBackAfterAReloadButThePuddleIsNot) {
    Launch(March10(12h));
    Hatch();
    auto& state = *objects.controller->State();
    // The mischief is written into the creature's state, which the save keeps. The accident below
    // exists only in a tick report.
    state.mischiefHoursRemaining = 2.0f;
    state.mischiefKind = 1;
    objects.controller->NotifyChanged();
    Tovrelune::Core::Creature::SimulationReport accident;
    accident.ReliefHappened = true;
    // Raising the tick event by hand brings on the puddle without simulating the hours until a
    // real accident.
    objects.controller->Ticked.Raise(accident);
    app->Step(1.0 / 60.0);
    ASSERT_NE(Named("Mess_Mischief"), nullptr);
    ASSERT_NE(Named("Mess_Puddle"), nullptr);
    EXPECT_GT(Drawn(*Named("Mess_Mischief")), 0u);
    EXPECT_GT(Drawn(*Named("Mess_Puddle")), 0u);
    app->Quit();

    // Five minutes is well inside the two hours the mischief has left, so it cannot have run out
    // by itself while the game was closed.
    Launch(March10(12h) + 5min);
    EXPECT_NE(Named("Mess_Mischief"), nullptr) << "the stored mischief shows again";
    EXPECT_EQ(Named("Mess_Puddle"), nullptr) << "a puddle is never stored";

    objects.controller->State()->ClearMischief();
    objects.controller->NotifyChanged();
    // The mess is looked up only after the change is announced and a frame has run.
    app->Step(1.0 / 60.0);
    EXPECT_EQ(Named("Mess_Mischief"), nullptr) << "gone with the mischief";
}

TEST_F(LivingRoom, TheCreatureStrollsInTheBandTheHudLeaves) {
    Launch(March10(12h));
    Hatch();
    auto* wander = Find<Tovrelune::Gameplay::CreatureWander>();
    ASSERT_NE(wander, nullptr);
    ASSERT_TRUE(wander->topGuard && wander->bottomGuard) << "guarded by the HUD's own rects";
    EXPECT_EQ(wander->view.Get(), objects.camera.Get());
    const glm::vec3 home = objects.creature->GetTransform().Position();
    float farthest = 0.0f;
    // 30 * 40 is 1200 frames of a thirtieth of a second, so 40 seconds of game time.
    for (int frame = 0; frame < 30 * 40; ++frame) {
        app->Step(1.0 / 30.0);
        // The greatest distance is kept, not the last one, because the creature may be back where
        // it started when the time is up.
        farthest = std::max(farthest, glm::distance(objects.creature->GetTransform().Position(), home));
    }
    EXPECT_GT(farthest, 0.2f) << "it went for a walk";
}

}  // namespace
}  // namespace AppTests
