/*
 * Measures three outputs of a UI screen: its text dump, its rendered picture and the PNG file of
 * that picture. Each benchmark builds its scene from a reset engine, steps one frame, measures,
 * and resets again so that nothing carries over to the next. The picture is compared with the
 * dump, and the PNG with a plain zlib deflate, both timed in the same run just before the measured
 * loop.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
// Half of these are panels and half are their labels; the canvas comes on top of the count.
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
        // The 2,500 panels form 50 columns and 50 rows, with x from -1100 to 1056 and y from -520
        // to 509. Steps of 44 and 21 leave small gaps between panels of 40 by 20, so none overlap.
        panel->GetTransform()->SetAnchoredPosition({static_cast<float>((i % 50) * 44 - 1100), static_cast<float>((i / 50) * 21 - 520)});
        panel->AddComponent<engine::Image>()->SetColor({0.2f, 0.4f, 0.8f, 1});
        engine::SceneObject* label = engine::SceneObject::CreateUI("Label", panel->GetTransform());
        label->GetTransform()->SetSizeDelta({40, 20});
        auto* text = label->AddComponent<engine::Text>();
        text->SetFont(font);
        text->SetFontSize(10);
        text->SetText("#" + std::to_string(i % 100));
    }
    // One frame runs before any measuring, which keeps the scene's first-frame work out of the
    // timings.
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
    // Five warm-up dumps, then the best mean of five batches of five; the default counts would
    // call for 6,200 dumps.
    const double dump = bench::BaselineSeconds([] { benchmark::DoNotOptimize(engine::UIDump::Dump()); }, 5, 5);
    // The clock starts at construction, so the timer has to be made after the baseline and right
    // before the loop.
    bench::LoopTimer timer;
    for (auto _ : state) benchmark::DoNotOptimize(engine::WireframeRenderer::Render());
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["x_dump"] = timer.Ratio(state, dump);
    engine::Engine::Reset();
}
BENCHMARK(BM_WireframePictureOf5000Objects)->Unit(benchmark::kMillisecond);

// The PNG of a screen, written as a run writes its pictures (the encoder kept from one picture
// to the next); x_deflate is the ratio to zlib's fastest deflate of the same filtered rows into a
// buffer, the compression every such PNG holds.
static void PngOfTheScreen(benchmark::State& state) {
    // Expects a screen already built and stepped. The picture is rendered once, so the loop times
    // only encoding and writing.
    const engine::Picture picture = engine::WireframeRenderer::Render();
    const size_t rowBytes = static_cast<size_t>(picture.Width) * 4;
    std::vector<std::uint8_t> filtered;
    // Each row takes one byte more than its pixels, for the PNG filter type that leads it.
    filtered.reserve((rowBytes + 1) * picture.Height);
    for (int y = 0; y < picture.Height; ++y) {
        const std::uint8_t* line = picture.Rgba.data() + static_cast<size_t>(y) * rowBytes;
        // Type 0 leaves a row as it is and type 2 subtracts the row above. The first row has none
        // above it, so it must stay raw.
        filtered.push_back(y == 0 ? 0 : 2);
        // Differences wrap modulo 256: 10 below 250 is stored as 16. A row equal to the one above
        // becomes all zeros, which deflates very well.
        for (size_t i = 0; i < rowBytes; ++i) filtered.push_back(y == 0 ? line[i] : static_cast<std::uint8_t>(line[i] - line[i - rowBytes]));
    }
    // compressBound gives the worst-case size, so compress2 cannot run out of room even on rows
    // that do not shrink.
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(filtered.size())));
    const double deflate = bench::BaselineSeconds(
        [&] {
            // compress2 reads the capacity from size and overwrites it with the compressed length,
            // so it is set anew for each call.
            uLongf size = static_cast<uLongf>(out.size());
            benchmark::DoNotOptimize(compress2(out.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()), Z_BEST_SPEED));
        },
        5, 3);
    // The process id keeps benchmarks running at the same time from writing to one file. Each
    // iteration writes to this same path.
    const std::string file = (std::filesystem::temp_directory_path() / ("bench-wireframe-" + std::to_string(::getpid()) + ".png")).string();
    bench::LoopTimer timer;
    for (auto _ : state) benchmark::DoNotOptimize(engine::WireframeRenderer::WritePng(picture, file));
    state.counters["x_deflate"] = timer.Ratio(state, deflate);
    std::filesystem::remove(file);
}

static void BM_WireframePngOf5000Objects(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    BuildScreen();
    PngOfTheScreen(state);
    engine::Engine::Reset();
}
BENCHMARK(BM_WireframePngOf5000Objects)->Unit(benchmark::kMillisecond);

// A screen of a few panels, most of its rows the same as the one above, as most screens of a run.
static void BM_WireframePngOfAFewPanels(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Reset();
    engine::Screen::SetResolution(2340, 1080);
    engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 8; ++i) {
        engine::SceneObject* panel = engine::SceneObject::CreateUI("Panel" + std::to_string(i), canvas->GetTransform());
        panel->GetTransform()->SetSizeDelta({400, 120});
        // Four columns at x -750, -250, 250 and 750, in two rows at y -150 and 150.
        panel->GetTransform()->SetAnchoredPosition({static_cast<float>((i % 4) * 500 - 750), static_cast<float>((i / 4) * 300 - 150)});
        panel->AddComponent<engine::Image>()->SetColor({0.2f, 0.4f, 0.8f, 1});
    }
    engine::Engine::Step(1.0f / 60.0f);
    PngOfTheScreen(state);
    engine::Engine::Reset();
}
BENCHMARK(BM_WireframePngOfAFewPanels)->Unit(benchmark::kMillisecond);
