#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;

SceneObject* Rect(const std::string& name, Transform* parent, Vector2 size) {
    SceneObject* o = SceneObject::CreateUI(name, parent);
    o->GetTransform()->SetSizeDelta(size);
    return o;
}

// 5,000 UI objects under one canvas: ten screens, each a vertical list of
// fifty rows sized by a content fitter; a row is a button laid out by a
// horizontal group (icon, name, count, badge with a grid of four pips).
struct Tree {
    std::vector<Text*> Labels;
    Transform* Canvas = nullptr;
};

Tree BuildTree() {
    Engine::Reset();
    Tree tree;
    auto font = std::make_shared<FontAsset>("Bench", 36, 28, -8);
    SceneObject* canvasObj = SceneObject::CreateUI("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<GraphicRaycaster>();
    tree.Canvas = canvasObj->GetTransform();
    int objects = 1;
    for (int s = 0; s < 10; ++s) {
        SceneObject* screen = Rect("Screen" + std::to_string(s), tree.Canvas, {800, 1000});
        auto* list = screen->AddComponent<VerticalLayoutGroup>();
        list->SetSpacing(4);
        list->SetChildControlHeight(false);
        list->SetChildForceExpandHeight(false);
        screen->AddComponent<ContentSizeFitter>()->SetVerticalFit(kFIT_MODE::PreferredSize);
        ++objects;
        for (int r = 0; r < 50; ++r) {
            SceneObject* row = Rect("Row" + std::to_string(r), screen->GetTransform(), {800, 80});
            row->AddComponent<Image>();
            row->AddComponent<Button>();
            auto* h = row->AddComponent<HorizontalLayoutGroup>();
            h->SetSpacing(8);
            h->SetChildForceExpandWidth(false);
            Transform* t = row->GetTransform();
            Rect("Icon", t, {64, 64})->AddComponent<Image>();
            auto* name = Rect("Name", t, {300, 40})->AddComponent<Text>();
            name->SetFont(font);
            name->SetFontSize(28);
            name->SetText("Item number " + std::to_string(s * 50 + r));
            tree.Labels.push_back(name);
            auto* count = Rect("Count", t, {100, 40})->AddComponent<Text>();
            count->SetFont(font);
            count->SetText("x" + std::to_string(r));
            SceneObject* badge = Rect("Badge", t, {60, 60});
            auto* grid = badge->AddComponent<GridLayoutGroup>();
            grid->SetCellSize({24, 24});
            for (int p = 0; p < 4; ++p) Rect("Pip", badge->GetTransform(), {24, 24})->AddComponent<Image>();
            objects += 9;
        }
    }
    while (objects < 5000) {
        Rect("Filler", tree.Canvas, {10, 10});
        ++objects;
    }
    Engine::Step(1.0f / 60.0f);
    return tree;
}
} // namespace

// A frame of the UI at rest: canvas sizing, the layout pass over every group and fitter,
// the text pass finding nothing changed.
static void BM_UIFrameAtRest(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    BuildTree();
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    Engine::Reset();
}
BENCHMARK(BM_UIFrameAtRest)->Unit(benchmark::kMicrosecond);

// The same with fifty labels changing text every frame, which lays them out again.
static void BM_UIFrameWithChangingTexts(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Tree tree = BuildTree();
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            tree.Labels[(frame * 50 + i) % tree.Labels.size()]->SetText("Changed " + std::to_string(frame));
        ++frame;
        Engine::Step(1.0f / 60.0f);
    }
    Engine::Reset();
}
BENCHMARK(BM_UIFrameWithChangingTexts)->Unit(benchmark::kMicrosecond);

// A forced rebuild of one screen, as a screen does after filling its list.
static void BM_ForceRebuildOneScreen(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Tree tree = BuildTree();
    Transform* screen = tree.Canvas->Find("Screen0");
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(screen);
    Engine::Reset();
}
BENCHMARK(BM_ForceRebuildOneScreen)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
