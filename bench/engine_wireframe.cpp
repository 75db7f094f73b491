#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDump.h"
#include "engine/wireframe/WireframeRenderer.h"

namespace {
constexpr int kObjects = 5000;

// A screen of 5,000 objects: rows of panels, each with an image and a label.
void BuildScreen() {
    engine::Engine::Reset();
    engine::Screen::SetResolution(2340, 1080);
    engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto font = std::make_shared<engine::FontAsset>("BenchFont", 10.0f, 8.0f, -2.0f);
    for (int i = 0; i < kObjects / 2; ++i) {
        engine::SceneObject* panel = engine::SceneObject::CreateUI("Panel" + std::to_string(i), canvas->GetTransform());
        panel->GetTransform()->SetSizeDelta({40, 20});
        panel->GetTransform()->SetAnchoredPosition({static_cast<float>((i % 50) * 44 - 1100), static_cast<float>((i / 50) * 21 - 520)});
        panel->AddComponent<engine::Image>()->SetColor({0.2f, 0.4f, 0.8f, 1});
        engine::SceneObject* label = engine::SceneObject::CreateUI("Label", panel->GetTransform());
        label->GetTransform()->SetSizeDelta({40, 20});
        auto* text = label->AddComponent<engine::Text>();
        text->SetFont(font);
        text->SetFontSize(10);
        text->SetText("#" + std::to_string(i % 100));
    }
    engine::Engine::Step(1.0f / 60.0f);
}
} // namespace

static void BM_UIDumpOf5000Objects(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    BuildScreen();
    for (auto _ : state) benchmark::DoNotOptimize(engine::UIDump::Dump());
    engine::Engine::Reset();
}
BENCHMARK(BM_UIDumpOf5000Objects)->Unit(benchmark::kMillisecond);

// The picture of the same screen; x_dump is the ratio to its UI dump.
static void BM_WireframePictureOf5000Objects(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    BuildScreen();
    const double dump = bench::BaselineSeconds([] { benchmark::DoNotOptimize(engine::UIDump::Dump()); }, 5, 5);
    bench::LoopTimer timer;
    for (auto _ : state) benchmark::DoNotOptimize(engine::WireframeRenderer::Render());
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["x_dump"] = timer.Ratio(state, dump);
    engine::Engine::Reset();
}
BENCHMARK(BM_WireframePictureOf5000Objects)->Unit(benchmark::kMillisecond);
