#include <benchmark/benchmark.h>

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
} // namespace

// One frame over 10,000 objects with an updating component each and 1,000 live routines.
static void BM_EngineStep(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Reset();
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 10000; ++i) spinners.push_back(engine::SceneObject::Create("o")->AddComponent<Spinner>());
    for (int i = 0; i < 1000; ++i) spinners[i]->StartRoutine(spinners[i]->Pulse());
    engine::Engine::Step(1.0f / 60.0f);
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
    engine::Engine::Reset();
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);
