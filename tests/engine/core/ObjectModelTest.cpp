// Weak references, searches, singletons and component bookkeeping.
#include "Journal.h"

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/platform/LogCapture.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTests;
using ::testing::ElementsAre;

namespace {

// Exercises the object model through small component types attached to objects in a fresh scene:
// destruction, searches, sibling order and the one-instance rule. Most checks run right after a
// change, and where the outcome of a whole frame matters the test advances the application with
// Step and looks again. The small classes supply what the searches need: a plain component, one
// derived from it, one that competes to be the single instance, and one that adds a sibling while
// being constructed.
class Marker : public Component {
public:
    int value = 0;
};

class Special : public Marker {};

// Counts its wake-ups before trying to claim the instance, so a copy that loses the claim is
// counted too. On a lost claim Awake returns early and claimed stays false, which is how a test
// tells the winner from a duplicate.
class Clock : public Component, public Singleton<Clock> {
public:
    // Shared by all instances and not cleared between tests, so a test that reads it resets it
    // first.
    static int wakes;
    void Awake() override {
        ++wakes;
        if (!ClaimInstance(*this, KeepAcrossLoads::Yes)) return;
        claimed = true;
    }
    bool claimed = false;
};
int Clock::wakes = 0;

class Builder : public Component {
public:
    // A constructor already knows its object, so it can add siblings.
    Builder() { sibling = &GetGameObject().AddComponent<Marker>(); }
    // Filled by the constructor before AddComponent returns the Builder. It is a plain pointer and
    // does not turn null when the sibling is destroyed, unlike a Ref.
    Marker* sibling;
};

// Members are initialised in declaration order, so app has to stay above scene, which binds to the
// application's scene. Each test gets its own fixture and therefore starts with a new application.
struct ObjectModel : ::testing::Test {
    Application app;
    Scene& scene = app.GetScene();
};

}  // namespace

TEST_F(ObjectModel, RefReadsNullFromTheMomentItsTargetIsDestroyed) {
    GameObject& object = scene.CreateGameObject("o");
    Marker& marker = object.AddComponent<Marker>();
    Ref<Marker> toMarker = marker;
    Ref<GameObject> toObject = object;
    Ref<Transform> toTransform = object.GetTransform();
    // A Ref to a derived type converts to a Ref to its base and follows the same target.
    Ref<Component> asBase = toMarker;
    Ref<Marker> unset;
    app.Step(0.1);
    EXPECT_EQ(toMarker.Get(), &marker);
    EXPECT_TRUE(asBase);
    EXPECT_FALSE(unset);

    // The four checks after this run before the next Step, so the references must turn null at the
    // call itself, the transform's and component's along with their object's.
    object.Destroy();
    EXPECT_FALSE(toMarker);
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toTransform);
    EXPECT_FALSE(asBase);
    app.Step(0.1);
    EXPECT_EQ(toMarker.Get(), nullptr);
    EXPECT_EQ(toObject, nullptr);
}

TEST_F(ObjectModel, RefToADestroyedComponentAloneLeavesItsObject) {
    GameObject& object = scene.CreateGameObject("o");
    Ref<Marker> marker = object.AddComponent<Marker>();
    Ref<GameObject> toObject = object;
    // Destroys the component through the reference, not the object that owns it.
    marker->Destroy();
    app.Step(0.1);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(toObject);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
}

TEST_F(ObjectModel, SearchesFindByNameDepthFirstPreOrder) {
    GameObject& model = scene.CreateGameObject("model");
    GameObject& body = scene.CreateGameObject("body", &model);
    // Two objects share the name "root": this one sits a level deeper, under body, and the next is
    // a direct child of model. Which one a search returns shows the order it walks in.
    GameObject& first = scene.CreateGameObject("root", &body);
    scene.CreateGameObject("root", &model);
    scene.CreateGameObject("hand", &first);
    EXPECT_EQ(model.FindDescendant("root"), &first) << "the body's subtree comes before the later sibling";
    EXPECT_EQ(model.FindChild("body/root/hand")->Name(), "hand");
    // A name without slashes is matched against direct children, so the deeper "root" is passed
    // over. Body is child 0, which makes the second "root" child 1.
    EXPECT_EQ(model.FindChild("root"), model.GetChild(1));
    EXPECT_EQ(model.FindChild("body/missing"), nullptr);
    // FindInHierarchy starts with the object itself, while FindDescendant leaves it out, as the
    // next check shows.
    EXPECT_EQ(first.FindInHierarchy("root"), &first);
    EXPECT_EQ(model.FindDescendant("model"), nullptr);
}

TEST_F(ObjectModel, RebuiltModelIsNotCountedTwice) {
    GameObject& room = scene.CreateGameObject("room");
    GameObject* model = &scene.CreateGameObject("model", &room);
    model->AddComponent<Marker>();
    app.Step(0.1);

    // Rebuild within one frame: destroy the old model, make the new one.
    model->Destroy();
    // The old model is still waiting to be freed here, since no Step has run, yet it has the same
    // name and parent as the new one. The searches below must not see it.
    model = &scene.CreateGameObject("model", &room);
    model->AddComponent<Marker>().value = 2;

    std::vector<Marker*> markers;
    room.GetComponentsInChildren(markers);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->value, 2);
    EXPECT_EQ(room.ChildCount(), 1u);
    EXPECT_EQ(room.FindChild("model"), model);
    EXPECT_EQ(scene.FindFirst<Marker>()->value, 2);
    int children = 0;
    // The weight of 100 exposes a stale child: the new model alone gives 1, while the old one
    // beside it would give 101.
    for (GameObject* child : room.Children()) children += child == model ? 1 : 100;
    EXPECT_EQ(children, 1);
}

TEST_F(ObjectModel, TypedSearchesGiveTheSameAnswerEachTimeTheyAreAsked) {
    GameObject& object = scene.CreateGameObject("o");
    Marker& marker = object.AddComponent<Marker>();
    // The Builder's constructor adds its Marker before the next line adds the Special, which puts
    // that sibling second in the expected order.
    Builder& builder = object.AddComponent<Builder>();
    Special& special = object.AddComponent<Special>();
    for (int round = 0; round < 3; ++round) {  // the first asks find out, the later ones remember
        std::vector<Marker*> markers;
        object.GetComponents(markers);
        EXPECT_THAT(markers, ElementsAre(&marker, builder.sibling, &special)) << "a derived class counts as its base";
        EXPECT_EQ(object.GetComponent<Special>(), &special) << "a base is not taken for a derived class";
        EXPECT_EQ(object.GetComponent<Builder>(), &builder);
        EXPECT_EQ(object.GetComponent<Component>(), &marker);
        EXPECT_EQ(object.GetComponent<Clock>(), nullptr);
    }
}

TEST_F(ObjectModel, TheStructureRevisionMovesWithEveryChangeOfTheHierarchy) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent);
    GameObject& other = scene.CreateGameObject("other");
    Marker& marker = other.AddComponent<Marker>();
    app.Step(0.1);
    // The steps run in this order and build on each other. The object must be inactive before it
    // can be activated, and other goes under child before it becomes a root again. The marker
    // belongs to other, so it is destroyed separately from child, and both are still there for the
    // final flush to free.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"an object created", [&] { scene.CreateGameObject("new"); }},
        {"a component added", [&] { child.AddComponent<Marker>(); }},
        {"an object deactivated", [&] { parent.SetActive(false); }},
        {"an object activated", [&] { parent.SetActive(true); }},
        {"an object reparented", [&] { other.SetParent(&child); }},
        {"an object made a root", [&] { other.SetParent(nullptr); }},
        {"siblings reordered", [&] { other.SetAsFirstSibling(); }},
        {"the last sibling", [&] { other.SetAsLastSibling(); }},
        {"a component destroyed", [&] { marker.Destroy(); }},
        {"an object destroyed", [&] { child.Destroy(); }},
        {"the destroyed freed", [&] { scene.FlushDestroyed(); }},
    };
    for (const auto& [change, make] : changes) {
        // Read afresh for each step, so a step that leaves the revision alone cannot hide behind
        // an earlier one.
        const std::uint64_t before = scene.StructureRevision();
        make();
        EXPECT_NE(scene.StructureRevision(), before) << change;
    }
    const std::uint64_t settled = scene.StructureRevision();
    app.Step(0.1);
    EXPECT_EQ(scene.StructureRevision(), settled) << "a frame that changes nothing keeps it";
    EXPECT_NE(Scene().StructureRevision(), settled) << "another scene never reads the same";
}

TEST_F(ObjectModel, ComponentSearchesSkipInactiveObjectsUnlessAsked) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.AddComponent<Marker>().value = 1;
    GameObject& hidden = scene.CreateGameObject("hidden", &parent);
    // Deep stays active itself but counts as inactive because its parent is.
    hidden.SetActive(false);
    GameObject& deep = scene.CreateGameObject("deep", &hidden);
    Special& special = deep.AddComponent<Special>();

    EXPECT_EQ(parent.GetComponentInChildren<Special>(), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Special>(true), &special);
    // The Special on deep is also a Marker, yet it is skipped along with its inactive object, so
    // the search climbs to parent and finds 1.
    EXPECT_EQ(deep.GetComponentInParent<Marker>()->value, 1) << "inactive objects are passed over";
    EXPECT_EQ(deep.GetComponentInParent<Marker>(true), &special) << "self first";
    EXPECT_EQ(scene.FindFirst<Special>(), nullptr);
    EXPECT_EQ(scene.FindFirst<Special>(true), &special);
    // The existing component is found although its object is inactive, so no second one is added.
    EXPECT_EQ(&deep.GetOrAddComponent<Special>(), &special);
    EXPECT_EQ(scene.FindGameObject("deep"), nullptr);
    EXPECT_EQ(scene.FindGameObject("deep", true), &deep);
}

TEST_F(ObjectModel, MainCameraIsTheTaggedOne) {
    // An untagged decoy created first: a search that ignored the tag would return its value 1
    // instead of 2.
    scene.CreateGameObject("other").AddComponent<Marker>().value = 1;
    GameObject& camera = scene.CreateGameObject("camera");
    camera.SetTag(std::string(Tags::MainCamera));
    camera.AddComponent<Marker>().value = 2;
    app.Step(0.1);
    EXPECT_EQ(scene.FindFirstTagged<Marker>(Tags::MainCamera)->value, 2);
    EXPECT_EQ(scene.FindGameObjectWithTag(Tags::MainCamera), &camera);
}

TEST_F(ObjectModel, ConstructorsKnowTheirObject) {
    GameObject& object = scene.CreateGameObject("o");
    Builder& builder = object.AddComponent<Builder>();
    EXPECT_EQ(object.GetComponent<Marker>(), builder.sibling);
}

TEST_F(ObjectModel, SingletonKeepsTheFirstInstanceAndALaterOneDestroysItsObject) {
    Clock::wakes = 0;
    LogCapture log(false);
    GameObject& first = scene.CreateGameObject("[GameClock]");
    Clock& original = first.AddComponent<Clock>();
    app.Step(0.1);
    EXPECT_EQ(Clock::Instance(), &original);

    GameObject& second = scene.CreateGameObject("[GameClock] again");
    Clock& duplicate = second.AddComponent<Clock>();
    // Awake has already run inside AddComponent, so the lost claim shows at once. The duplicate
    // can still be read because its object is only pending destruction.
    EXPECT_FALSE(duplicate.claimed);
    EXPECT_TRUE(second.IsPendingDestroy());
    app.Step(0.1);
    EXPECT_EQ(Clock::Instance(), &original);

    app.LoadScene([](Scene& built) { built.CreateGameObject("[GameClock]").AddComponent<Clock>(); });
    app.Step(0.1);
    EXPECT_EQ(Clock::Instance(), &original) << "kept across the load, and the scene's copy destroyed itself";
    // One wake-up each for the original, the duplicate and the copy built by the loaded scene.
    EXPECT_EQ(Clock::wakes, 3);
    EXPECT_EQ(scene.ObjectCount(), 1u);

    // The instance is given up at the call, before the next Step, which leaves the place free for
    // a new Clock.
    first.Destroy();
    EXPECT_EQ(Clock::Instance(), nullptr);
    app.Step(0.1);
    Clock& next = scene.CreateGameObject("[GameClock]").AddComponent<Clock>();
    EXPECT_EQ(Clock::Instance(), &next);
}

TEST_F(ObjectModel, ObjectCannotBecomeItsOwnAncestor) {
    LogCapture log(false);
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent);
    // The refused call changes nothing: parent stays a root, child stays below it, and one error
    // is logged.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(ObjectModel, SiblingOrderCanBeChanged) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& a = scene.CreateGameObject("a", &parent);
    GameObject& b = scene.CreateGameObject("b", &parent);
    GameObject& c = scene.CreateGameObject("c", &parent);
    // From a, b, c this gives c, a, b, and moving a to the end gives c, b, a.
    c.SetAsFirstSibling();
    a.SetAsLastSibling();
    std::vector<std::string> names;
    for (GameObject* child : parent.Children()) names.push_back(child->Name());
    EXPECT_THAT(names, ElementsAre("c", "b", "a"));
    EXPECT_EQ(b.SiblingIndex(), 1u);
    b.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &b);
}
