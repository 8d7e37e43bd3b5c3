// The standing creature's life: how often and how big its idle breaks are by its strength, the idle
// pace by energy, the gait matched to the ground speed so the feet do not slide, and the body's
// breathing, punch and tickle laid over the animation.
#include "LivingCreatureFixture.h"

#include "gameplay/staging/CreatureBodyMotion.h"
#include "gameplay/staging/CreatureIdleLife.h"
#include "gameplay/staging/CreatureWander.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>

namespace StagingTests {
namespace {

using Tovrelune::Gameplay::CreatureBodyMotion;
using Tovrelune::Gameplay::CreatureIdleLife;
using Tovrelune::Gameplay::CreatureWander;

// Both staging components sit on the creature's root and share one visualizer and one controller.
// The constructor only wires them: the model is built by Awake(), so a test calls that before it
// reads the animator or the model's transform.
class IdleLife : public LivingCreature {
protected:
    explicit IdleLife(float scale = 1.0f) : LivingCreature(scale) {
        idle = &root.AddComponent<CreatureIdleLife>();
        idle->visualizer = *visualizer;
        idle->creature = controller;
        body = &root.AddComponent<CreatureBodyMotion>();
        body->visualizer = *visualizer;
        body->creature = controller;
    }
    CreatureIdleLife* idle = nullptr;
    CreatureBodyMotion* body = nullptr;
};

TEST_F(IdleLife, BreaksComeLessOftenAndOnlyShortWhenTheCreatureIsWeak) {
    auto& state = Awake();
    // Bounds of the drawn interval in seconds, and the share of draws that come out as a long
    // break.
    struct Case {
        float energy;
        float health;
        float shortest;
        float longest;
        float longShare;
    };
    // Each weak row lowers a single gauge, so low energy alone and low health alone must both
    // stretch the interval by 1.7 (8 to 13.6, 20 to 34) and rule out long breaks.
    const std::array<Case, 3> cases{
        {{100, 100, 8.0f, 20.0f, 0.35f}, {20, 100, 13.6f, 34.0f, 0.0f}, {100, 30, 13.6f, 34.0f, 0.0f}}};
    for (const Case& c : cases) {
        state.Set(StatId::Energy, c.energy);
        state.Set(StatId::Health, c.health);
        float shortest = 1e9f, longest = 0.0f;
        int longs = 0;
        constexpr int Draws = 4000;
        for (int i = 0; i < Draws; ++i) {
            const float interval = idle->DrawBreakInterval();
            shortest = std::min(shortest, interval);
            longest = std::max(longest, interval);
            // The kind is summed as a number, so a short break has to count 0 and a long one 1 for
            // longs / Draws to be a share.
            longs += idle->DrawBreakKind();
        }
        EXPECT_GE(shortest, c.shortest - 1e-4f) << "energy " << c.energy << " health " << c.health;
        // The extremes must be nearly reached as well as respected. If the draws spread evenly,
        // 4000 over the 12 s between 8 and 20 put about 67 in the first 0.2 s, so a range that is
        // too narrow shows up.
        EXPECT_LT(shortest, c.shortest + 0.2f) << "energy " << c.energy;
        EXPECT_LE(longest, c.longest + 1e-4f) << "energy " << c.energy;
        EXPECT_GT(longest, c.longest - 0.3f) << "energy " << c.energy;
        EXPECT_NEAR(static_cast<float>(longs) / Draws, c.longShare, 0.03f) << "energy " << c.energy;
    }
}

TEST_F(IdleLife, AStandingCreatureTakesItsBreaksAndIdlesAtThePaceOfItsEnergy) {
    auto& state = Awake();
    state.Set(StatId::Energy, 0.0f);
    controller.SetEnabled(false);  // the gauges stay as set
    Step(1.0 / 60.0);
    EXPECT_NEAR(Animator().Speed(), idle->tiredSpeed, 1e-5f);
    state.Set(StatId::Energy, state.FullFor(StatId::Energy));
    bool gestured = false;
    // 2700 frames are 45 s, more than twice the longest interval of 20 s. The loop stops on the
    // first break, while its state is still the current one.
    for (int frame = 0; frame < 60 * 45 && !gestured; ++frame) {
        Step(1.0 / 60.0);
        const std::string& playing = Animator().CurrentStateName();
        gestured = playing == Tovrelune::Gameplay::CreatureAnimation::BreakShortState ||
                   playing == Tovrelune::Gameplay::CreatureAnimation::BreakLongState;
    }
    EXPECT_TRUE(gestured) << "a break within the longest interval";
    EXPECT_NEAR(Animator().Speed(), idle->livelySpeed, 1e-5f);
}

class ABigCreatureWalking : public IdleLife {
protected:
    ABigCreatureWalking() : IdleLife(1.2f) {}
};

TEST_F(ABigCreatureWalking, MatchesItsStrideToTheGroundSpeedFromAFloorOfHalfPace) {
    Awake();
    controller.SetEnabled(false);
    auto& wander = root.AddComponent<CreatureWander>();
    wander.creature = controller;
    wander.visualizer = *visualizer;
    // With almost no extent around x = 3, the destination is about 3 units away. At 0.42 units/s
    // the 90 frames below cover only some 0.63 units, so the creature cannot arrive during the
    // loop.
    wander.areaCenter = {3.0f, 0.0f};  // far along x: a long straight walk
    wander.areaSize = {0.1f, 0.0f};
    Step(1.0 / 60.0);

    // From rest the first frame's speed is nothing: the factor heads for the floor, never 0.
    EXPECT_NEAR(idle->UpdateStrideFactor(0.0f, 1.0f, false), 0.5f, 1e-3f);
    // Uncapped, 50 / (1.2 * 0.558) would be about 75.
    EXPECT_NEAR(idle->UpdateStrideFactor(50.0f, 1.0f, true), 3.0f, 1e-3f) << "a run is capped at 3x";
    // The factor carries over between calls. The result is dropped here because the call serves to
    // bring it down from 3, so that the walk starts from the floor.
    idle->UpdateStrideFactor(0.0f, 10.0f, false);

    ASSERT_TRUE(wander.Depart());
    for (int frame = 0; frame < 90; ++frame) {
        Step(1.0 / 60.0);
        ASSERT_TRUE(wander.IsWalking());
        EXPECT_GE(Animator().Speed(), 0.5f - 1e-5f);
    }
    // The expected factor is about 0.627, clear of the 0.5 floor, so this measures the ratio of
    // ground speed to scaled stride and not the clamp.
    EXPECT_NEAR(Animator().Speed(), 0.42f / (1.2f * 0.558f), 0.01f) << "0.42 units/s at scale 1.2";
    EXPECT_EQ(Animator().CurrentStateName(), Tovrelune::Gameplay::CreatureAnimation::WalkState);
}

TEST_F(IdleLife, TheBodyBreathesByEnergyAndItsPunchAndTickleFadeOnTime) {
    // No state yet: energy counts as full, one breath every 2.8 s.
    for (const double t : {3.0, 11.7, 40.25}) EXPECT_NEAR(body->Stretch(t), body->Stretch(t + 2.8), 1e-4f);
    // Comparing a moment with the same moment one period later checks the rhythm without knowing
    // the amplitude.
    for (const double t : {3.0, 11.7}) EXPECT_NEAR(body->Yaw(t), body->Yaw(t + 6.4), 1e-3f);
    auto& state = Awake();
    state.Set(StatId::Energy, 0.0f);
    for (const double t : {3.0, 11.7})
        EXPECT_NEAR(body->Stretch(t), body->Stretch(t + 4.6), 1e-4f) << "exhausted: slow";

    Step(1.0 / 60.0);
    const double start = Engine::Time::GameTime();
    // Stretch takes the time as an argument, so a future instant can be sampled without stepping.
    // Taken before Punch(), halfway through its 0.35 s, this value holds breathing alone, and
    // subtracting it leaves just the swell.
    const float calm = body->Stretch(start + 0.175);
    body->Punch();
    EXPECT_NEAR(body->Stretch(start + 0.175) - calm, 0.12f, 1e-4f) << "the peak of the swell";
    EXPECT_NEAR(body->Stretch(start + 0.36), body->Stretch(start + 0.36 + 4.6), 1e-5f) << "nothing once 0.35 s passed";
    const float still = body->Yaw(start + 1.41);
    body->Tickle();
    EXPECT_FLOAT_EQ(body->Yaw(start + 1.41), still) << "faded after 1.4 s";
    // The calm sway repeats after 6.4 s and the tremble is gone by then, so the difference is the
    // tremble alone.
    EXPECT_GT(std::abs(body->Yaw(start + 1.0 / 44.0) - body->Yaw(start + 1.0 / 44.0 + 6.4)), 3.0f)
        << "trembling at first";

    // The frame writes it on the model, over what building and animation gave.
    Step(0.1);
    const glm::vec3 scale = visualizer->CurrentModel()->GetTransform().LocalScale();
    // The game time has not moved since the step, so this is the stretch the frame wrote. Height
    // grows by a while width shrinks by 0.6 of it: a = 0.1 would give 1.1 and 0.94 times the
    // model's scale.
    const float a = body->Stretch(Engine::Time::GameTime());
    EXPECT_NEAR(scale.y, visualizer->CurrentScale() * (1.0f + a), 1e-5f);
    EXPECT_NEAR(scale.x, visualizer->CurrentScale() * (1.0f - 0.6f * a), 1e-5f);
    EXPECT_GT(a, 0.018f) << "mid-punch";
    EXPECT_TRUE(body->IsPunching());
}

}  // namespace
}  // namespace StagingTests
