// The order of the components' life-cycle callbacks, as the game's components rely on it.
#include "Journal.h"

#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/routines/Waits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct LifeCycle : ::testing::Test {
    Journal journal;  // before the application, which writes to it while tearing down
    Application app;
    // The scene load test goes on using this reference after LoadScene, so the application has to
    // keep the same Scene object.
    Scene& scene = app.GetScene();

    Recorder& Add(GameObject& object, const std::string& label) {
        return object.AddComponent<Recorder>(journal, label);
    }
};

}  // namespace

TEST_F(LifeCycle, AssembledSceneWakesObjectByObjectThenStartsBeforeTheFirstUpdate) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root);
    // Adding a, c, then b tells two orders apart. Waking goes object by object, so both of the
    // root's components come before the child's: a, b, c. Start and the updates follow the order
    // in which the components were created: a, c, b.
    Add(root, "a");
    Add(child, "c");
    Add(root, "b");
    EXPECT_THAT(journal, IsEmpty()) << "nothing is called while the scene is assembled";

    app.Step(0.1);
    EXPECT_THAT(journal,
                ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable", "a.Start",
                            "c.Start", "b.Start",  // creation order
                            "a.Update", "c.Update", "b.Update", "a.LateUpdate", "c.LateUpdate", "b.LateUpdate"));
    journal.clear();
    app.Step(0.1);
    EXPECT_THAT(journal,
                ElementsAre("a.Update", "c.Update", "b.Update", "a.LateUpdate", "c.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifeCycle, ObjectCreatedDuringUpdateWakesAtOnceAndStartsNextFrame) {
    GameObject& spawner = scene.CreateGameObject("spawner");
    Recorder& parent = Add(spawner, "p");
    int spawned = 0;
    parent.onUpdate = [&](Recorder&) {
        // The counter limits this to the first update; otherwise each frame would add another
        // object and the second journal would not match.
        if (spawned++ == 0) Add(scene.CreateGameObject("new"), "n");
    };
    app.Step(0.1);
    EXPECT_THAT(journal,
                ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.Update", "n.Awake", "n.OnEnable", "p.LateUpdate"));
    journal.clear();
    app.Step(0.1);
    // The new component missed the first frame's start pass, so it got no LateUpdate there either;
    // its Start now comes ahead of every Update.
    EXPECT_THAT(journal, ElementsAre("n.Start", "p.Update", "n.Update", "p.LateUpdate", "n.LateUpdate"));
}

TEST_F(LifeCycle, ObjectCreatedByStartStartsInTheSameFrame) {
    Recorder& parent = Add(scene.CreateGameObject("spawner"), "p");
    // The start pass also reaches components added while it runs, so unlike one made during
    // Update, this one gets its Update and LateUpdate in the same frame.
    parent.onStart = [&](Recorder&) { Add(scene.CreateGameObject("new"), "n"); };
    app.Step(0.1);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "p.Start", "n.Awake", "n.OnEnable", "n.Start", "p.Update",
                                     "n.Update", "p.LateUpdate", "n.LateUpdate"));
}

TEST_F(LifeCycle, ComponentsEnabledByAStartStartInCreationOrderThisFrameIfMadeAfterItElseTheNext) {
    GameObject& object = scene.CreateGameObject("o");
    Recorder& before = Add(object, "before");
    Recorder& starter = Add(object, "starter");
    Recorder& first = Add(object, "first");
    Recorder& second = Add(object, "second");
    // Disabled components still wake but are not started, which leaves these three waiting for the
    // hook below.
    for (Recorder* waiting : {&before, &first, &second}) waiting->SetEnabled(false);
    // Enables them in the reverse of creation order to show that the order of these calls does not
    // matter. The pass has already gone by "before", which was made ahead of the starter, so its
    // Start waits for the next step.
    starter.onStart = [&](Recorder&) {
        second.SetEnabled(true);
        first.SetEnabled(true);
        before.SetEnabled(true);
    };
    app.Step(0.1);
    EXPECT_THAT(Only(journal, ".Start"), ElementsAre("starter.Start", "first.Start", "second.Start"));
    app.Step(0.1);
    EXPECT_THAT(Only(journal, ".Start"), ElementsAre("starter.Start", "first.Start", "second.Start", "before.Start"));

    // Disabled before its first frame and enabled again later: started once, then.
    Recorder& late = Add(scene.CreateGameObject("late"), "late");
    late.SetEnabled(false);
    app.Step(0.1);
    late.SetEnabled(true);
    app.Step(0.1);
    // A further step after the one that starts it, to show that Start does not come twice.
    app.Step(0.1);
    EXPECT_THAT(Only(journal, ".Start"),
                ElementsAre("starter.Start", "first.Start", "second.Start", "before.Start", "late.Start"));
}

TEST_F(LifeCycle, InactiveObjectWaitsForActivationToWake) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent);
    parent.SetActive(false);
    Add(child, "c");
    app.Step(0.1);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    // The journal is checked without a step in between: once the scene is running, activation
    // calls Awake and OnEnable on the spot. The second activation gives only OnEnable, because
    // Awake happens once.
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"));
}

TEST_F(LifeCycle, DisabledComponentStillWakesButIsNotEnabledNorUpdated) {
    Recorder& recorder = Add(scene.CreateGameObject("o"), "r");
    recorder.SetEnabled(false);
    app.Step(0.1);
    EXPECT_THAT(journal, ElementsAre("r.Awake"));
    recorder.SetEnabled(true);
    app.Step(0.1);
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
    journal.clear();
    recorder.SetEnabled(false);
    // The second call changes nothing, so only one OnDisable is expected.
    recorder.SetEnabled(false);
    app.Step(0.1);
    EXPECT_THAT(journal, ElementsAre("r.OnDisable"));
}

TEST_F(LifeCycle, ReparentingUnderAnInactiveObjectDisables) {
    GameObject& hidden = scene.CreateGameObject("hidden");
    hidden.SetActive(false);
    GameObject& object = scene.CreateGameObject("o");
    Add(object, "r");
    app.Step(0.1);
    journal.clear();
    // The object's own active flag is not touched. Moving it under an inactive parent is enough to
    // disable its components, and this happens inside the call, without waiting for a frame.
    object.SetParent(&hidden);
    EXPECT_THAT(journal, ElementsAre("r.OnDisable"));
    object.SetParent(nullptr);
    EXPECT_THAT(journal, ElementsAre("r.OnDisable", "r.OnEnable"));
}

TEST_F(LifeCycle, DestructionWaitsForTheEndOfTheFrameAndGoesParentFirst) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent);
    Recorder& killer = Add(scene.CreateGameObject("killer"), "k");
    Add(parent, "p");
    Add(child, "c");
    app.Step(0.1);
    journal.clear();

    // k was added before p and c, so its update runs first. Both are then pending destruction and
    // get no Update or LateUpdate in this frame, only their teardown at its end, the parent before
    // the child.
    killer.onUpdate = [&](Recorder&) { parent.Destroy(); };
    app.Step(0.1);
    EXPECT_THAT(journal,
                ElementsAre("k.Update", "k.LateUpdate", "p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.FindGameObject("child"), nullptr);
}

TEST_F(LifeCycle, ComponentDestroyingItselfInUpdateStillLetsLaterOnesRunAndIsSkippedAfter) {
    GameObject& object = scene.CreateGameObject("o");
    Recorder& first = Add(object, "a");
    Add(object, "b");
    app.Step(0.1);
    journal.clear();
    // Destroys the component and not its object, so b carries on. The first one loses its
    // LateUpdate at once, but its OnDisable and OnDestroy wait for the end of the frame.
    first.onUpdate = [](Recorder& self) { self.Destroy(); };
    app.Step(0.1);
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(object.GetComponent<Recorder>()->Label(), "b");
}

TEST_F(LifeCycle, ComponentDestroyedByAnEarlierOneIsSkippedAtOnce) {
    GameObject& object = scene.CreateGameObject("o");
    Recorder& first = Add(object, "a");
    Recorder& second = Add(object, "b");
    app.Step(0.1);
    journal.clear();
    // The object being destroyed also holds the caller. Its Update has already been journaled, b's
    // is skipped, and neither gets a LateUpdate.
    first.onUpdate = [&](Recorder&) { second.GetGameObject().Destroy(); };
    app.Step(0.1);
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"));
}

TEST_F(LifeCycle, DestroyCallbacksMayDestroyAndCreateMore) {
    Recorder& first = Add(scene.CreateGameObject("first"), "f");
    Recorder& second = Add(scene.CreateGameObject("second"), "s");
    app.Step(0.1);
    journal.clear();
    // Runs in the destruction step at the end of the frame. The phoenix wakes at once, and the
    // second object, marked only now, is still destroyed in the same frame.
    first.onDestroy = [&](Recorder&) {
        second.GetGameObject().Destroy();
        Add(scene.CreateGameObject("phoenix"), "x");
    };
    // Asked for before the frame begins, so f gets no update in it while s still gets both of its
    // own.
    first.GetGameObject().Destroy();
    app.Step(0.1);
    EXPECT_THAT(journal, ElementsAre("s.Update", "s.LateUpdate", "f.OnDisable", "f.OnDestroy", "x.Awake", "x.OnEnable",
                                     "s.OnDisable", "s.OnDestroy"));
    ASSERT_NE(scene.FindGameObject("phoenix"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(LifeCycle, ChildCreatedUnderADyingParentDiesWithIt) {
    LogCapture log(false);
    GameObject& parent = scene.CreateGameObject("parent");
    Recorder& recorder = Add(parent, "p");
    app.Step(0.1);
    // This child is made while the parent is already being torn down. It is refused as a child and
    // stays at the root with an error logged, unlike the early one below, which joins a parent
    // that is only marked and is marked with it.
    recorder.onDestroy = [&](Recorder&) { Add(scene.CreateGameObject("late child", &parent), "late"); };
    parent.Destroy();
    GameObject& early = scene.CreateGameObject("early child", &parent);
    EXPECT_TRUE(early.IsPendingDestroy());
    app.Step(0.1);
    EXPECT_EQ(scene.ObjectCount(), 1u) << "only the late child, refused as a child, stays as a root";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"late child\" reste a la racine")) << log.Dump();
}

TEST_F(LifeCycle, PauseResumeAndQuitReachEveryAwokenComponent) {
    GameObject& object = scene.CreateGameObject("o");
    Recorder& disabled = Add(object, "d");
    // Disabled before the first step, so it wakes but is never enabled. It still hears Pause,
    // Resume and Quit, and it gets OnDestroy without an OnDisable before it.
    disabled.SetEnabled(false);
    Add(object, "e");
    app.Step(0.1);
    journal.clear();
    app.Pause();
    app.Step(0.1);  // no frame while paused
    app.Resume();
    // Quit reaches both components before the first of them is torn down. After it, a step calls
    // nothing more.
    app.Quit();
    EXPECT_THAT(journal, ElementsAre("d.Pause", "e.Pause", "d.Resume", "e.Resume", "d.Quit", "e.Quit", "d.OnDestroy",
                                     "e.OnDisable", "e.OnDestroy"));
    journal.clear();
    app.Step(0.1);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LifeCycle, ExceptionInACallbackIsLoggedWithTheObjectNameAndTheFrameGoesOn) {
    LogCapture log(false);
    Recorder& faulty = Add(scene.CreateGameObject("Faulty"), "f");
    Add(scene.CreateGameObject("Next"), "n");
    // The exception costs only the rest of this one callback: the same component still gets its
    // LateUpdate in that frame, and so does the next object.
    faulty.onUpdate = [](Recorder&) { throw std::runtime_error("boum"); };
    app.Step(0.1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update de \"Faulty\" : boum")) << log.Dump();
    EXPECT_THAT(Only(journal, ".LateUpdate"), ElementsAre("f.LateUpdate", "n.LateUpdate"));
}

TEST_F(LifeCycle, SceneLoadKeepsMarkedObjectsAndWakesTheNewSceneAfterItsAssembly) {
    GameObject& kept = scene.CreateGameObject("kept");
    Add(kept, "k");
    kept.SetKeepAcrossLoads(true);
    Add(scene.CreateGameObject("old"), "o");
    app.Step(0.1);
    journal.clear();

    Recorder* fresh = nullptr;
    // The old objects are destroyed before the builder runs, and nothing in the new scene wakes
    // until it returns, which is why "assembled" stands between the two. The kept object hears
    // nothing of the load.
    app.LoadScene([&](Scene& built) {
        fresh = &Add(built.CreateGameObject("new"), "n");
        journal.push_back("assembled");
    });
    EXPECT_THAT(journal, ElementsAre("o.OnDisable", "o.OnDestroy", "assembled", "n.Awake", "n.OnEnable"));
    EXPECT_NE(scene.FindGameObject("kept"), nullptr);
    EXPECT_EQ(scene.FindGameObject("old"), nullptr);
    journal.clear();
    app.Step(0.1);
    // Only the new component starts; the kept one had its Start before the load and does not get a
    // second.
    EXPECT_THAT(Only(journal, ".Start"), ElementsAre("n.Start"));
}

namespace {

// The journal pointer has to be set before the first step. Awake and OnEnable are not overridden
// here, since in a running scene they are called as soon as the component is added, before the
// test can set the pointer.
class Phased : public Component {
public:
    Journal* journal = nullptr;
    void Start() override { StartRoutine(EveryFrame()); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    void OnDestroy() override { journal->push_back("OnDestroy"); }
    // Waits before it writes, so its first entry comes in the frame after Start. The loop has no
    // exit of its own and ends when the component goes.
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            journal->push_back("routine");
        }
    }
};

class WakesWithARoutine : public Component {
public:
    bool ran = false;
    RoutineHandle handle;
    void Awake() override { handle = StartRoutine(Run()); }
    Routine Run() {
        co_await NextFrame();
        ran = true;
    }
};

}  // namespace

TEST_F(LifeCycle, FrameRunsInputUpdateRoutinesAnimationLateUpdateDrawThenDestruction) {
    Phased& phased = scene.CreateGameObject("phased").AddComponent<Phased>();
    phased.journal = &journal;
    // These tokens keep the phase listeners subscribed for the whole test; a dropped one would
    // remove its entry from the journal.
    Subscription input = app.Phase(FramePhase::Input).Subscribe([&] { journal.push_back("input"); });
    Subscription animation = app.Phase(FramePhase::Animation).Subscribe([&] { journal.push_back("animation"); });
    Subscription draw = app.Phase(FramePhase::Draw).Subscribe([&] { journal.push_back("draw"); });
    app.Step(0.1);
    journal.clear();
    // Marked before the step, so the frame's phases still run but the object's Update, routine and
    // LateUpdate do not; only OnDestroy follows, after the draw.
    phased.GetGameObject().Destroy();
    app.Step(0.1);
    EXPECT_THAT(journal, ElementsAre("input", "animation", "draw", "OnDestroy"))
        << "pending destruction skips the callbacks";
    journal.clear();
    Phased& next = scene.CreateGameObject("next").AddComponent<Phased>();
    next.journal = &journal;
    app.Step(0.1);
    app.Step(0.1);
    // The first of the two frames has no "routine" entry, because Start has only just launched it
    // and it is waiting for the next frame. In the second it resumes between Update and the
    // animation phase.
    EXPECT_THAT(journal, ElementsAre("input", "Update", "animation", "LateUpdate", "draw", "input", "Update", "routine",
                                     "animation", "LateUpdate", "draw"));
}

TEST_F(LifeCycle, AwakeMayStartARoutine) {
    WakesWithARoutine& waking = scene.CreateGameObject("[GameClock]").AddComponent<WakesWithARoutine>();
    app.Step(0.1);
    // After one step the routine is still waiting on NextFrame, so its handle has a status; the
    // second step lets it run to its end.
    EXPECT_TRUE(waking.handle.Status() != nullptr);
    app.Step(0.1);
    EXPECT_TRUE(waking.ran);
}

TEST_F(LifeCycle, AListenerMayDestroyItsOwnObjectInsideTheEvent) {
    Signal<> clicked;
    GameObject& panel = scene.CreateGameObject("panel");
    Recorder& closer = Add(panel, "closer");
    Subscription subscription;
    closer.onEnable = [&](Recorder& self) {
        // The listener holds a reference to the recorder, so it has to be removed before the
        // recorder goes. The OnDisable hook below does that, since OnDisable comes before
        // OnDestroy.
        subscription = clicked.Subscribe([&self] { self.GetGameObject().Destroy(); });
    };
    closer.onDisable = [&](Recorder&) { subscription.Reset(); };
    int later = 0;
    Subscription other = clicked.Subscribe([&] { ++later; });
    app.Step(0.1);
    clicked.Raise();
    EXPECT_EQ(later, 1) << "the raise goes on after the destruction request";
    EXPECT_TRUE(panel.IsPendingDestroy());
    // The destruction asked for by the click happens at the end of this step, so the second raise
    // reaches only the other listener and brings the count to 2.
    app.Step(0.1);
    EXPECT_EQ(clicked.ListenerCount(), 1u) << "OnDisable removed the listener";
    clicked.Raise();
    EXPECT_EQ(later, 2);
}
