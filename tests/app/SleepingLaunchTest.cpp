// A creature saved asleep, as the game assembles it: the next launch finds it lying in bed with the
// camera turned toward it from the very first frame, and the camera's home stays the one the room's
// framing set, even when the window changes shape while the creature sleeps.
#include "HeadlessGame.h"

#include "core/creature/CreatureState.h"
#include "gameplay/services/SleepService.h"
#include "gameplay/staging/CreatureBedRest.h"
#include "gameplay/staging/CreatureVisualizer.h"
#include "gameplay/staging/SleepCameraFocus.h"
#include "ui/RoomBandFraming.h"

#include "engine/animation/Animator.h"
#include "gameplay/staging/CreatureAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <glm/gtx/norm.hpp>

namespace AppTests {
namespace {

using Phase = Tovrelune::Gameplay::CreatureBedRest::Phase;
using Tovrelune::Core::Creature::EvolutionStage;

class SleepingLaunch : public HeadlessGame {
protected:
    // A hatched creature sound asleep for the night, saved by closing the game at 23:00.
    void SaveASleeper() {
        Launch(March10(23h));
        auto& state = *objects.controller->State();
        state.stage = EvolutionStage::Baby;
        state.nickname = "Plume";
        state.SyncAppearance();
        state.Set(Tovrelune::Core::Stats::StatId::Energy, 30.0f);
        objects.controller->NotifyChanged();
        sleep->ConfirmNight(false);  // put to bed for the night, as the bedtime prompt does
        app->StepFor(2.0);
        app->Quit();
        ASSERT_TRUE(OnDisk().creature.has_value());
        ASSERT_TRUE(OnDisk().creature->asleep);
        ASSERT_TRUE(OnDisk().creature->IsNightSleep());
    }
    // The game assembled again, stepped only until the creature's state exists (the first frame
    // that can show it).
    void RelaunchToTheFirstFrame(std::chrono::system_clock::time_point utc) {
        device.SetDeviceUtcNow(utc);
        AssembleGame();
        objects = Tovrelune::App::GameScene::ObjectsOf(steps);
        for (int frame = 0; frame < 600 && objects.controller->State() == nullptr; ++frame) app->Step(1.0 / 60.0);
        ASSERT_NE(objects.controller->State(), nullptr) << log.Dump();
    }

    Tovrelune::Gameplay::CreatureBedRest& Bed() { return *steps.creature.bedRest; }
    Tovrelune::Gameplay::SleepCameraFocus& Focus() { return *steps.creature.sleepCamera; }
    Engine::Transform& Camera() { return objects.camera->GetTransform(); }
    Tovrelune::UI::RoomBandFraming& Framing() {
        return *objects.camera->GetGameObject().GetComponent<Tovrelune::UI::RoomBandFraming>();
    }
    // Steps frames of 1/60 s until the bed rest is in `phase` (at most 10 s).
    void Until(Phase phase) {
        for (int frame = 0; frame < 600 && Bed().CurrentPhase() != phase; ++frame) app->Step(1.0 / 60.0);
        ASSERT_EQ(Bed().CurrentPhase(), phase);
    }
    void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
        EXPECT_LT(glm::distance(actual, expected), 1e-4f)
            << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
            << ", " << expected.y << ", " << expected.z << ")";
    }
};

TEST_F(SleepingLaunch, ACreatureSavedAsleepIsInBedOnTheFirstFrameWithTheCameraTurnedToIt) {
    SaveASleeper();
    RelaunchToTheFirstFrame(March10(23h) + 10min);
    ASSERT_TRUE(objects.controller->State()->asleep);
    EXPECT_EQ(Bed().CurrentPhase(), Phase::InBed) << "it does not run from home to bed on the first frames";
    EXPECT_FLOAT_EQ(Bed().Travel(), 1.0f);
    ExpectNear(Camera().Position(), Framing().FramedPosition() + Focus().sleepOffset, "the camera, first frame");
    const Engine::Animator* animator = objects.visualizer->CurrentAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), Tovrelune::Gameplay::CreatureAnimation::SleepState)
        << "it is seen lying asleep";
    EXPECT_FALSE(animator->IsInTransition()) << "not lying down from an awake pose";

    // Nothing moves once the game has started up: it was in bed all along.
    StepUntilReady();
    app->StepFor(1.0);
    EXPECT_EQ(Bed().CurrentPhase(), Phase::InBed);
    ExpectNear(Camera().Position(), Framing().FramedPosition() + Focus().sleepOffset, "the camera, started");
}

TEST_F(SleepingLaunch, AWindowReshapedWhileTheCreatureSleepsLeavesTheCameraAtTheFramedHomeOnWaking) {
    SaveASleeper();
    RelaunchToTheFirstFrame(March10(23h) + 10min);
    StepUntilReady();
    app->StepFor(0.5);
    ASSERT_EQ(Bed().CurrentPhase(), Phase::InBed);

    // A phone turned, then a taller window: the room is framed anew twice while the creature sleeps.
    const glm::vec3 portraitHome = Framing().FramedPosition();
    Engine::Screen::SetSize(960, 540);
    app->StepFor(0.5);
    Engine::Screen::SetSize(540, 1170);
    app->StepFor(0.5);
    const glm::vec3 framedHome = Framing().FramedPosition();
    ASSERT_GT(glm::distance(framedHome, portraitHome), 1e-3f) << "the new shape frames the room elsewhere";
    ExpectNear(Camera().Position(), framedHome + Focus().sleepOffset, "the camera in bed after the reshape");

    objects.controller->SetEnabled(false);  // awake as the test says, whatever the hour
    objects.controller->State()->asleep = false;
    objects.controller->NotifyChanged();
    Until(Phase::Home);
    app->Step(1.0 / 60.0);
    ExpectNear(Camera().Position(), framedHome, "the camera after waking");
    ExpectNear(Focus().HomePosition(), framedHome, "the sleep camera's home");
}

}  // namespace
}  // namespace AppTests
