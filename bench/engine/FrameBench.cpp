// What one frame of the engine costs: 200 objects with 3 components doing trivial work, with and
// without a routine per object; an event raise; a world position through a parent chain.
#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

// Measures three engine costs: stepping a scene of 200 objects, raising a signal, and reading a
// world position down a chain of parents. In the scene, one component turns its object, one
// counts, and one reads the transform in the late update, optionally with an endless routine
// beside it. Setup stays outside the timed loops.
class Spinner : public Component {
public:
    void Update() override { GetTransform().Rotate({0.0f, 90.0f * Time::DeltaTime(), 0.0f}); }
};

class Counter : public Component {
public:
    int count = 0;
    void Update() override { ++count; }
};

class Reader : public Component {
public:
    float total = 0.0f;
    bool withRoutine = false;
    // BuildScene sets the flag only after AddComponent has returned, so the constructor would be
    // too early to read it.
    void Start() override {
        if (withRoutine) StartRoutine(Tick());
    }
    void LateUpdate() override { total += GetTransform().LocalPosition().x + Time::DeltaTime(); }
    Routine Tick() {
        for (;;) co_await NextFrame();
    }
};

void BuildScene(Scene& scene, bool withRoutines) {
    for (int i = 0; i < 200; ++i) {
        GameObject& object = scene.CreateGameObject("object");
        object.AddComponent<Spinner>();
        object.AddComponent<Counter>();
        object.AddComponent<Reader>().withRoutine = withRoutines;
    }
}

void SceneFrame(benchmark::State& state) {
    Application app;
    BuildScene(app.GetScene(), state.range(0) != 0);
    // Ten untimed steps keep the first-frame work, such as Start, out of the measurement.
    for (int i = 0; i < 10; ++i) app.Step(1.0 / 60.0);
    for (auto _ : state) app.Step(1.0 / 60.0);
    state.SetLabel(state.range(0) != 0 ? "200 objects x 3 components + 200 routines" : "200 objects x 3 components");
}
BENCHMARK(SceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void EventRaise(benchmark::State& state) {
    Signal<int> changed;
    std::vector<Subscription> listeners;
    int sum = 0;
    // The vector keeps the subscriptions alive through the timed loop. With ten listeners, one
    // Raise(1) adds 10 to the sum.
    for (int i = 0; i < state.range(0); ++i)
        listeners.push_back(changed.Subscribe([&sum](int value) { sum += value; }));
    for (auto _ : state) changed.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(EventRaise)->Arg(1)->Arg(10);

void DeepWorldPosition(benchmark::State& state) {
    Application app;
    GameObject* parent = nullptr;
    // Leaves parent on the sixth node, whose world position depends on five turned ancestors.
    for (int depth = 0; depth < 6; ++depth) {
        GameObject& node = app.GetScene().CreateGameObject("node", parent);
        node.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        node.GetTransform().SetLocalEulerAngles({0.0f, 15.0f, 0.0f});
        parent = &node;
    }
    for (auto _ : state) benchmark::DoNotOptimize(parent->GetTransform().Position());
}
BENCHMARK(DeepWorldPosition);

}  // namespace
