// How the creature feels, shown on it in the game as assembled: a creature gone from neglect lies
// still (no stroll, no gesture, not a breath), and a need shows its own mark on the model.
#include "HeadlessGame.h"

#include "core/creature/CreatureState.h"
#include "gameplay/staging/CreatureCondition.h"
#include "gameplay/staging/CreatureConditionLook.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "gameplay/staging/CreatureAnimation.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace AppTests {
namespace {

using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Stats::StatId;

// Sets the creature's needs and life status by hand in the assembled game, then looks at the scene
// for their effect on its movement, animation, colours and marks. Hatch hands out the controller's
// live state; a test writes to it, calls NotifyChanged and steps frames, since the looks blend in
// over time. Watch samples movement frame by frame, and DrawnNamed counts visible parts by name. A
// healthy creature is measured first wherever a later absence or change would otherwise prove
// nothing.
class CreatureCondition : public HeadlessGame {
protected:
    // Goes straight to a healthy baby without touching the interface. The reference returned is
    // the controller's own state, so a test's later writes act on the running game once
    // NotifyChanged is called.
    Tovrelune::Core::Creature::CreatureState& Hatch() {
        auto& state = *objects.controller->State();
        state.stage = EvolutionStage::Baby;
        state.nickname = "Plume";
        state.SyncAppearance();
        for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health}) {
            // High enough that no need shows a mark, which is the starting point the tests rely
            // on.
            state.Set(id, state.Scale(id, 90.0f));
        }
        objects.controller->NotifyChanged();
        app->Step(1.0 / 60.0);
        return state;
    }

    // Each flag records whether something happened at least once during a watch.
    struct Watched {
        bool strolled = false;
        bool gestured = false;
        bool breathed = false;
    };
    // `seconds` of play, frame by frame: did the root leave its place, did a gesture play, did the
    // model's height change?
    Watched Watch(double seconds) {
        Watched seen;
        // Place and height are compared with these first values, not with the previous frame, so a
        // slow drift still adds up to a difference. The model is looked up once and must stay the
        // same one for the whole watch.
        const glm::vec3 start = objects.creature->GetTransform().Position();
        const Engine::GameObject* model = objects.visualizer->CurrentModel();
        const float height = model->GetTransform().LocalScale().y;
        for (double t = 0.0; t < seconds; t += 1.0 / 30.0) {
            app->Step(1.0 / 30.0);
            const Engine::Animator* animator = objects.visualizer->CurrentAnimator();
            const std::string& playing = animator->CurrentStateName();
            // The |= keeps a flag set once it is true, so a gesture seen in a single frame still
            // counts at the end.
            seen.gestured |= playing == Tovrelune::Gameplay::CreatureAnimation::BreakShortState ||
                             playing == Tovrelune::Gameplay::CreatureAnimation::BreakLongState;
            // Either sign is enough: the root has left its place by more than a rounding error, or
            // the animator has been told that the creature is moving.
            seen.strolled |= glm::distance(objects.creature->GetTransform().Position(), start) > 1e-4f ||
                             animator->GetBool(Tovrelune::Gameplay::CreatureAnimation::Moving);
            seen.breathed |= std::abs(model->GetTransform().LocalScale().y - height) > 1e-5f;
        }
        return seen;
    }

    std::size_t DrawnNamed(const char* name) const {
        std::vector<Engine::MeshRenderer*> renderers;
        objects.creature->GetComponentsInChildren(renderers);
        std::size_t drawn = 0;
        for (const Engine::MeshRenderer* renderer : renderers) {
            // The conditional applies to the whole condition before it, so a renderer adds one
            // only if it is drawn and its object has exactly this name.
            drawn += renderer->IsDrawn() && renderer->GetGameObject().Name() == name ? 1 : 0;
        }
        return drawn;
    }
};

TEST_F(CreatureCondition, AGoneCreatureNeitherStrollsNorIdlesWhereAWellOneDoes) {
    Launch(March10(12h));
    auto& state = Hatch();
    // The same watch is first run on a well creature. Without it, the later finding that nothing
    // moves could simply mean that Watch sees nothing.
    const Watched well = Watch(90.0);
    EXPECT_TRUE(well.strolled || well.gestured) << "a well creature lives in 90 s: the watch can see it";
    EXPECT_TRUE(well.breathed);

    // It dies in the middle of a gesture, which must not stay frozen on it.
    const auto gesturing = [&] {
        const std::string& playing = objects.visualizer->CurrentAnimator()->CurrentStateName();
        return playing == Tovrelune::Gameplay::CreatureAnimation::BreakShortState ||
               playing == Tovrelune::Gameplay::CreatureAnimation::BreakLongState;
    };
    // Stops on the very frame a gesture is playing, so the death below falls in the middle of it.
    // The limit of 300 seconds keeps the test from running on if none comes.
    for (double t = 0.0; t < 300.0 && !gesturing(); t += 1.0 / 30.0) app->Step(1.0 / 30.0);
    ASSERT_TRUE(gesturing()) << "a well creature makes a gesture within 5 minutes";

    for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health})
        state.Set(id, 0.0f);
    state.status = LifeStatus::Gone;
    state.hoursInCriticalState = 40.0f;
    objects.controller->NotifyChanged();
    app->StepFor(2.0, 1.0 / 30.0);  // it lies down
    const Engine::Animator* animator = objects.visualizer->CurrentAnimator();
    // Read once the creature has lain down. An animation that was still running would have moved
    // this time on by the end of the 120-second watch.
    const float clipTime = animator->CurrentStateTime();

    const Watched gone = Watch(120.0);
    EXPECT_FALSE(gone.strolled);
    EXPECT_FALSE(gone.gestured);
    EXPECT_FALSE(gone.breathed) << "not a breath";
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), clipTime) << "no idle clip plays: it does not blink or stir";

    const Engine::GameObject* model = objects.visualizer->CurrentModel();
    const Engine::GameObject* skeleton = model->FindInHierarchy("root");
    const Engine::GameObject* eye = model->FindInHierarchy("eyeL");
    ASSERT_TRUE(skeleton && eye);
    // The height of the turned up axis is the cosine of the tilt: 1 when upright, 0 when flat on
    // its side. Under 0.3 means a tilt of more than about 72 degrees.
    const glm::vec3 up = skeleton->GetTransform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_LT(up.y, 0.3f) << "it lies on its side";
    EXPECT_LT(eye->GetTransform().LocalScale().y, 0.2f) << "eyes closed";
    // Every need is at zero, which on a living creature would bring out the marks; a gone one must
    // not wear them.
    EXPECT_EQ(DrawnNamed("fly"), 0u);
    EXPECT_EQ(DrawnNamed("hungerThought"), 0u);
}

TEST_F(CreatureCondition, EachNeedShowsItsOwnMarkOnTheCreatureAndCareTakesItAway) {
    Launch(March10(12h));
    auto& state = Hatch();
    struct Case {
        StatId stat;
        const char* mark;
    };
    // Hygiene and happiness appear twice because each has two marks, and every mark is checked on
    // its own.
    for (const Case& need :
         {Case{StatId::Hygiene, "smudge"}, Case{StatId::Hygiene, "fly"}, Case{StatId::Satiety, "meal"},
          Case{StatId::Happiness, "tear"}, Case{StatId::Happiness, "rain"}, Case{StatId::Health, "sweat"}}) {
        SCOPED_TRACE(need.mark);
        // From the second case on, this also depends on the previous one having put its need back
        // to 90 and waited for the mark to go.
        EXPECT_EQ(DrawnNamed(need.mark), 0u) << "a well creature wears no mark";
        state.Set(need.stat, state.Scale(need.stat, 5.0f));
        objects.controller->NotifyChanged();
        bool shown = false;
        // Stops at the first frame that draws the mark and gives up after 120 frames, 4 seconds of
        // play.
        for (int frame = 0; frame < 120 && !shown; ++frame) {  // blended in within a few seconds
            app->Step(1.0 / 30.0);
            shown = DrawnNamed(need.mark) > 0;
        }
        EXPECT_TRUE(shown);
        state.Set(need.stat, state.Scale(need.stat, 90.0f));
        objects.controller->NotifyChanged();
        app->StepFor(3.0, 1.0 / 30.0);
        EXPECT_EQ(DrawnNamed(need.mark), 0u) << "gone once the need is met";
    }
}

TEST_F(CreatureCondition, AnIllCreatureIsDrawnPaleAndStrollsSlowerACriticalOneNotAtAll) {
    Launch(March10(12h));
    auto& state = Hatch();
    const Engine::GameObject* model = objects.visualizer->CurrentModel();
    const Engine::MeshRenderer* skin = model->FindInHierarchy("body")->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(skin, nullptr);
    // Kept from before the illness, both to measure how much colour is lost and to check at the
    // end that it comes back.
    const glm::vec4 healthy = skin->EffectiveColor();
    auto* look = app->GetScene().FindFirst<Tovrelune::Gameplay::CreatureConditionLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(look->StrollPace(), 1.0f);

    state.Set(StatId::Health, 10.0f);
    objects.controller->NotifyChanged();
    app->StepFor(3.0, 1.0 / 30.0);
    const glm::vec4 ill = skin->EffectiveColor();
    // The gap between the strongest and weakest channel, which is zero for any grey. For a healthy
    // colour of 0.9, 0.5, 0.3 it is 0.6, so the ill colour would have to stay below 0.36.
    const auto saturation = [](glm::vec4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    EXPECT_LT(saturation(ill), 0.6f * saturation(healthy)) << "drained of its colour";
    EXPECT_LT(look->StrollPace(), 0.7f);
    // Illness slows the stroll without stopping it; a pace of exactly zero is kept for the
    // critical state below.
    EXPECT_GT(look->StrollPace(), 0.0f);

    // Every need at zero: health cannot come back, it stays critical.
    for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health})
        state.Set(id, 0.0f);
    state.status = LifeStatus::Critical;
    objects.controller->NotifyChanged();
    app->StepFor(2.0, 1.0 / 30.0);
    EXPECT_EQ(look->StrollPace(), 0.0f);
    EXPECT_FALSE(Watch(60.0).strolled) << "it barely moves";

    // Status and needs are both restored before the single notification, so the look never has to
    // show a living creature with every need at zero.
    state.status = LifeStatus::Alive;
    for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health}) {
        state.Set(id, state.Scale(id, 90.0f));
    }
    // Replaces the health value the loop has just set.
    state.Set(StatId::Health, 100.0f);
    objects.controller->NotifyChanged();
    app->StepFor(3.0, 1.0 / 30.0);
    // The blend back has to end at the original colour itself, within a tiny tolerance, so no
    // trace of the illness may remain.
    EXPECT_LT(glm::distance(skin->EffectiveColor(), healthy), 1e-4f) << "its own colours again once well";
}

TEST_F(CreatureCondition, AGoneCreaturesFlamesDieDownWithItsColourWhileTheirMaterialStaysShared) {
    Launch(March10(12h));
    auto& state = Hatch();
    // What each glowing part looked like in health: its renderer, the address of its shared
    // material, and a copy of the glow, which stays as it was when the part fades.
    struct Glowing {
        const Engine::MeshRenderer* renderer;
        const Engine::Material* material;
        glm::vec3 glow;
    };
    std::vector<Glowing> glowing;
    std::vector<Engine::MeshRenderer*> renderers;
    objects.visualizer->CurrentModel()->GetComponentsInChildren(renderers, true);
    for (const Engine::MeshRenderer* renderer : renderers) {
        const glm::vec3 glow = renderer->EffectiveEmission();
        // Parts with next to no glow are left out, since fading to a quarter would say nothing
        // about them.
        if (glm::length(glow) > 0.05f) glowing.push_back({renderer, renderer->sharedMaterial.get(), glow});
    }
    ASSERT_FALSE(glowing.empty()) << "the fire baby has flames that glow";

    for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health})
        state.Set(id, 0.0f);
    state.status = LifeStatus::Gone;
    state.hoursInCriticalState = 40.0f;
    objects.controller->NotifyChanged();
    app->StepFor(4.0, 1.0 / 30.0);
    for (const Glowing& part : glowing) {
        SCOPED_TRACE(part.renderer->GetGameObject().Name());
        // Each part is measured against its own glow in health: one that shone at a length of 1.0
        // must be under 0.25 after the four seconds.
        EXPECT_LT(glm::length(part.renderer->EffectiveEmission()), 0.25f * glm::length(part.glow)) << "the glow fades";
        // The fading has to come from the renderer alone. The same address shows that the part was
        // not given a material of its own, and the next check that the shared one still holds its
        // first emission colour; writing the fade into it would dim every other user of that
        // material.
        EXPECT_EQ(part.renderer->sharedMaterial.get(), part.material) << "the material is not copied";
        EXPECT_LT(glm::distance(glm::vec3(part.material->GetColor("_EmissionColor", glm::vec4(0.0f))), part.glow),
                  1e-6f)
            << "nor changed for the other parts that share it";
    }
}

}  // namespace
}  // namespace AppTests
