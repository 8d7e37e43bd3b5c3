// The living room as the game assembles it: a meal shows in the bowl after feeding and the creature
// comes to eat it, the play care and a tap on the ball start a game with the ball, and the mess a
// creature makes is still on the floor after the game is closed and opened again, except the
// puddle, which is only ever shown.
#include "HeadlessGame.h"

#include "core/creature/CreatureState.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/FoodBowl.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/staging/BallGame.h"
#include "gameplay/staging/CreatureMeal.h"
#include "gameplay/staging/CreatureWander.h"
#include "gameplay/staging/RoomLayout.h"
#include "gameplay/staging/TouchableProp.h"

#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "support/EventTestSeam.h"

#include <algorithm>
#include <array>
#include <vector>

namespace AppTests {
namespace {

using Tovrelune::Core::Creature::EvolutionStage;

// Tests call Launch, then Hatch, then look up the services they need. Pointers from Find and Named
// belong to the current scene, so they must be looked up again after another Launch.
class LivingRoom : public HeadlessGame {
protected:
    // Hatched and named, with a little hunger so that it takes food.
    void Hatch() {
        auto& state = *objects.controller->State();
        state.stage = EvolutionStage::Baby;
        state.nickname = "Plume";
        state.SyncAppearance();
        // A low value leaves room for a meal to raise it, which the feeding test measures.
        state.Set(Tovrelune::Core::Stats::StatId::Satiety, 10.0f);
        objects.controller->NotifyChanged();
        app->Step(1.0 / 60.0);
    }
    template <class T>
    T* Find() const {
        return app->GetScene().FindFirst<T>();
    }
    // Searches the scene anew at each call and gives null when nothing has that name, which lets a
    // test see an object disappear.
    Engine::GameObject* Named(const char* name) const { return app->GetScene().FindGameObject(name); }

    // Counts visible renderers under an object, so a test can tell a model that is really shown
    // from one that merely exists. Zero means nothing is visible.
    static std::size_t Drawn(const Engine::GameObject& object) {
        std::vector<Engine::MeshRenderer*> renderers;
        object.GetComponentsInChildren(renderers);
        std::size_t drawn = 0;
        for (const Engine::MeshRenderer* renderer : renderers) drawn += renderer->IsDrawn() ? 1 : 0;
        return drawn;
    }
};

TEST_F(LivingRoom, AfterAFeedingTheCreatureWalksToTheBowlAndEatsTheMealInAFewBites) {
    Launch(March10(12h));
    Hatch();
    auto* feed = Find<Tovrelune::Gameplay::FeedService>();
    auto* bowl = Find<Tovrelune::Gameplay::FoodBowl>();
    auto* inventory = Find<Tovrelune::Gameplay::InventoryService>();
    auto* meal = Find<Tovrelune::Gameplay::CreatureMeal>();
    auto* wander = Find<Tovrelune::Gameplay::CreatureWander>();
    ASSERT_TRUE(feed && bowl && inventory && meal && wander);
    ASSERT_EQ(bowl->CurrentModel(), nullptr) << "an empty bowl at first";
    const Tovrelune::Gameplay::ShopItem* apple = inventory->Catalog()->Find("pomme");
    ASSERT_NE(apple, nullptr);
    inventory->Add(apple, 1);
    // Satiety is read just before and just after TryFeed with no frame between, so the gain can
    // come only from the feeding itself and not from the bowl.
    const float satiety = objects.controller->State()->Get(Tovrelune::Core::Stats::StatId::Satiety);

    ASSERT_TRUE(feed->TryFeed(apple)) << log.Dump();
    const float fed = objects.controller->State()->Get(Tovrelune::Core::Stats::StatId::Satiety);
    EXPECT_GT(fed, satiety) << "the item's effect at once, as before";
    Engine::GameObject* served = bowl->CurrentModel();
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->Name(), "Pomme") << "the apple's own model";
    EXPECT_TRUE(served->IsChildOf(bowl->GetGameObject()));
    EXPECT_GT(Drawn(*served), 0u) << "it is drawn";
    // The scale at serving is the measure for the bites: served at 0.2, the food must be seen
    // below 0.1.
    const float whole = served->GetTransform().LocalScale().x;

    // Past the bowl's usual 3.5 s the meal waits for its eater, who walks to the bowl.
    float nearest = 1e9f;
    float smallest = whole;
    bool ateAtTheBowl = false;
    // At most 720 frames, 12 seconds of game time. The loop leaves as soon as the bowl is empty;
    // if the meal never ends, the checks after it fail instead of the test hanging.
    for (int frame = 0; frame < 60 * 12 && bowl->CurrentModel() != nullptr; ++frame) {
        app->Step(1.0 / 60.0);
        const glm::vec3 at = objects.creature->GetTransform().Position();
        // Distance on the floor plan only, so the heights of the creature and the bowl play no
        // part. Offsets of 0.03 and 0.04 give 0.05, just too far to count as eating at the bowl.
        const float away =
            glm::distance(glm::vec2(at.x, at.z), glm::vec2(Tovrelune::Gameplay::RoomLayout::BowlEatingSpot.x,
                                                           Tovrelune::Gameplay::RoomLayout::BowlEatingSpot.z));
        nearest = std::min(nearest, away);
        // The step above may have emptied the bowl within this same turn of the loop, so the model
        // is checked again before it is read.
        if (bowl->CurrentModel() != nullptr)
            smallest = std::min(smallest, bowl->CurrentModel()->GetTransform().LocalScale().x);
        // Overwritten on every eating frame, so the value that remains is that of the last one: a
        // creature that drifted off before its final bite fails.
        if (meal->CurrentPhase() == Tovrelune::Gameplay::CreatureMeal::Phase::Eating) ateAtTheBowl = away < 0.05f;
    }
    EXPECT_LT(nearest, 0.02f) << "it stood at the bowl";
    EXPECT_TRUE(ateAtTheBowl) << "and ate there";
    EXPECT_LT(smallest, whole * 0.5f) << "the food shrank bite by bite";
    EXPECT_EQ(bowl->CurrentModel(), nullptr) << "the bowl is empty once eaten";
    EXPECT_EQ(meal->BitesTaken(), meal->bites);
    EXPECT_FALSE(wander->OnErrand()) << "back to its own life";
    EXPECT_NEAR(objects.controller->State()->Get(Tovrelune::Core::Stats::StatId::Satiety), fed, 0.5f)
        << "eating at the bowl shows the meal, it does not feed twice";
}

TEST_F(LivingRoom, AMealLeftForSleepClearsFromTheBowlAsBefore) {
    Launch(March10(12h));
    Hatch();
    auto* bowl = Find<Tovrelune::Gameplay::FoodBowl>();
    auto* meal = Find<Tovrelune::Gameplay::CreatureMeal>();
    ASSERT_TRUE(bowl && meal);
    const Tovrelune::Gameplay::ShopItem* apple =
        Find<Tovrelune::Gameplay::InventoryService>()->Catalog()->Find("pomme");
    // Raising the event directly fills the bowl without TryFeed, so this test depends neither on
    // stock nor on appetite.
    Engine::EventTestSeam::Raise(objects.controller->ItemConsumed, *apple);
    ASSERT_NE(bowl->CurrentModel(), nullptr);
    app->StepFor(0.5, 1.0 / 60.0);
    // Falls asleep on its way: the errand drops, the meal is let go and clears after its while.
    objects.controller->State()->asleep = true;
    objects.controller->NotifyChanged();
    app->StepFor(0.2, 1.0 / 60.0);
    EXPECT_EQ(meal->CurrentPhase(), Tovrelune::Gameplay::CreatureMeal::Phase::Idle);
    EXPECT_NE(bowl->CurrentModel(), nullptr);
    // The meal was let go somewhere within the 0.2 s before, so 3.6 s more covers the whole 3.5 s
    // wait even if that happened on the last of those frames.
    app->StepFor(3.6, 1.0 / 60.0);
    EXPECT_EQ(bowl->CurrentModel(), nullptr) << "cleared 3.5 s after it was let go";
}

TEST_F(LivingRoom, PlayingSendsTheCreatureToPushItsBallWhichRollsAndSettles) {
    Launch(March10(12h));
    Hatch();
    auto* game = Find<Tovrelune::Gameplay::BallGame>();
    auto* wander = Find<Tovrelune::Gameplay::CreatureWander>();
    ASSERT_TRUE(game && wander);
    Engine::Transform& ball = game->GetTransform();
    // Position is copied here, while the transform and state references stay live and show later
    // values.
    const glm::vec3 start = ball.Position();
    const auto& state = *objects.controller->State();
    ASSERT_NE(content.Action("jouer"), nullptr);

    ASSERT_TRUE(objects.controller->TryApply(content.Action("jouer").get()));
    // Taken before any frame runs, so it already holds the care's whole effect; whatever the game
    // added would show up as a difference at the end.
    const std::array<float, 6> after = {
        state.Get(Tovrelune::Core::Stats::StatId::Satiety),   state.Get(Tovrelune::Core::Stats::StatId::Hygiene),
        state.Get(Tovrelune::Core::Stats::StatId::Happiness), state.Get(Tovrelune::Core::Stats::StatId::Energy),
        state.Get(Tovrelune::Core::Stats::StatId::Health),    state.Get(Tovrelune::Core::Stats::StatId::Wisdom)};
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_TRUE(wander->OnErrand()) << "the run is the wandering's to make";
    float nearestToBall = 1e9f;
    int frames = 0;
    // Gives the game up to 1200 frames, 20 seconds, to finish by itself. The ball is checked on
    // every frame, since looking only at the end would miss a moment outside the area.
    for (; frames < 60 * 20 && game->IsPlaying(); ++frames) {
        app->Step(1.0 / 60.0);
        nearestToBall =
            std::min(nearestToBall, glm::distance(objects.creature->GetTransform().Position(), ball.Position()));
        const glm::vec3 at = ball.Position();
        // The area is a flat rectangle, so its y holds the room's z. The small margin absorbs
        // float rounding at the edges.
        ASSERT_GE(at.x, game->areaMin.x - 1e-4f);
        ASSERT_LE(at.x, game->areaMax.x + 1e-4f);
        ASSERT_GE(at.z, game->areaMin.y - 1e-4f);
        ASSERT_LE(at.z, game->areaMax.y + 1e-4f);
        ASSERT_NEAR(at.y, start.y, 1e-4f) << "it rolls on the floor";
    }
    EXPECT_FALSE(game->IsPlaying()) << "the game ends by itself";
    EXPECT_EQ(game->PushesDone(), game->pushes);
    // The creature must come as close as the ball's radius plus its standing gap: with 0.15 and
    // 0.20, for instance, the limit would be 0.40. The distance includes height, unlike the one
    // measured at the bowl.
    EXPECT_LT(nearestToBall, game->radius + game->standGap + 0.05f) << "it came up to the ball to push it";
    // Measured straight from start to end, so a ball that rolled out and came back to its place
    // would not count.
    EXPECT_GT(glm::distance(ball.Position(), start), 0.3f) << "the ball rolled away";
    EXPECT_FALSE(game->IsRolling()) << "and settled";
    EXPECT_FALSE(wander->OnErrand()) << "the creature is given back to its strolls";
    const std::array<float, 6> now = {
        state.Get(Tovrelune::Core::Stats::StatId::Satiety),   state.Get(Tovrelune::Core::Stats::StatId::Hygiene),
        state.Get(Tovrelune::Core::Stats::StatId::Happiness), state.Get(Tovrelune::Core::Stats::StatId::Energy),
        state.Get(Tovrelune::Core::Stats::StatId::Health),    state.Get(Tovrelune::Core::Stats::StatId::Wisdom)};
    // Half a point of tolerance leaves room for the stats to drift while the game runs.
    for (std::size_t stat = 0; stat < now.size(); ++stat) {
        EXPECT_NEAR(now[stat], after[stat], 0.5f) << "the game adds nothing to the care's effect (stat " << stat << ")";
    }
}

TEST_F(LivingRoom, ATapOnTheBallStartsAGameOnlyWhenTheCreatureIsAwakeAndWell) {
    Launch(March10(12h));
    Hatch();
    auto* game = Find<Tovrelune::Gameplay::BallGame>();
    ASSERT_TRUE(game && game->touchable);
    auto& state = *objects.controller->State();
    struct Case {
        const char* what;
        bool asleep;
        float health;
        float energy;
        bool plays;
    };
    // Each refusal spoils a single condition and keeps the others good, so a failure points at one
    // rule: the ill creature has energy 40 like the well one, and the exhausted one has full
    // health.
    const Case cases[] = {
        {"well", false, 100.0f, 40.0f, true},
        {"asleep", true, 100.0f, 40.0f, false},
        {"ill", false, 20.0f, 40.0f, false},
        {"exhausted", false, 100.0f, 5.0f, false},
    };
    for (const Case& c : cases) {
        state.asleep = c.asleep;
        state.Set(Tovrelune::Core::Stats::StatId::Health, c.health);
        state.Set(Tovrelune::Core::Stats::StatId::Energy, c.energy);
        // Read anew for each case, because the frames played in the case before may have moved it.
        const float happiness = state.Get(Tovrelune::Core::Stats::StatId::Happiness);
        // No frame is stepped between the tap and the check, so the game must start or be refused
        // within the tap itself.
        game->touchable->NotifyTapped();
        EXPECT_EQ(game->IsPlaying(), c.plays) << c.what;
        EXPECT_FLOAT_EQ(state.Get(Tovrelune::Core::Stats::StatId::Happiness), happiness) << c.what << ": a tap is free";
        // Plays an accepted game to its end; in the refused cases the loop is skipped at once. A
        // game still running would make the next case look as if its tap had worked.
        for (int frame = 0; frame < 60 * 20 && game->IsPlaying(); ++frame) app->Step(1.0 / 60.0);
        ASSERT_FALSE(game->IsPlaying()) << c.what;
    }
}

TEST_F(LivingRoom, TheKnockedOverFoodIsBackAfterAReloadButThePuddleIsNot) {
    Launch(March10(12h));
    Hatch();
    auto& state = *objects.controller->State();
    // Two hours outlast the five minutes the game stays closed, so about 1 h 55 min should remain
    // at the next start and the mess is still due.
    state.mischiefHoursRemaining = 2.0f;
    state.mischiefKind = 1;
    objects.controller->NotifyChanged();
    // The accident exists only in this raised report; nothing about it is written into the
    // creature's state, unlike the mischief fields above.
    Tovrelune::Core::Creature::SimulationReport accident;
    accident.ReliefHappened = true;
    Engine::EventTestSeam::Raise(objects.controller->Ticked, accident);
    app->Step(1.0 / 60.0);
    // Both are asserted because the lines below dereference the result of a new lookup.
    ASSERT_NE(Named("Mess_Mischief"), nullptr);
    ASSERT_NE(Named("Mess_Puddle"), nullptr);
    EXPECT_GT(Drawn(*Named("Mess_Mischief")), 0u);
    EXPECT_GT(Drawn(*Named("Mess_Puddle")), 0u);
    app->Quit();

    Launch(March10(12h) + 5min);
    EXPECT_NE(Named("Mess_Mischief"), nullptr) << "the stored mischief shows again";
    EXPECT_EQ(Named("Mess_Puddle"), nullptr) << "a puddle is never stored";

    // The mess follows the state: clearing it, announcing the change and stepping one frame must
    // be enough to remove the object.
    objects.controller->State()->ClearMischief();
    objects.controller->NotifyChanged();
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
    // The starting point is copied, since the creature's position changes under the loop.
    const glm::vec3 home = objects.creature->GetTransform().Position();
    float farthest = 0.0f;
    // 1200 steps of a thirtieth of a second make 40 seconds of walking time, in half the frames a
    // 60 per second run would need.
    for (int frame = 0; frame < 30 * 40; ++frame) {
        app->Step(1.0 / 30.0);
        // Keeps the greatest distance reached at any moment, so a creature that has strolled back
        // home by the end still passes.
        farthest = std::max(farthest, glm::distance(objects.creature->GetTransform().Position(), home));
    }
    EXPECT_GT(farthest, 0.2f) << "it went for a walk";
}

}  // namespace
}  // namespace AppTests
