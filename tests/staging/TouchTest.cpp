// Touching the room: the interface takes its presses first, then the creature, then the object
// behind; the creature's answer by stage, sleep and mood, a slow stroke as the caress and a tap as
// the poke, the cooldowns of the reaction and of the caress, nothing at all once it is gone, and
// the capsule a finger can hit.
#include "LivingCreatureFixture.h"

#include "gameplay/staging/CreatureBodyMotion.h"
#include "gameplay/staging/CreatureIdleLife.h"
#include "gameplay/staging/CreatureTouch.h"
#include "gameplay/staging/PropTouchController.h"
#include "gameplay/staging/TouchableProp.h"

#include "engine/input/Input.h"
#include "engine/input/PointerEventKind.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace StagingTests {
namespace {

using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Gameplay::CreatureBodyMotion;
using Tovrelune::Gameplay::CreatureIdleLife;
using Tovrelune::Gameplay::CreatureTouch;
using Tovrelune::Gameplay::PropTouchController;
using Tovrelune::Gameplay::TouchableProp;
using Outcome = PropTouchController::TapOutcome;

// The creature in front of a box on the wall, a camera looking at both, and a button over the left
// half of the screen.
class Touch : public LivingCreature {
protected:
    Touch() {
        // Input keeps its state in statics, so presses left by an earlier test could reach this
        // one; the destructor clears them again for the next.
        Engine::Input::Reset();
        idle = &root.AddComponent<CreatureIdleLife>();
        idle->visualizer = *visualizer;
        idle->creature = controller;
        body = &root.AddComponent<CreatureBodyMotion>();
        body->visualizer = *visualizer;
        body->creature = controller;
        // The capsule is handed over with its default size. Tests that tap the creature call
        // FitTouchArea first.
        auto& capsule = root.AddComponent<Engine::CapsuleCollider>();
        touch = &root.AddComponent<CreatureTouch>();
        touch->creature = controller;
        touch->visualizer = *visualizer;
        touch->idleLife = *idle;
        touch->bodyMotion = *body;
        touch->touchArea = capsule;

        Engine::GameObject& wall = app.GetScene().CreateGameObject("Poster");
        wall.GetTransform().SetPosition({0.0f, 0.5f, -1.0f});
        wall.GetTransform().SetLocalScale({3.0f, 3.0f, 0.1f});
        wall.AddComponent<Engine::BoxCollider>();
        // This child has a collider but no TouchableProp of its own, so a press that lands on it
        // has to be traced up to the wall.
        Engine::GameObject& part = app.GetScene().CreateGameObject("PosterCorner", &wall);
        part.AddComponent<Engine::BoxCollider>();
        prop = &wall.AddComponent<TouchableProp>();
        prop->lines = {"Joli !"};

        Engine::GameObject& view = app.GetScene().CreateGameObject("Camera");
        // Placed at z 4 and turned half round, the camera looks back at the creature at the origin
        // and the poster behind it at z -1.
        view.GetTransform().SetPosition({0.0f, 0.5f, 4.0f});
        view.GetTransform().SetRotation(Engine::Math::Euler(0.0f, 180.0f, 0.0f));
        camera = &view.AddComponent<Engine::Camera>();
        taps = &view.AddComponent<PropTouchController>();
        taps->creature = controller;
        taps->view = *camera;

        Engine::GameObject& overlay = app.GetScene().CreateGameObject("Overlay");
        // A scale factor of 1 makes a canvas unit one pixel, so screen points can be used directly
        // as positions in the canvas.
        overlay.AddComponent<Engine::Canvas>().scaleFactor = 1.0f;
        Engine::GameObject& button = app.GetScene().CreateGameObject("Button", &overlay);
        button.AddComponent<Engine::Image>();
        auto& rect = *button.GetComponent<Engine::RectTransform>();
        // With anchors and pivot all at zero, the anchored position is that of the rectangle's own
        // corner, measured from the canvas's corner.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.sizeDelta = {60.0f, 60.0f};
        // Taking off 30, half of the 60 pixel side, centres the button on the point. This projects
        // through the camera, which must therefore be set up by now.
        rect.anchoredPosition = UnderTheButton() - glm::vec2(30.0f, 30.0f);
    }
    ~Touch() override { Engine::Input::Reset(); }

    // These helpers project world points through the camera when called, so the tests hold no
    // fixed pixel values.
    glm::vec2 OnCreature() const { return glm::vec2(camera->WorldToScreenPoint({0.0f, 0.4f, 0.0f})); }
    glm::vec2 OnPoster() const { return glm::vec2(camera->WorldToScreenPoint({1.2f, 1.6f, -0.9f})); }
    glm::vec2 UnderTheButton() const { return glm::vec2(camera->WorldToScreenPoint({-1.2f, 1.6f, -0.9f})); }

    // A real tap through the input, at the next frame.
    void Tap(glm::vec2 where) {
        // Injecting only queues the tap; the step after it is the frame that handles it.
        Engine::Input::InjectTap(where);
        Step(1.0 / 60.0);
    }
    void Wait(double seconds) {
        // Waits at least the time asked for. Ten additions of 0.1 fall just short of 1.0 in a
        // double, so Wait(1.0) takes eleven steps, or 1.1 seconds.
        for (double waited = 0.0; waited < seconds; waited += 0.1) Step(0.1);
    }
    std::vector<std::string> Said() const {
        std::vector<std::string> lines;
        for (const std::string& entry : journal) {
            // rfind with position 0 tests for a prefix. "Spoke " is six characters long, so "Spoke
            // Joli !" yields "Joli !".
            if (entry.rfind("Spoke ", 0) == 0) lines.push_back(entry.substr(6));
        }
        return lines;
    }

    // Borrowed pointers: the scene's objects own these components.
    CreatureIdleLife* idle = nullptr;
    CreatureBodyMotion* body = nullptr;
    CreatureTouch* touch = nullptr;
    TouchableProp* prop = nullptr;
    Engine::Camera* camera = nullptr;
    PropTouchController* taps = nullptr;
};

TEST_F(Touch, ATapGoesToTheInterfaceFirstThenTheCreatureThenTheObjectBehind) {
    auto& state = Awake();
    // With the controller disabled, the exact happiness checks below are not disturbed by its own
    // updates.
    controller.SetEnabled(false);
    Step(1.0 / 60.0);
    touch->FitTouchArea();

    Tap(UnderTheButton());
    EXPECT_THAT(Said(), ::testing::IsEmpty()) << "the interface took it";
    // HandlePress is called directly and so bypasses the interface. The poster answers at the same
    // point, which proves the silence above was the button's doing and not a miss.
    EXPECT_EQ(taps->HandlePress(UnderTheButton()), Outcome::Prop) << "the poster is right behind the button";
    journal.clear();
    Wait(1.0);

    const float happiness = state.Get(StatId::Happiness);
    // A middle value leaves room to move both ways; near 100 a wrongly counted caress could be
    // hidden by the upper limit.
    state.Set(StatId::Happiness, 50.0f);
    Tap(OnCreature());
    EXPECT_TRUE(body->IsPunching());
    // Exactly one line was spoken, and any of the happy lines will do since the choice is not
    // fixed.
    EXPECT_THAT(Said(), ::testing::ElementsAre(::testing::AnyOfArray(touch->happyLines)));
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 50.0f) << "a tap is a poke: the caress is a stroke";
    state.Set(StatId::Happiness, happiness);

    journal.clear();
    // Short enough to fall within the reaction's cooldown, while the waits of a second elsewhere
    // outlast it.
    Wait(0.3);
    Tap(OnCreature());
    EXPECT_THAT(Said(), ::testing::IsEmpty()) << "swallowed by the cooldown, and nothing behind reacts";
    // A press on the creature counts as taken even when the cooldown mutes the answer, and that
    // keeps it from reaching the poster behind.
    EXPECT_EQ(taps->HandlePress(OnCreature()), Outcome::Creature);

    Wait(1.0);
    Tap(OnPoster());
    EXPECT_THAT(Said(), ::testing::ElementsAre("Joli !"));
    state.asleep = true;
    journal.clear();
    EXPECT_EQ(taps->HandlePress(OnPoster()), Outcome::Prop);
    EXPECT_THAT(Said(), ::testing::ElementsAre("Zzz...")) << "a sleeper mumbles whatever is tapped";
    journal.clear();
    Wait(1.0);
    EXPECT_EQ(taps->HandlePress(OnCreature()), Outcome::Creature);
    EXPECT_THAT(Said(), ::testing::ElementsAre("Zzz..."));

    prop->lines.clear();
    EXPECT_EQ(taps->HandlePress(OnPoster()), Outcome::Nothing) << "an object with nothing to say stays silent";

    state.asleep = false;
    // The poster gets its line back and the creature is awake again, and the wait below outlasts
    // the cooldown. Being gone is then the one reason left for the silence.
    prop->lines = {"Joli !"};
    state.status = LifeStatus::Gone;
    journal.clear();
    Wait(1.0);
    EXPECT_EQ(taps->HandlePress(OnCreature()), Outcome::Nothing);
    EXPECT_EQ(taps->HandlePress(OnPoster()), Outcome::Nothing);
    EXPECT_FALSE(touch->Poke());
    EXPECT_THAT(Said(), ::testing::IsEmpty()) << "a gone creature answers nothing";
}

TEST_F(Touch, OnlyTheFirstCaressOfAMinuteRaisesHappiness) {
    // The argument is the capacity, which scales the gain: one point becomes 0.5.
    auto& state = Awake(0.5f);
    controller.SetEnabled(false);
    state.Set(StatId::Happiness, 20.0f);
    Step(1.0 / 60.0);
    int reactions = 0;
    // The strokes fall at about 0, 10, 20, 30, 40 and 50 seconds, all within the minute opened by
    // the first. Each gets a reaction, but one alone raises happiness.
    for (int stroke = 0; stroke < 6; ++stroke) {
        reactions += touch->Stroke() ? 1 : 0;
        Wait(10.0);
    }
    EXPECT_EQ(reactions, 6) << "every stroke 10 s apart is taken";
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 20.5f) << "one point out of 100, at capacity 0.5, once";
    // The loop has already let a minute go by; the extra second puts the next stroke clearly past
    // the caress cooldown.
    Wait(1.0);
    touch->Stroke();
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 21.0f) << "a minute after the first, it counts again";
    state.asleep = true;
    EXPECT_FALSE(touch->Stroke()) << "a sleeper is not stroked awake";
}

TEST_F(Touch, ASlowDragOverTheCreatureIsTheCaressAQuickTapThePokeAFastSwipeNeither) {
    auto& state = Awake();
    controller.SetEnabled(false);
    state.Set(StatId::Happiness, 50.0f);
    Step(1.0 / 60.0);
    touch->FitTouchArea();
    const glm::vec2 centre = OnCreature();
    // Down on the creature's middle, then across it.
    const auto drag = [&](float pixelsPerFrame, int frames, float startOffset) {
        // A positive offset starts the finger that many pixels to the left of the centre, so that
        // it can cross the body.
        glm::vec2 at = centre - glm::vec2(startOffset, 0.0f);
        Engine::Input::InjectTouch(Engine::PointerEventKind::Down, 0, at);
        Step(1.0 / 60.0);
        // One move per frame at 60 frames a second, so the finger's speed is pixelsPerFrame times
        // 60.
        for (int frame = 0; frame < frames; ++frame) {
            at.x += pixelsPerFrame;
            Engine::Input::InjectTouch(Engine::PointerEventKind::Move, 0, at);
            Step(1.0 / 60.0);
        }
        Engine::Input::InjectTouch(Engine::PointerEventKind::Up, 0, at);
        Step(1.0 / 60.0);
    };

    Tap(centre);
    EXPECT_THAT(Said(), ::testing::ElementsAre(::testing::AnyOfArray(touch->happyLines))) << "a tap pokes";
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 50.0f);
    journal.clear();
    // Lets the reaction to the tap run out, so that neither its punch nor its cooldown affects the
    // stroke.
    Wait(2.0);

    // Thirty moves of 5 pixels cover 150, from 60 left of the centre to 90 right of it.
    drag(5.0f, 30, 60.0f);  // 300 px a second across the body: a stroke
    EXPECT_THAT(Said(), ::testing::IsEmpty()) << "a stroke is not a poke";
    EXPECT_FALSE(body->IsPunching());
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 51.0f) << "the caress counts";
    Wait(2.0);

    state.Set(StatId::Happiness, 50.0f);
    // Without a caress cooldown, the speed of the next drag is the only thing left that can keep
    // happiness at 50.
    touch->caressCooldownSeconds = 0.0f;
    // 90 pixels a frame is 5400 a second, over 270 pixels in all.
    drag(90.0f, 3, 0.0f);  // a flick across it
    EXPECT_THAT(Said(), ::testing::IsEmpty()) << "too quick for a stroke, too long for a tap";
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 50.0f);
}

TEST_F(Touch, TheAnswerFollowsTheMoodIllFirstThenMischiefThenGloom) {
    auto& state = Awake();
    struct Case {
        float health;
        float mischiefHours;
        float happiness;
        const std::vector<std::string>* lines;
    };
    // The first two rows also meet a condition lower down: the ill creature has mischief hours
    // left, and the mischievous one is unhappy. They pin the order of precedence and not just each
    // mood on its own.
    const std::vector<Case> cases{{30.0f, 2.0f, 80.0f, &touch->sickLines},
                                  {90.0f, 2.0f, 10.0f, &touch->mischiefLines},
                                  {90.0f, 0.0f, 10.0f, &touch->sadLines},
                                  {90.0f, 0.0f, 80.0f, &touch->happyLines}};
    for (const Case& c : cases) {
        state.Set(StatId::Health, c.health);
        state.mischiefHoursRemaining = c.mischiefHours;
        state.Set(StatId::Happiness, c.happiness);
        // Compares addresses, so LinesForMood has to return the list itself; another list with the
        // same words, or a copy, would fail.
        EXPECT_EQ(&touch->LinesForMood(), c.lines) << "health " << c.health << " mischief " << c.mischiefHours;
        EXPECT_THAT(*c.lines, ::testing::Contains(touch->PickLine()));
    }
}

TEST_F(Touch, TheEggTremblesSilentlyAndItsCapsuleStaysBigEnoughForAFinger) {
    auto& state = Awake();
    controller.SetEnabled(false);
    state.stage = EvolutionStage::Egg;
    Step(1.0 / 60.0);
    // The yaw is read for the same instant before and after the poke, so motion that was there
    // anyway cancels out and the difference is the tremble.
    const double now = Engine::Time::GameTime();
    const float calm = body->Yaw(now + 0.02);
    EXPECT_TRUE(touch->Poke());
    EXPECT_GT(std::abs(body->Yaw(now + 0.02) - calm), 1.0f) << "it trembles";
    EXPECT_THAT(Said(), ::testing::IsEmpty());
    Wait(1.0);
    // The press still counts as the poster's, although no line comes out.
    EXPECT_EQ(taps->HandlePress(OnPoster()), Outcome::Prop);
    EXPECT_THAT(Said(), ::testing::IsEmpty()) << "the controller drops lines while it is an egg";

    // A thin model, 0.2 wide and 0.5 tall: the radius is held at the minimum.
    Engine::GameObject& thin = app.GetScene().CreateGameObject("Egg");
    auto& renderer = thin.AddComponent<Engine::MeshRenderer>();
    // These are half-extents: 0.1 and 0.25 make a shape 0.2 wide and 0.5 tall.
    renderer.mesh = Engine::MeshBuilder::Ellipsoid({0.1f, 0.25f, 0.1f});
    renderer.sharedMaterial = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, "egg");
    // The real model is hidden so that the thin one alone decides the size of the capsule.
    visualizer->CurrentModel()->SetActive(false);
    thin.GetTransform().SetParent(&root.GetTransform(), false);
    // Raised by half its height, the shape stands with its base at the root's origin.
    thin.GetTransform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    touch->FitTouchArea();
    const auto& capsule = *root.GetComponent<Engine::CapsuleCollider>();
    // The half-width of 0.1 plus a margin of 0.06 would be 0.16, which is below the minimum of
    // 0.22.
    EXPECT_NEAR(capsule.radius, 0.22f, 1e-4f) << "not 0.16";
    // The same margin of 0.06 is added at both ends, hence 0.12. The centre therefore stays at
    // mid-height, 0.25.
    EXPECT_NEAR(capsule.height, 0.5f + 0.12f, 1e-3f);
    EXPECT_NEAR(capsule.center.y, 0.25f, 1e-3f);
}

}  // namespace
}  // namespace StagingTests
