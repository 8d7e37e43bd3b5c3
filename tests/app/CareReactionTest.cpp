// A care that works shows on the creature and on its gauges, in the game as assembled: each care
// tapped on the bar gets its own answer (the body's motion, little shapes in the room) and the
// gauges it moved show the gain and the cost, which fade away again.
#include "HeadlessGame.h"

#include "core/creature/CreatureState.h"
#include "gameplay/services/SleepService.h"
#include "gameplay/staging/CareReactionView.h"
#include "gameplay/staging/CreatureVisualizer.h"
#include "ui/CareGainView.h"
#include "ui/TutorialView.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/InterfaceProbe.h"

#include <string>
#include <vector>

namespace AppTests {
namespace {

using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Stats::StatId;
using Tovrelune::Gameplay::CareReactionView;
using Reaction = CareReactionView::Reaction;

// Taps the care buttons of the assembled game and reads back what the creature's reaction and the
// gauges show. The game tests launch at noon, go through Hatch to a named baby, then set needs
// directly on the controller's state. Such a change is followed by NotifyChanged and some frames
// before anything is checked, so the views can take it in. Shapes are counted by whether they are
// drawn, not by whether they exist. The last test needs no game and checks only the text of a
// gain.
class CareReactions : public HeadlessGame {
protected:
    // Past the title, the egg choice and the tutorial as a player goes, then hatched and named.
    void Hatch() {
        // The screens are given frames to run before each tap. A failed ASSERT in this helper
        // leaves only Hatch, and the calling test goes on, so the first failure reported is the
        // one to read.
        app->StepFor(0.7, 1.0 / 60.0);
        ASSERT_EQ(Engine::InterfaceProbe::Tap(app->GetScene(), "TitleScreenView/Veil/Play"), Engine::TapResult::Tapped);
        app->Step(1.0 / 60.0);
        ASSERT_EQ(Engine::InterfaceProbe::Tap(app->GetScene(), "EggChoiceView/Panel/Card/Fire"),
                  Engine::TapResult::Tapped);
        if (auto* tutorial = app->GetScene().FindFirst<Tovrelune::UI::TutorialView>()) tutorial->Finish();
        // The creature is hatched by writing its state instead of playing through the egg.
        // SyncAppearance follows the change of stage, and a single notification at the end covers
        // the needs set by Comfortable too.
        auto& state = *objects.controller->State();
        state.stage = EvolutionStage::Baby;
        state.nickname = "Plume";
        state.SyncAppearance();
        Comfortable();
        objects.controller->NotifyChanged();
        app->StepFor(0.5, 1.0 / 60.0);
    }
    // Puts the needs at a middling level, which leaves room for a care to raise one and lower
    // another. With wisdom at zero and no mischief pending, each care in a loop starts from the
    // same state. It does not notify; the caller does.
    void Comfortable() {
        auto& state = *objects.controller->State();
        for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health}) {
            state.Set(id, state.Scale(id, 60.0f));
        }
        state.Set(StatId::Wisdom, 0.0f);
        state.ClearMischief();
    }
    // Both accessors dereference the search result at once, so they may only be called after
    // Launch has built the scene.
    CareReactionView& Reactions() const { return *app->GetScene().FindFirst<CareReactionView>(); }
    Tovrelune::UI::CareGainView& Gains() const { return *app->GetScene().FindFirst<Tovrelune::UI::CareGainView>(); }
    // Reaction shapes drawn in the room now.
    std::size_t DrawnShapes() const {
        std::size_t drawn = 0;
        for (Engine::GameObject* root : app->GetScene().Roots()) {
            // The shapes are found by the name of their root object, so renaming it would make
            // every count zero. Hidden shapes stay out of the count, which lets them be kept in
            // the scene between reactions.
            if (root->Name() != "reaction") continue;
            std::vector<Engine::MeshRenderer*> renderers;
            root->GetComponentsInChildren(renderers);
            for (const Engine::MeshRenderer* renderer : renderers) drawn += renderer->IsDrawn() ? 1 : 0;
        }
        return drawn;
    }
};

TEST_F(CareReactions, EachCareOnTheBarAnswersInItsOwnWayAndShowsWhatItRaisedAndCost) {
    Launch(March10(12h));
    Hatch();
    auto& state = *objects.controller->State();
    struct Case {
        const char* action;
        Reaction reaction;
        StatId raised;
        // Empty where no cost is checked for that care.
        std::optional<StatId> cost;
    };
    const Case cases[] = {
        {"laver", Reaction::Wash, StatId::Hygiene, StatId::Happiness},
        {"ranger", Reaction::Tidy, StatId::Hygiene, StatId::Energy},
        {"apprendre", Reaction::Learn, StatId::Wisdom, std::nullopt},
        {"gronder", Reaction::Scold, StatId::Wisdom, StatId::Happiness},
        {"jouer", Reaction::Play, StatId::Happiness, std::nullopt},
    };
    for (const Case& care : cases) {
        SCOPED_TRACE(care.action);
        Comfortable();
        // In distress the creature always takes the relief; a scolding needs a mischief to scold.
        if (care.raised != StatId::Wisdom) state.Set(care.raised, state.Scale(care.raised, 10.0f));
        if (std::string(care.action) == "gronder") state.mischiefHoursRemaining = 1.0f;
        objects.controller->NotifyChanged();
        app->StepFor(0.5, 1.0 / 30.0);

        // Read after the settling frames, because needs may move while they run, and just before
        // the tap, so that the rise can be put down to the care.
        const float before = state.Get(care.raised);
        ASSERT_EQ(Engine::InterfaceProbe::Tap(app->GetScene(), std::string("Care_") + care.action),
                  Engine::TapResult::Tapped)
            << log.Dump();
        app->StepFor(0.3, 1.0 / 30.0);
        // If the care was refused, there is no reaction or gain to look for, so the test stops
        // here.
        ASSERT_GT(state.Get(care.raised), before) << "the care was taken";
        EXPECT_EQ(Reactions().Last(), care.reaction);
        EXPECT_GT(DrawnShapes(), 0u) << "its shapes are in the room";
        const std::string gain = Gains().Showing(care.raised);
        // rfind with position 0 can only match at the very start, so this asks whether the text
        // begins with "+". An empty text gives npos and fails.
        EXPECT_EQ(gain.rfind('+', 0), 0u) << "the gauge shows the gain: " << gain;
        if (care.cost) {
            EXPECT_EQ(Gains().Showing(*care.cost).rfind("\u2212", 0), 0u) << "and the cost";
        }

        // By now 2.8 seconds have passed since the tap, 0.3 and then 2.5, and both the text and
        // the shapes must be gone before the next care is tried.
        app->StepFor(2.5, 1.0 / 30.0);
        EXPECT_EQ(Gains().Showing(care.raised), "") << "the gain fades away";
        EXPECT_EQ(DrawnShapes(), 0u) << "and so do the shapes";
    }
}

TEST_F(CareReactions, FallingAsleepLetsAFewZRiseThenTheyAreGone) {
    Launch(March10(12h));
    Hatch();
    auto* sleep = app->GetScene().FindFirst<Tovrelune::Gameplay::SleepService>();
    ASSERT_NE(sleep, nullptr);
    auto& state = *objects.controller->State();
    state.Set(StatId::Energy, state.Scale(StatId::Energy, 25.0f));  // tired enough for a nap
    state.Set(StatId::Wisdom, 100.0f);                              // and wise enough to take it
    objects.controller->NotifyChanged();
    app->Step(1.0 / 60.0);
    sleep->Request();  // at noon: a nap, at once
    app->StepFor(0.8, 1.0 / 30.0);
    EXPECT_EQ(Reactions().Last(), Reaction::Sleep);
    EXPECT_GT(DrawnShapes(), 0u);
    // Shapes that kept being made during sleep would still be drawn after these 3.5 seconds; a
    // single short burst is not.
    app->StepFor(3.5, 1.0 / 30.0);
    EXPECT_EQ(DrawnShapes(), 0u) << "a few Z, not a stream";
}

TEST_F(CareReactions, TheCheerOfAGameRunsAlongWithTheCreatureToItsBall) {
    Launch(March10(12h));
    Hatch();
    auto& state = *objects.controller->State();
    // Low happiness puts the creature in need of play, so that it takes the game instead of
    // declining it.
    state.Set(StatId::Happiness, state.Scale(StatId::Happiness, 10.0f));
    objects.controller->NotifyChanged();
    app->StepFor(0.5, 1.0 / 30.0);
    // Asks for the current model at each call and drops the height, so that hops do not count as
    // distance covered.
    const auto where = [&] {
        const glm::vec3 at = objects.visualizer->CurrentModel()->GetTransform().Position();
        return glm::vec2(at.x, at.z);
    };
    const glm::vec2 start = where();
    // Taken just before the tap and compared one frame later. An equal count shows that the
    // reaction reuses objects already in the scene.
    const std::size_t objectsBefore = app->GetScene().ObjectCount();
    ASSERT_EQ(Engine::InterfaceProbe::Tap(app->GetScene(), "Care_jouer"), Engine::TapResult::Tapped) << log.Dump();
    app->Step(1.0 / 30.0);
    EXPECT_EQ(app->GetScene().ObjectCount(), objectsBefore)
        << "the cheer's shapes were made before play, not in its frame";
    app->StepFor(0.6, 1.0 / 30.0);
    ASSERT_EQ(Reactions().Last(), Reaction::Play);
    const glm::vec2 now = where();
    // The comparison at the end needs two places well apart; had the creature hardly moved, it
    // would prove nothing.
    ASSERT_GT(glm::distance(now, start), 0.25f) << "it is on its way to the ball";

    // Where the confetti is now, over the floor.
    glm::vec2 sum{0.0f};
    int drawn = 0;
    for (Engine::GameObject* root : app->GetScene().Roots()) {
        if (root->Name() != "reaction") continue;
        std::vector<Engine::MeshRenderer*> renderers;
        root->GetComponentsInChildren(renderers);
        for (const Engine::MeshRenderer* renderer : renderers) {
            // Hidden shapes have a position too, and would pull the average away from the confetti
            // in view.
            if (!renderer->IsDrawn()) continue;
            const glm::vec3 at = renderer->GetTransform().Position();
            sum += glm::vec2(at.x, at.z);
            ++drawn;
        }
    }
    // Also keeps the division below from dividing by zero.
    ASSERT_GT(drawn, 0) << "the cheer is still in the air";
    const glm::vec2 cheer = sum / static_cast<float>(drawn);
    // Nearer to the new place than to the old one: if the creature ran from 0 to 1 along a line,
    // the centre of the confetti must lie beyond 0.5. Confetti left behind at the start would
    // fail.
    EXPECT_LT(glm::distance(cheer, now), glm::distance(cheer, start))
        << "the confetti is over the running creature, not where it stood";
}

TEST(CareGainText, IsAWholeSignedNumberWithATrueMinusAndNothingUnderHalfAPoint) {
    using Tovrelune::UI::CareGainView;
    // The value is rounded to the nearest whole number, so 24.6 gives 25, while 0.4 and -0.49
    // round to zero and give no text at all. The minus is the character U+2212, not a hyphen, and
    // the gauge check above looks for that same character.
    EXPECT_EQ(CareGainView::GainText(18.0f), "+18");
    EXPECT_EQ(CareGainView::GainText(24.6f), "+25");
    EXPECT_EQ(CareGainView::GainText(-4.0f), "\u22124");
    EXPECT_EQ(CareGainView::GainText(0.4f), "");
    EXPECT_EQ(CareGainView::GainText(-0.49f), "");
}

}  // namespace
}  // namespace AppTests
