// Routines: their waits on game and real time, nesting, and how they stop.
#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Counts how many of its kind are alive: a stand-in for a resource held in a routine's local.
struct Held {
    // Only this constructor raises the count, so keep instances as plain locals and do not copy
    // them.
    explicit Held(int& alive) : _alive(&alive) { ++*_alive; }
    ~Held() { --*_alive; }
    int* _alive;
};

// Each routine writes to steps as it goes, so the list shows the order in which routines and
// Update ran. Those that wait on time or on a handle add the frame number at which they resumed.
class Walker : public Component {
public:
    std::vector<std::string> steps;
    int ownHeld = 0;
    int* held = &ownHeld;  // outside the component, so it can be read after the component is gone
    bool condition = false;

    void Update() override { steps.push_back("update"); }

    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Recorded before the wait, so "frame 0" appears during StartRoutine itself.
            steps.push_back("frame " + std::to_string(i));
            co_await NextFrame();
        }
        steps.push_back("frames done");
    }
    Routine GameWait(double seconds) {
        co_await WaitSeconds(seconds);
        steps.push_back("game " + std::to_string(Time::FrameCount()));
    }
    Routine RealWait(double seconds) {
        co_await WaitRealSeconds(seconds);
        steps.push_back("real " + std::to_string(Time::FrameCount()));
    }
    Routine Until() {
        // The condition is read through this at each check, so a test can change it while the
        // routine waits.
        co_await WaitUntil([this] { return condition; });
        steps.push_back("condition met");
    }
    // The name is taken by value: the coroutine keeps its own copy, still valid after the wait,
    // when a caller's temporary would be gone.
    Routine Inner(std::string name) {
        steps.push_back(name + " in");
        co_await NextFrame();
        steps.push_back(name + " out");
    }
    Routine Outer() {
        steps.push_back("outer in");
        co_await Inner("inner");
        steps.push_back("outer out");
    }
    Routine Holding() {
        // Lives in the coroutine's own state, so the count drops only when the routine ends or is
        // destroyed.
        Held holding(*held);
        // Two places to be stopped: inside the nested routine before any step, or in the long wait
        // after one step.
        co_await Inner("held");
        co_await WaitSeconds(1000.0);
    }
    Routine AwaitOther(RoutineHandle other) {
        co_await other;
        steps.push_back("other ended " + std::to_string(Time::FrameCount()));
    }
    Routine Throwing() {
        // Waiting first makes the exception arise during a frame, not inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("panne");
    }
    Routine InnerThrowing() {
        co_await NextFrame();
        throw std::runtime_error("panne interne");
    }
    Routine Catching() {
        try {
            co_await InnerThrowing();
        } catch (const std::exception& error) {
            steps.push_back(std::string("caught ") + error.what());
        }
    }
    Routine DisablesItself() {
        Held holding(*held);
        co_await NextFrame();
        // Called from inside the running routine, whose state must survive until the next wait
        // because the following lines still use it.
        SetEnabled(false);
        steps.push_back("still running until the next wait");
        co_await NextFrame();
        steps.push_back("never");
    }
};

struct Routines : ::testing::Test {
    // Declared before app, so it is destroyed after it: routines still alive when the application
    // goes can lower the count safely.
    int heldAlive = 0;
    Application app;
    Walker& walker = app.GetScene().CreateGameObject("walker").AddComponent<Walker>();

    void SetUp() override {
        walker.held = &heldAlive;
        // Brings the frame count to 1, where the numbers expected by the tests begin. The "update"
        // it records is cleared afterwards.
        app.Step(0.0);
        walker.steps.clear();
    }
};

}  // namespace

TEST_F(Routines, StartRunsToTheFirstWaitAndResumesAfterUpdateOfTheNextFrame) {
    walker.StartRoutine(walker.Frames(2));
    EXPECT_THAT(walker.steps, ElementsAre("frame 0"));
    app.Step(0.1);
    app.Step(0.1);
    app.Step(0.1);
    // The third step adds only "update", as the routine ended in the second.
    EXPECT_THAT(walker.steps, ElementsAre("frame 0", "update", "frame 1", "update", "frames done", "update"));
}

TEST_F(Routines, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    const struct {
        float scale;
        // At half scale a frame adds 0.05 s of game time, so the game wait needs 20 frames after
        // frame 1 and ends on frame 21. At scale 0 it never ends.
        std::vector<std::string> expected;
    } cases[] = {
        {1.0f, {"game 11", "real 11"}},  // frames of 0.1 s: one second after frame 1 is frame 11
        {0.5f, {"real 11", "game 21"}},
        {0.0f, {"real 11"}},
    };
    for (const auto& c : cases) {
        Application local;
        Walker& w = local.GetScene().CreateGameObject("w").AddComponent<Walker>();
        local.Step(0.1);
        Time::SetTimeScale(c.scale);
        w.steps.clear();
        // Just under a second, so that rounding in the summed steps cannot move the end: nine
        // steps give 0.9, ten give 1.0, and the wait ends on the tenth.
        w.StartRoutine(w.GameWait(0.99));
        w.StartRoutine(w.RealWait(0.99));
        for (int i = 0; i < 40; ++i) local.Step(0.1);
        std::vector<std::string> waits;
        for (const auto& step : w.steps)
            if (step != "update") waits.push_back(step);
        EXPECT_EQ(waits, c.expected) << "time scale " << c.scale;
    }
}

TEST_F(Routines, RealTimeWaitsAlsoCountTimeSpentPaused) {
    walker.StartRoutine(walker.RealWait(5.0));
    app.Pause();
    // Paused, this step runs no Update and counts no frame, yet its 10 real seconds cover the 5
    // awaited. The routine therefore resumes on frame 2, after a step of only 0.01 s.
    app.Step(10.0);
    app.Resume();
    app.Step(0.01);
    EXPECT_THAT(walker.steps, ElementsAre("update", "real 2"));
}

TEST_F(Routines, WaitUntilChecksFromTheNextFrame) {
    walker.condition = true;
    walker.StartRoutine(walker.Until());
    // The condition already holds, but it is not checked at the start.
    EXPECT_TRUE(walker.steps.empty());
    app.Step(0.1);
    EXPECT_THAT(walker.steps, ElementsAre("update", "condition met"));
}

TEST_F(Routines, NestedRoutineRunsInlineAndTheOuterContinuesWhenItEnds) {
    walker.StartRoutine(walker.Outer());
    EXPECT_THAT(walker.steps, ElementsAre("outer in", "inner in"));
    app.Step(0.1);
    EXPECT_THAT(walker.steps, ElementsAre("outer in", "inner in", "update", "inner out", "outer out"));
}

TEST_F(Routines, AwaitingAHandleWaitsForThatRoutineToEnd) {
    RoutineHandle frames = walker.StartRoutine(walker.Frames(3));
    walker.StartRoutine(walker.AwaitOther(frames));
    // A handle that refers to no routine counts as ended: awaiting it goes straight on, still on
    // frame 1.
    RoutineHandle finished;
    walker.StartRoutine(walker.AwaitOther(finished));
    EXPECT_THAT(walker.steps, ElementsAre("frame 0", "other ended 1"));
    // Frames(3) waits on frames 1, 2 and 3 and ends on frame 4; the routine awaiting it continues
    // in that same frame.
    for (int i = 0; i < 4; ++i) app.Step(0.1);
    EXPECT_FALSE(frames.IsRunning());
    EXPECT_THAT(walker.steps, ::testing::Contains("other ended 4"));
}

TEST_F(Routines, StoppingByHandleDestroysTheRoutineAndItsLocals) {
    RoutineHandle handle = walker.StartRoutine(walker.Holding());
    app.Step(0.1);
    EXPECT_EQ(heldAlive, 1);
    EXPECT_TRUE(handle.IsRunning());
    walker.StopRoutine(handle);
    EXPECT_EQ(heldAlive, 0);
    EXPECT_FALSE(handle.IsRunning());
    // Stepping once more checks that nothing tries to resume the destroyed routine.
    app.Step(0.1);
}

TEST_F(Routines, DisablingOrDestroyingTheComponentStopsItsRoutines) {
    RoutineHandle nested = walker.StartRoutine(walker.Holding());
    // No step yet, so the routine is stopped while its nested one waits; the outer local must be
    // released too.
    EXPECT_EQ(heldAlive, 1);
    walker.SetEnabled(false);
    EXPECT_EQ(heldAlive, 0);
    EXPECT_FALSE(nested.IsRunning());
    EXPECT_FALSE(walker.StartRoutine(walker.Frames(1)).IsRunning()) << "a disabled component starts nothing";

    walker.SetEnabled(true);
    RoutineHandle again = walker.StartRoutine(walker.Holding());
    walker.GetGameObject().SetActive(false);
    EXPECT_FALSE(again.IsRunning());

    walker.GetGameObject().SetActive(true);
    RoutineHandle last = walker.StartRoutine(walker.Holding());
    walker.GetGameObject().Destroy();
    EXPECT_TRUE(last.IsRunning()) << "destruction waits for the end of the frame";
    // The component is gone after this step, so only the handle and the fixture's own counter are
    // read from here on.
    app.Step(0.1);
    EXPECT_FALSE(last.IsRunning());
    EXPECT_EQ(heldAlive, 0);
}

TEST_F(Routines, ARoutineDisablingItsOwnComponentStopsAtItsNextWait) {
    walker.StartRoutine(walker.DisablesItself());
    app.Step(0.1);
    // The local is already released in the step that reached the second wait.
    EXPECT_EQ(heldAlive, 0);
    app.Step(0.1);
    // The second step adds nothing: a disabled component gets no Update either.
    EXPECT_THAT(walker.steps, ElementsAre("update", "still running until the next wait"));
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithALogAndANestedOneCanBeCaught) {
    LogCapture log(false);
    RoutineHandle failing = walker.StartRoutine(walker.Throwing());
    walker.StartRoutine(walker.Catching());
    // The failing routine was started first; its exception must not keep the other from resuming.
    app.Step(0.1);
    app.Step(0.1);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine de \"walker\" : panne")) << log.Dump();
    EXPECT_THAT(walker.steps, ::testing::Contains("caught panne interne"));
}
