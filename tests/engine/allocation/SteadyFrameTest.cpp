// A steady frame allocates nothing: this executable counts every global allocation, builds a
// scene of 200 objects with 3 busy components each (a routine, an event, weak references
// included), and steps frames while counting.
#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

#include "support/CountingAllocator.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Builds a busy scene, lets it settle and then checks that 600 further frames make no allocation
// at all. In each object the Spinner turns, the Counter raises its event every Update, and the
// Follower listens to one, reads the other's heading and keeps a routine waiting. The counts at
// the end prove that this work really ran.
class Spinner : public Component {
public:
    void Update() override { GetTransform().Rotate({0.0f, 90.0f * Time::DeltaTime(), 0.0f}); }
};

class Counter : public Component {
public:
    // Others subscribe through this, while only the component can raise the private signal behind
    // it.
    Event<int> Counted{_counted};
    int count = 0;
    void Update() override { _counted.Raise(++count); }

private:
    Signal<int> _counted;
};

class Follower : public Component {
public:
    Ref<Counter> counter;
    Ref<Spinner> spinner;
    Subscription subscription;
    float heading = 0.0f;
    int heard = 0;

    void OnEnable() override {
        // Subscribes only if the reference is already set, so it has to be assigned before the
        // component is enabled.
        if (counter) subscription = counter->Counted.Subscribe([this](int value) { heard = value; });
        StartRoutine(Breathe(0.5));
    }
    void OnDisable() override { subscription.Reset(); }
    void LateUpdate() override {
        if (spinner) heading = spinner->GetTransform().EulerAngles().y;
    }
    Routine Breathe(double period) {
        // Never ends, so both kinds of wait keep being renewed during the measured frames.
        for (;;) {
            co_await WaitSeconds(period);
            co_await NextFrame();
        }
    }
};

}  // namespace

TEST(SteadyFrame, AllocatesNothing) {
    Application app;
    Scene& scene = app.GetScene();
    int animated = 0;
    const long beforeBuild = TestSupport::Allocations();
    Subscription animation = app.Phase(FramePhase::Animation).Subscribe([&] { ++animated; });
    for (int i = 0; i < 200; ++i) {
        GameObject& object = scene.CreateGameObject("creature " + std::to_string(i));
        Spinner& spinner = object.AddComponent<Spinner>();
        Counter& counter = object.AddComponent<Counter>();
        Follower& follower = object.AddComponent<Follower>();
        follower.counter = counter;
        follower.spinner = spinner;
    }
    // Two seconds of frames, so the half-second wait has been renewed several times before
    // counting begins.
    for (int i = 0; i < 120; ++i) app.Step(1.0 / 60.0);  // warm-up: starts, first routine waits
    // 200 objects with 3 components each give 600. Without this check a counter that saw nothing
    // would pass the test.
    ASSERT_GT(TestSupport::Allocations() - beforeBuild, 600) << "the counter sees the scene being built";

    const long before = TestSupport::Allocations();
    for (int i = 0; i < 600; ++i) app.Step(1.0 / 60.0);
    // Read before the checks, which may allocate themselves.
    const long during = TestSupport::Allocations() - before;

    EXPECT_EQ(during, 0) << "allocations over 600 steady frames";
    // 120 warm-up frames and 600 measured ones.
    EXPECT_EQ(animated, 720);
    EXPECT_EQ(scene.FindFirst<Follower>()->heard, 720);
}
