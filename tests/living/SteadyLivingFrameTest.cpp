// The living creature's frames touch no heap once it has lived a little: strolling, stopping,
// idle breaks, breathing, the trip to bed with the camera following and back. Every global
// allocation in this test binary is counted.
#include "LivingScene.h"

#include "gameplay/staging/CreatureWander.h"

#include "support/CountingAllocator.h"

#include <gtest/gtest.h>

namespace {

TEST(SteadyLivingFrame, AllocatesNothingWhileTheCreatureStrollsBreathesAndGoesToBed) {
    const Tovrelune::App::GameAssets assets = Tovrelune::App::GameAssets::Load();
    LivingTests::LivingScene living(assets);
    // A first life: every path has run once (animation states entered, parameters looked up).
    for (int frame = 0; frame < 60 * 20; ++frame) {
        living.Keep(frame >= 60 * 12 && frame < 60 * 16);
        living.app.Step(1.0 / 60.0);
    }
    ASSERT_TRUE(living.creature.bedRest->AtHome());

    int walks = 0;
    bool wasWalking = false;
    bool wentToBed = false;
    const long before = TestSupport::Allocations();
    for (int frame = 0; frame < 60 * 20; ++frame) {
        living.Keep(frame >= 60 * 12 && frame < 60 * 16);
        living.app.Step(1.0 / 60.0);
        const bool walking = living.creature.wander->IsWalking();
        walks += walking && !wasWalking ? 1 : 0;
        wasWalking = walking;
        wentToBed = wentToBed || living.creature.bedRest->Travel() >= 1.0f;
    }
    EXPECT_EQ(TestSupport::Allocations() - before, 0);
    EXPECT_GT(walks, 2) << "it strolled meanwhile";
    EXPECT_TRUE(wentToBed);
    EXPECT_TRUE(living.creature.bedRest->AtHome()) << "and came back";
}

}  // namespace
