// A creature saved asleep, drawn: the first frame of the next launch shows it lying on the
// mattress, seen by the camera turned toward the bed, and waking brings the camera back to the
// framed room exactly.
#include "GameSceneFixture.h"
#include "RenderFixture.h"

#include "core/creature/CreatureState.h"
#include "core/stats/StatId.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/staging/CreatureBedRest.h"
#include "gameplay/staging/SleepCameraFocus.h"

#include "engine/backend/sdl/XvfbDisplay.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Tovrelune::RenderTests {
namespace {

using Phase = Gameplay::CreatureBedRest::Phase;

class SleepingLaunchDrawing : public GameSceneTest {
protected:
    void SetUp() override {
        std::string reason;
        if (!Engine::Sdl::Testing::EnsureDisplay(reason)) GTEST_SKIP() << reason;
        folder = std::filesystem::temp_directory_path() / ("tovrelune-sleeper-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(folder);
    }
    // A session on the test's own data folder, at `utc`, before its first frame.
    void OpenAt(std::chrono::system_clock::time_point utc) {
        Tools::ScreenshotSession::Settings settings;
        settings.utcNow = utc;
        settings.dataFolder = folder;
        std::string error;
        session = Tools::ScreenshotSession::Open(settings, &error);
        ASSERT_NE(session, nullptr) << error;
    }
    Gameplay::CreatureBedRest& Bed() { return *session->App().GetScene().FindFirst<Gameplay::CreatureBedRest>(); }
    Gameplay::SleepCameraFocus& Focus() { return *session->App().GetScene().FindFirst<Gameplay::SleepCameraFocus>(); }

    std::filesystem::path folder;
};

TEST_F(SleepingLaunchDrawing, TheFirstFrameShowsItInBedThroughTheTurnedCamera) {
    // One evening: hatched, put to bed for the night, the game closed.
    OpenAt(March10(23));
    ASSERT_TRUE(session->WaitUntilReady());
    ASSERT_TRUE(session->PlayPastStartup());
    session->Wear(Core::Creature::EvolutionStage::Baby, "flammeche", Core::Creature::Lineage::Feu);
    Core::Creature::CreatureState& state = *session->Objects().controller->State();
    state.Set(Core::Stats::StatId::Energy, 30.0f);
    state.asleep = true;
    state.sleepKind = 1;
    state.sleepHoursRemaining = 8.0f;
    state.sleepEnergyRate = 8.0f;
    session->Objects().controller->NotifyChanged();
    session->Run(120);
    ASSERT_EQ(Bed().CurrentPhase(), Phase::InBed);
    Keep(session->Capture(), "sleeping-before-quit");
    session->App().Quit();
    session.reset();

    // Ten minutes later: the very first frame that shows the creature.
    OpenAt(March10(23) + std::chrono::minutes(10));
    Engine::PixelImage first;
    for (int frame = 0; frame < 600 && session->Objects().controller->State() == nullptr; ++frame) {
        first = session->Capture();
    }
    ASSERT_NE(session->Objects().controller->State(), nullptr);
    Keep(first, "sleeping-first-frame");
    EXPECT_EQ(Bed().CurrentPhase(), Phase::InBed);
    const glm::vec3 camera = session->Objects().camera->GetTransform().Position();
    EXPECT_LT(glm::distance(camera, Focus().HomePosition() + Focus().sleepOffset), 1e-4f)
        << "the camera is turned to the bed";
    // The creature lies as it will go on lying: asleep from the first frame, not standing in bed
    // nor lying down from a standing pose, the camera not moving either.
    session->Run(60);
    const Engine::PixelImage later = session->Capture();
    Keep(later, "sleeping-a-second-later");
    EXPECT_EQ(Bed().CurrentPhase(), Phase::InBed);
    const glm::ivec2 bed = PixelOf(session->Objects().creature->GetTransform().Position());
    const glm::vec3 atFirst = MeanAround(first, bed, 30);
    const glm::vec3 atLater = MeanAround(later, bed, 30);
    EXPECT_LT(glm::distance(atFirst, atLater), 0.005f)
        << "in bed: (" << atFirst.r << ", " << atFirst.g << ", " << atFirst.b << ") at the first frame, (" << atLater.r
        << ", " << atLater.g << ", " << atLater.b << ") a second later";

    // Woken: back in the framed room, the camera exactly home.
    ASSERT_TRUE(session->WaitUntilReady());
    session->Objects().controller->SetEnabled(false);
    session->Objects().controller->State()->asleep = false;
    session->Objects().controller->NotifyChanged();
    for (int frame = 0; frame < 600 && Bed().CurrentPhase() != Phase::Home; ++frame) session->Run(1);
    session->Run(2);
    Keep(session->Capture(), "sleeping-woken");
    EXPECT_LT(glm::distance(session->Objects().camera->GetTransform().Position(), Focus().HomePosition()), 1e-4f);
}

}  // namespace
}  // namespace Tovrelune::RenderTests
