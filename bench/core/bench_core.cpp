// Frame cost of many active behaviours, and the cost of copying an object template.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"

namespace {

// The update does nothing, so the frame benchmark times the engine's own work per behaviour rather
// than any game code.
struct Empty : engine::Behaviour {
    void Update() override {}
};

// Gives the copy benchmark one field of each of four kinds: float, int, string and object
// reference.
struct WithFields : engine::Behaviour {
    float speed = 1;
    int count = 2;
    std::string label = "label";
    engine::Ref<engine::GameObject> target;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("count", count);
        v.Field("label", label);
        v.Field("target", target);
    }
};
// The two subclasses add no fields; they let one object carry three components of distinct
// registered types.
struct WithFieldsB : WithFields {};
struct WithFieldsC : WithFields {};
WOODHEW_TYPE(WithFields, "Bench.WithFields") {}
WOODHEW_TYPE(WithFieldsB, "Bench.WithFieldsB") {}
WOODHEW_TYPE(WithFieldsC, "Bench.WithFieldsC") {}

void StartEngine() {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    engine::Engine::Get().Init(o);
    engine::SceneManager::Get().CreateScene("Bench");
}

// Target: under 50 ns per object per frame.
void BM_FrameWith10kBehaviours(benchmark::State& state) {
    StartEngine();
    const int n = 10000;
    for (int i = 0; i < n; ++i) engine::GameObject::Create("o").AddComponent<Empty>();
    // Two untimed frames keep the first-frame work of 10,000 new objects out of the measurement.
    engine::Engine::Get().Step(2);
    // One iteration is one frame of all n objects, so the 50 ns target allows 500 us per
    // iteration.
    for (auto _ : state) engine::Engine::Get().Step(1);
    // Seconds per object per frame.
    state.counters["per_object"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_FrameWith10kBehaviours)->Unit(benchmark::kMicrosecond);

// Target: under 50 us per copy of a 20-object template with 3 components each.
void BM_InstantiateTemplate20x3(benchmark::State& state) {
    StartEngine();
    auto& root = engine::GameObject::CreateTemplate("Root");
    engine::GameObject* last = &root;
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& g = i == 0 ? root : engine::GameObject::CreateTemplate("Child");
        // Odd objects hang from the root and even ones from the object made just before. That
        // gives the root 10 children, 9 of which have a child of their own: 1 + 10 + 9 = 20
        // objects in three levels.
        if (i > 0) g.transform().SetParent(&(i % 2 ? root : *last).transform());
        // Each object points back at the root, so the template contains references among its own
        // objects.
        g.AddComponent<WithFields>().target = &root;
        g.AddComponent<WithFieldsB>();
        g.AddComponent<WithFieldsC>();
        last = &g;
    }
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        made.push_back(&engine::Instantiate(root));
        // Clearing up every 256 copies, untimed, keeps at most 5,120 copied objects alive, so a
        // long run does not measure an ever larger scene. Copies left after the loop stay until
        // Shutdown.
        if (made.size() == 256) {
            state.PauseTiming();
            for (auto* g : made) engine::Destroy(g);
            made.clear();
            engine::Engine::Get().Step(1);
            state.ResumeTiming();
        }
    }
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_InstantiateTemplate20x3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
