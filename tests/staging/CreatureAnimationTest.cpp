// The creature animator: parameters choose the clip, gestures play once, the feet walk at the
// ground speed the game counts on, and the animation step sits between Update and LateUpdate.
#include "engine/animation/Animator.h"
#include "gameplay/staging/CreatureAnimation.h"
#include "engine/core/Application.h"
#include "engine/models/ModelTemplate.h"
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using namespace Engine;
namespace Creature = Tovrelune::Gameplay::CreatureAnimation;

constexpr double Frame = 1.0 / 60.0;

std::shared_ptr<ModelTemplate> CreatureModel() {
    static const auto model = [] {
        std::string error;
        const auto path =
            std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets" / "models" / "feu_baby.json";
        auto loaded = ModelTemplate::LoadFile(path.string(), error);
        if (!loaded) throw std::runtime_error(error);
        return loaded;
    }();
    return model;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = &CreatureModel()->Instantiate(app.GetScene());
        animator = &model->AddComponent<Animator>();
        animator->SetController(Creature::Controller());
        app.Step(Frame);
    }

    GameObject& Node(const char* name) { return *model->FindDescendant(name); }

    void Set(bool moving, bool running, bool asleep) {
        animator->SetBool(Creature::Moving, moving);
        animator->SetBool(Creature::Running, running);
        animator->SetBool(Creature::Asleep, asleep);
        app.Step(Frame);
    }

    Application app;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, MovingRunningAndAsleepChooseTheClip) {
    struct Case {
        bool moving, running, asleep;
        const char* state;
    };
    const Case cases[] = {
        {false, false, false, Creature::IdleState}, {true, false, false, Creature::WalkState},
        {true, true, false, Creature::RunState},    {true, false, false, Creature::WalkState},
        {false, false, false, Creature::IdleState}, {false, false, true, Creature::SleepState},
        {true, true, true, Creature::SleepState},   {true, true, false, Creature::RunState},
        {false, true, false, Creature::IdleState},
    };
    for (const Case& c : cases) {
        Set(c.moving, c.running, c.asleep);
        EXPECT_EQ(animator->CurrentStateName(), c.state) << c.moving << c.running << c.asleep;
        EXPECT_EQ(animator->CurrentClipName(), c.state);  // each state plays the clip of its name
    }
    // Lying asleep closes the eyes.
    Set(false, false, true);
    app.StepFor(1.0, Frame);
    EXPECT_LT(Node("eyeL").GetTransform().LocalScale().y, 0.2f);
}

TEST_F(AnimatorTest, BreakPlaysTheGestureOfItsKindOnceThenIdles) {
    animator->SetInteger(Creature::BreakKind, 0);
    animator->SetTrigger(Creature::Break);
    app.Step(Frame);
    EXPECT_EQ(animator->CurrentStateName(), Creature::BreakShortState);
    app.StepFor(0.9, Frame);  // the short gesture lasts 0.8 s
    EXPECT_EQ(animator->CurrentStateName(), Creature::IdleState);
    app.StepFor(1.0, Frame);  // the trigger was used up
    EXPECT_EQ(animator->CurrentStateName(), Creature::IdleState);

    animator->SetInteger(Creature::BreakKind, 1);
    animator->SetTrigger(Creature::Break);
    app.Step(Frame);
    EXPECT_EQ(animator->CurrentStateName(), Creature::BreakLongState);
    app.StepFor(1.0, Frame);
    EXPECT_EQ(animator->CurrentStateName(), Creature::BreakLongState);  // 2.2 s long
    // Starting to walk cuts the gesture short.
    Set(true, false, false);
    EXPECT_EQ(animator->CurrentStateName(), Creature::WalkState);
}

TEST_F(AnimatorTest, FeetShowTheKnownGroundSpeedAtScaleOne) {
    struct Case {
        bool running;
        float cycle;
        float groundSpeed;
    };
    for (const Case c : {Case{false, Creature::WalkCycleSeconds, Creature::WalkGroundSpeed},
                         Case{true, Creature::RunCycleSeconds, Creature::RunGroundSpeed}}) {
        Set(true, c.running, false);
        app.StepFor(0.5, Frame);  // past the cross-fade
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 240; ++i) {
            animator->Evaluate(c.cycle / 240.0f);
            const float z = Node("footL").GetTransform().LocalPosition().z;
            lowest = std::min(lowest, z);
            highest = std::max(highest, z);
        }
        // The foot on the ground slides its whole stride back in half a cycle.
        EXPECT_NEAR((highest - lowest) / (c.cycle / 2.0f), c.groundSpeed, 0.002f) << c.running;
    }
}

TEST_F(AnimatorTest, SpeedScalesClipTimeAndZeroFreezesIt) {
    Set(true, false, false);
    const float before = animator->CurrentStateTime();
    animator->SetSpeed(2.0f);
    app.StepFor(0.5, 0.05);
    EXPECT_NEAR(animator->CurrentStateTime() - before, 1.0f, 1e-3f);
    animator->SetSpeed(0.0f);
    const glm::vec3 frozen = Node("footL").GetTransform().LocalPosition();
    app.StepFor(0.5, 0.05);
    EXPECT_EQ(Node("footL").GetTransform().LocalPosition(), frozen);
}

// Records what LateUpdate sees and overrides the model's top node the way the body motion does.
class LateOverride : public Component {
public:
    GameObject* eye = nullptr;
    glm::vec3 seenEyeScale{0.0f};
    void Update() override { eye->GetTransform().SetLocalScale(glm::vec3(5.0f)); }
    void LateUpdate() override {
        seenEyeScale = eye->GetTransform().LocalScale();
        GetTransform().SetLocalScale(glm::vec3(1.2f, 0.8f, 1.2f));
    }
};

TEST_F(AnimatorTest, AnimationRunsAfterUpdateAndBeforeLateUpdateAndNeverMovesItsOwnObject) {
    auto& late = model->AddComponent<LateOverride>();
    late.eye = &Node("eyeL");
    model->GetTransform().SetLocalPosition({1.0f, 0.0f, 2.0f});
    Set(true, true, false);
    app.StepFor(1.0, Frame);
    EXPECT_LT(late.seenEyeScale.x, 2.0f);  // the clip had already replaced what Update wrote
    EXPECT_EQ(model->GetTransform().LocalScale(), glm::vec3(1.2f, 0.8f, 1.2f));
    EXPECT_EQ(model->GetTransform().LocalPosition(), glm::vec3(1.0f, 0.0f, 2.0f));  // root motion off
}

TEST_F(AnimatorTest, UnknownParametersAndMissingPartsAreHarmless) {
    LogCapture log(false);
    animator->SetBool("Dancing", true);
    animator->SetBool("Dancing", false);
    animator->SetFloat(Creature::Moving, 1.0f);  // a bool, not a float
    EXPECT_EQ(log.CountContaining("Dancing"), 1u);
    EXPECT_EQ(log.CountContaining("Moving"), 1u);
    EXPECT_FALSE(animator->GetBool(Creature::Moving));

    // A rig without feet or arms (an egg) still plays its clips on what it has.
    GameObject& egg = app.GetScene().CreateGameObject("Egg");
    GameObject& root = app.GetScene().CreateGameObject("root", &egg);
    app.GetScene().CreateGameObject("body", &root);
    auto& eggAnimator = egg.AddComponent<Animator>();
    eggAnimator.SetController(Creature::Controller());
    eggAnimator.SetBool(Creature::Moving, true);
    app.StepFor(0.5, Frame);
    EXPECT_EQ(eggAnimator.CurrentStateName(), Creature::WalkState);
    // Without a controller nothing is animated and nothing complains.
    eggAnimator.SetController(nullptr);
    app.Step(Frame);
    EXPECT_EQ(eggAnimator.CurrentStateName(), "");
}

}  // namespace
