#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"

namespace {
class Spinner : public engine::Behaviour {
public:
    float m_Angle = 0;
    engine::Routine Pulse() {
        for (;;) {
            m_Angle += 1;
            co_await engine::NextFrame();
        }
    }

protected:
    void Update() override { m_Angle += engine::Time::DeltaTime(); }
};

// Only a routine, no per-frame callback.
class Pulser : public engine::Behaviour {
public:
    int m_Beats = 0;
    engine::Routine Beat() {
        for (;;) {
            ++m_Beats;
            co_await engine::NextFrame();
        }
    }
};

// The floor: the same number of virtual calls over a vector of heap objects, each doing what
// Spinner::Update does. The engine's loop is compiled apart from the classes it calls, so each of
// its calls is a real indirect one; this loop must make real ones too. In one file, with a single
// implementation in an anonymous namespace, the compiler knows every call's target and inlines the
// add (no call is made at all), so there are two implementations and the factory picks between
// them on a value the compiler cannot see: it can neither devirtualize nor guess one target.
// Every object built here is of the first kind, so the calls predict as well as the engine's.
struct BareBase {
    virtual ~BareBase() = default;
    virtual void Update() = 0;
};
struct BareSpinner : BareBase {
    float m_Angle = 0;
    void Update() override { m_Angle += engine::Time::DeltaTime(); }
};
struct BareTurner : BareBase {
    float m_Angle = 0;
    void Update() override { m_Angle -= engine::Time::DeltaTime(); }
};

std::unique_ptr<BareBase> MakeBare(int kind) {
    benchmark::DoNotOptimize(kind);
    if (kind == 0) return std::make_unique<BareSpinner>();
    return std::make_unique<BareTurner>();
}

constexpr int kObjects = 10000;

std::vector<std::unique_ptr<BareBase>> MakeBareObjects() {
    std::vector<std::unique_ptr<BareBase>> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(MakeBare(0));
    return objects;
}

// Made as the program starts, on a fresh heap: made again after a benchmark has churned the
// heap, the same allocations scatter and the floor would time the scatter besides the calls.
std::vector<std::unique_ptr<BareBase>> g_BareObjects = MakeBareObjects();

void BareLoop() {
    for (auto& o : g_BareObjects) o->Update();
    benchmark::ClobberMemory();
}

double BareLoopSeconds() { return bench::BaselineSeconds([] { BareLoop(); }); }

void BuildSpinners(int routines) {
    engine::Engine::Reset();
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kObjects; ++i) spinners.push_back(engine::SceneObject::Create("o")->AddComponent<Spinner>());
    for (int i = 0; i < routines; ++i) spinners[i]->StartRoutine(spinners[i]->Pulse());
    engine::Engine::Step(1.0f / 60.0f);
}
} // namespace

static void BM_BareVirtualLoop(benchmark::State& state) {
    for (auto _ : state) BareLoop();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareVirtualLoop)->Unit(benchmark::kMicrosecond);

// The fastest batch of frames, timed as the floor is, for x_bare_best: x_bare sets the loop's
// mean against the floor's fastest batch, which a busy machine tilts against the frame.
double BestStepSeconds() {
    return bench::BaselineSeconds([] { engine::Engine::Step(1.0f / 60.0f); });
}

// One frame over 10,000 objects with an updating component each and 1,000 live routines;
// x_bare is the ratio to the bare loop.
static void BM_EngineStep(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    double bare = BareLoopSeconds();
    BuildSpinners(1000);
    double best = BestStepSeconds();
    bench::LoopTimer timer;
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["x_bare_best"] = best / bare;
    engine::Engine::Reset();
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

// The same without routines: the update loop alone.
static void BM_EngineStepUpdatesOnly(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    double bare = BareLoopSeconds();
    BuildSpinners(0);
    double best = BestStepSeconds();
    bench::LoopTimer timer;
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["x_bare_best"] = best / bare;
    engine::Engine::Reset();
}
BENCHMARK(BM_EngineStepUpdatesOnly)->Unit(benchmark::kMicrosecond);

// 1,000 routines waking every frame on objects with no update: the resume path alone.
// ns_per_resume is the frame's time divided by the routines.
static void BM_RoutineResumes(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Reset();
    constexpr int kRoutines = 1000;
    for (int i = 0; i < kRoutines; ++i) {
        auto* p = engine::SceneObject::Create("p")->AddComponent<Pulser>();
        p->StartRoutine(p->Beat());
    }
    engine::Engine::Step(1.0f / 60.0f);
    bench::LoopTimer timer;
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["ns_per_resume"] = timer.Ratio(state, kRoutines * 1e-9);
    engine::Engine::Reset();
}
BENCHMARK(BM_RoutineResumes)->Unit(benchmark::kMicrosecond);

// 1,000 objects with a live routine each, destroyed in one frame: each owner's routines
// are stopped without looking at everyone else's.
static void BM_DestroyOwnersOfRoutines(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    constexpr int kOwners = 1000;
    std::vector<engine::SceneObject*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        objects.clear();
        for (int i = 0; i < kOwners; ++i) {
            auto* p = engine::SceneObject::Create("p")->AddComponent<Pulser>();
            p->StartRoutine(p->Beat());
            objects.push_back(p->GetSceneObject());
        }
        engine::Engine::Step(1.0f / 60.0f);
        for (auto* o : objects) engine::Object::Destroy(o);
        state.ResumeTiming();
        engine::Engine::Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kOwners);
    engine::Engine::Reset();
}
BENCHMARK(BM_DestroyOwnersOfRoutines)->Unit(benchmark::kMicrosecond);
