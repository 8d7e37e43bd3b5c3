// The trip to bed and back: the travel curve (across the floor first, onto the mattress over the
// end), its length both ways and when reversed, the moment to get up, the exact return spot, the
// egg and the missing bed, the camera following the travel, and the wandering held meanwhile.
#include "LivingCreatureFixture.h"

#include "gameplay/staging/CreatureBedRest.h"
#include "gameplay/staging/CreatureWander.h"
#include "gameplay/staging/SleepCameraFocus.h"

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

#include <gmock/gmock.h>

namespace StagingTests {
namespace {

using Phase = Tovrelune::Gameplay::CreatureBedRest::Phase;
using Tovrelune::Gameplay::CreatureBedRest;
using Tovrelune::Gameplay::CreatureWander;
using Tovrelune::Gameplay::SleepCameraFocus;

// Checks the trip to bed at two levels: the static functions PositionAt and FitInBed on plain
// numbers, then the components stepped together at 60 frames a second. The fixture puts the bed
// rest and the wandering on the creature and the focus on a camera, and the last two are given the
// bed rest to follow. A test switches the controller off, writes `asleep` itself, steps frames and
// reads the phase, the animator's flags and the transforms. For a trip to be seen, one frame must
// pass awake first, since a bed rest whose first frame finds a sleeper starts in bed.
TEST(BedRestCurve, CrossesTheFloorFirstAndClimbsOnlyOverTheLastPartOfTheTrip) {
    const glm::vec3 home{1.0f, 0.0f, 0.5f};
    const glm::vec3 lying{-1.0f, 0.55f, -1.0f};
    // The last argument, 0.7, is the share of the travel made on the floor: the height is still 0
    // at 0.7 itself and has left it by 0.85.
    for (const float travel : {0.0f, 0.3f, 0.7f}) {
        EXPECT_FLOAT_EQ(CreatureBedRest::PositionAt(travel, home, lying, 0.7f).y, 0.0f) << travel;
    }
    EXPECT_GT(CreatureBedRest::PositionAt(0.85f, home, lying, 0.7f).y, 0.0f);
    // Both ends are compared exactly, with no rounding allowed: the return to the very spot,
    // tested further down, depends on it.
    EXPECT_EQ(CreatureBedRest::PositionAt(1.0f, home, lying, 0.7f), lying);
    EXPECT_EQ(CreatureBedRest::PositionAt(0.0f, home, lying, 0.7f), home);
    const glm::vec3 halfway = CreatureBedRest::PositionAt(0.5f, home, lying, 0.7f);
    EXPECT_FLOAT_EQ(halfway.x, 0.0f) << "smoothstep is symmetric";
    EXPECT_LT(CreatureBedRest::PositionAt(0.1f, home, lying, 0.7f).x, 1.0f);
    // Smoothstep of 0.1 is 0.028, so x is 1 - 2 * 0.028 = 0.944. A straight line would give 0.8
    // and fail here.
    EXPECT_GT(CreatureBedRest::PositionAt(0.1f, home, lying, 0.7f).x, 0.9f) << "it eases out of its spot";
}

class BedRest : public LivingCreature {
protected:
    BedRest() : LivingCreature(1.25f) {
        Engine::GameObject& bed = app.GetScene().CreateGameObject("Bed");
        bed.GetTransform().SetPosition({-1.05f, 0.0f, -1.05f});
        slot = &app.GetScene().CreateGameObject("sleepSpot", &bed).GetTransform();
        slot->SetLocalPosition({-0.05f, 0.42f, 0.0f});
        slot->SetLocalRotation(Engine::Math::Euler(0.0f, 90.0f, 0.0f));
        // The start is off the origin and turned 30 degrees, while the slot is turned 90, so
        // neither a default pose nor a turn left undone can pass for the right one.
        root.GetTransform().SetPosition({0.6f, 0.0f, 0.4f});
        root.GetTransform().SetRotation(Engine::Math::Euler(0.0f, 30.0f, 0.0f));

        bedRest = &root.AddComponent<CreatureBedRest>();
        bedRest->creature = controller;
        bedRest->visualizer = *visualizer;
        bedRest->bedSlot = *slot;
        wander = &root.AddComponent<CreatureWander>();
        wander->creature = controller;
        wander->visualizer = *visualizer;
        // Through this link the wandering knows of the trip and holds its own walks until the
        // creature is home.
        wander->bedRest = *bedRest;

        Engine::GameObject& view = app.GetScene().CreateGameObject("Camera");
        view.GetTransform().SetPosition({0.0f, 1.2f, 5.3f});
        view.GetTransform().SetRotation(Engine::Math::Euler(9.0f, 180.0f, 0.0f));
        view.AddComponent<Engine::Camera>();
        focus = &view.AddComponent<SleepCameraFocus>();
        focus->bedRest = *bedRest;
        camera = &view.GetTransform();
    }

    // Steps frames of 1/60 s until the phase is `phase`; the seconds it took.
    double Until(Phase phase, double limit = 10.0) {
        double seconds = 0.0;
        // The limit counts simulated seconds. Without it a phase that never comes would loop for
        // ever; with it the check below fails. A phase already reached gives 0.
        while (bedRest->CurrentPhase() != phase && seconds < limit) {
            Step(1.0 / 60.0);
            seconds += 1.0 / 60.0;
        }
        EXPECT_EQ(bedRest->CurrentPhase(), phase);
        return seconds;
    }
    bool Flag(const char* name) const { return Animator().GetBool(name); }

    Engine::Transform* slot = nullptr;
    Engine::Transform* camera = nullptr;
    CreatureBedRest* bedRest = nullptr;
    CreatureWander* wander = nullptr;
    SleepCameraFocus* focus = nullptr;
};

// Rows one to three, traced: a model from -0.8 to 0.2 has its centre at -0.3, so it moves 0.3 to
// reach the bed's centre at 0. At scale 1.1 the centre is -0.33 and the length 1.1, exactly the
// room left (1.2 - 2 * 0.05), so it is not shrunk. A length of 1.4 exceeds that room and shrinks
// by 1.1 / 1.4 = 0.786, and the offset shrinks with it to 0.236.
TEST(BedRestFit, ASleeperLiesCentredBetweenTheBoardsAndIsMadeSmallerOnlyWhenLongerThanTheBed) {
    struct Case {
        const char* what;
        float low, high, scale;  // the sleeping model's reach along the bed, model units
        // Equal ends stand for a bed with no span, which leaves offset 0 and shrink 1 whatever the
        // model's length.
        float headEnd, footEnd;
        float offset, shrink;  // expected
    };
    // Clearance 0.05 at each end.
    const Case cases[] = {
        {"fits: centred", -0.8f, 0.2f, 1.0f, -0.6f, 0.6f, 0.3f, 1.0f},
        {"fits at its inherited size, centred by it", -0.8f, 0.2f, 1.1f, -0.6f, 0.6f, 0.33f, 1.0f},
        {"too long: just fits", -1.0f, 0.4f, 1.0f, -0.6f, 0.6f, 0.3f * 1.1f / 1.4f, 1.1f / 1.4f},
        {"no span: on the slot as it is", -0.8f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f},
        {"a model of no length", 0.1f, 0.1f, 1.0f, -0.6f, 0.6f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const CreatureBedRest::BedFit fit =
            CreatureBedRest::FitInBed(c.low, c.high, c.scale, c.headEnd, c.footEnd, 0.05f);
        EXPECT_NEAR(fit.offset, c.offset, 1e-5f) << c.what;
        EXPECT_NEAR(fit.shrink, c.shrink, 1e-5f) << c.what;
    }
}

TEST_F(BedRest, RunsToBedLiesDownWithTheCameraFollowingAndComesBackToTheVerySpot) {
    auto& state = Awake();
    controller.SetEnabled(false);  // asleep and awake as the test says, whatever the hour
    // This frame, spent awake, settles the creature at home. If it were asleep from the start it
    // would be put in bed with no trip to measure.
    Step(1.0 / 60.0);
    const glm::vec3 home = root.GetTransform().Position();
    const glm::quat homeTurn = root.GetTransform().Rotation();
    const glm::vec3 cameraHome = camera->Position();

    state.asleep = true;
    Step(1.0 / 60.0);
    EXPECT_EQ(bedRest->CurrentPhase(), Phase::GoingToBed);
    EXPECT_FALSE(bedRest->AtHome());
    EXPECT_TRUE(Flag("Moving") && Flag("Running") && !Flag("Asleep")) << "the trip is a run";
    // The added frame is the one stepped above, which already began the trip. The tolerance of
    // 0.04 s is a little over two frames.
    const double trip = Until(Phase::InBed) + 1.0 / 60.0;
    EXPECT_NEAR(trip, 1.4, 0.04);
    EXPECT_TRUE(Flag("Asleep") && !Flag("Moving") && !Flag("Running"));
    // The slot is at (-1.1, 0.42, -1.05) in the world, the bed's position plus the local one. The
    // lift is 0.132 times the 1.25 given to the fixture's base, or 0.165, so the creature lies at
    // y = 0.585.
    const glm::vec3 lying = slot->Position() + glm::vec3(0.0f, 0.132f * 1.25f, 0.0f);
    EXPECT_NEAR(glm::distance(root.GetTransform().Position(), lying), 0.0f, 1e-5f);
    EXPECT_LT(Engine::Math::Angle(root.GetTransform().Rotation(), slot->Rotation()), 0.01f) << "in the bed's pose";
    // At travel 1 the camera has its whole shift and its whole turn of 4 degrees, both measured
    // from its own resting pose, which it must regain at travel 0.
    EXPECT_NEAR(glm::distance(camera->Position(), cameraHome + glm::vec3(-0.55f, -0.05f, 0.55f)), 0.0f, 1e-5f);
    EXPECT_NEAR(Engine::Math::Angle(camera->Rotation(), focus->HomeRotation()), 4.0f, 0.01f);

    // The eyes close with the sleep pose (the sleep clip holds them shut).
    for (int i = 0; i < 60; ++i) Step(1.0 / 60.0);
    EXPECT_EQ(Animator().CurrentStateName(), Tovrelune::Gameplay::CreatureAnimation::SleepState);
    EXPECT_LT(visualizer->CurrentModel()->FindDescendant("eyeL")->GetTransform().LocalScale().y, 0.2f);

    // Woken: it lies a moment longer, then runs home.
    state.asleep = false;
    Step(1.0 / 60.0);
    EXPECT_EQ(bedRest->CurrentPhase(), Phase::StandingUp);
    EXPECT_FALSE(Flag("Asleep"));
    // The creature stays in StandingUp for 0.6 s before it moves; as above, the frame that entered
    // the phase is added.
    EXPECT_NEAR(Until(Phase::GoingHome) + 1.0 / 60.0, 0.6, 0.04);
    EXPECT_TRUE(Flag("Moving"));
    Until(Phase::Home);
    // Compared exactly, unlike the turn below, which is allowed a small angle.
    EXPECT_EQ(root.GetTransform().Position(), home) << "the exact spot it left";
    EXPECT_LT(Engine::Math::Angle(root.GetTransform().Rotation(), homeTurn), 1e-3f);
    EXPECT_FALSE(Flag("Moving"));
    EXPECT_NEAR(glm::distance(camera->Position(), cameraHome), 0.0f, 1e-5f) << "the camera is home at travel 0";
    EXPECT_LT(Engine::Math::Angle(camera->Rotation(), focus->HomeRotation()), 1e-3f);
}

TEST_F(BedRest, ATripReversedHalfWayTakesAsLongBackAndHoldsTheWandering) {
    auto& state = Awake();
    controller.SetEnabled(false);
    Step(1.0 / 60.0);
    state.asleep = true;
    for (int i = 0; i < 42; ++i) Step(1.0 / 60.0);  // 0.7 s: half-way
    // Travel grows evenly with time: 0.7 s of a 1.4 s trip is 0.5, and the easing is applied only
    // when the position is worked out.
    EXPECT_NEAR(bedRest->Travel(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(root.GetTransform().Position().y, 0.0f) << "still on the floor";
    state.asleep = false;
    const double back = Until(Phase::Home);
    // The way back lasts as long as the way out did, 0.7 s. A creature that never lay down has no
    // StandingUp to go through, which would make it 1.3 s.
    EXPECT_NEAR(back, 0.7, 0.04);
    // One frame is taken off to allow for the rest being counted from the frame before the one the
    // clock is read in.
    EXPECT_GE(wander->NextDeparture(), Engine::Time::GameTime() - 1.0 / 60.0 + wander->minRestSeconds)
        << "a full rest starts once home";
    EXPECT_FALSE(wander->IsWalking());
}

TEST_F(BedRest, AnEggNeverGoesToBedAndWithoutABedTheCreatureSleepsWhereItStands) {
    auto& state = Awake();
    controller.SetEnabled(false);
    state.stage = EvolutionStage::Egg;
    state.asleep = true;
    for (int i = 0; i < 30; ++i) Step(1.0 / 60.0);
    // Half a second has passed; a trip would have left home on its first frame, as the run to bed
    // above shows.
    EXPECT_TRUE(bedRest->AtHome());

    state.stage = EvolutionStage::Baby;
    // The creature is now a baby and still asleep, so the missing slot alone keeps it where it is.
    bedRest->bedSlot.Reset();
    const glm::vec3 where = root.GetTransform().Position();
    for (int i = 0; i < 30; ++i) Step(1.0 / 60.0);
    EXPECT_TRUE(bedRest->AtHome());
    EXPECT_EQ(root.GetTransform().Position(), where);
    // With no travel the camera must not have moved either, again to the exact value.
    EXPECT_EQ(camera->Position(), focus->HomePosition());
}

TEST_F(BedRest, ACreatureLoadedAsleepStartsInBed) {
    auto& state = Hatched();
    state.asleep = true;
    visualizer->Refresh();
    controller.SetEnabled(false);
    // A fresh bed rest, as at a scene start.
    auto& fresh = app.GetScene().CreateGameObject("Sleeper").AddComponent<CreatureBedRest>();
    // The new bed rest sits on an object of its own but shares the fixture's creature, visualizer
    // and slot, so the animator read below is the same one.
    fresh.creature = controller;
    fresh.visualizer = *visualizer;
    fresh.bedSlot = *slot;
    // The first frame of the new bed rest. Had it run a trip, its travel would be about 0.012
    // after one frame (1/60 of a second out of 1.4) and not 1.
    Step(1.0 / 60.0);
    EXPECT_EQ(fresh.CurrentPhase(), Phase::InBed);
    EXPECT_FLOAT_EQ(fresh.Travel(), 1.0f);
    EXPECT_TRUE(Flag("Asleep"));
}

}  // namespace
}  // namespace StagingTests
