/*
 * Times UI raycasting and touch handling on a large tree of stacked buttons. BuildTree resets the
 * engine, creates the event system, canvases and rows, then steps one frame; the benchmarks query
 * a fixed point or drive taps through the input and frame step. Row buttons report through the
 * global g_Clicks, which the tap benchmark compares with its iteration count. Building the tree
 * and the final reset stay outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
using namespace engine;

SceneObject* Rect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    SceneObject* o = SceneObject::CreateUI(name, parent);
    o->GetTransform()->SetAnchoredPosition(pos);
    o->GetTransform()->SetSizeDelta(size);
    return o;
}

Image* AddImage(SceneObject* o, bool raycast) {
    auto* img = o->AddComponent<Image>();
    img->SetRaycastTarget(raycast);
    return img;
}

// 5,000 UI objects: ten stacked screens of fifty rows, each row a button with
// nine more objects (graphics that take raycasts, graphics that do not, and
// plain containers); one of the screens under a canvas of its own.
int g_Clicks = 0;

void BuildTree() {
    Engine::Reset();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    int objects = 1;
    for (int canvasIndex = 0; canvasIndex < 2; ++canvasIndex) {
        SceneObject* canvasObj = SceneObject::CreateUI("Canvas" + std::to_string(canvasIndex));
        canvasObj->AddComponent<Canvas>()->SetSortingOrder(canvasIndex);
        canvasObj->AddComponent<GraphicRaycaster>();
        ++objects;
        // Canvas0 takes nine screens and Canvas1, with the higher sorting order, takes one, so the
        // stack spans two raycasters.
        int screens = canvasIndex == 0 ? 9 : 1;
        for (int s = 0; s < screens; ++s) {
            SceneObject* screen = Rect("Screen" + std::to_string(s), canvasObj->GetTransform(), {}, {1920, 1080});
            ++objects;
            for (int r = 0; r < 50; ++r) {
                Vector2 pos{-800.0f + (r % 5) * 400.0f, -450.0f + (r / 5) * 100.0f};
                SceneObject* row = Rect("Row" + std::to_string(r), screen->GetTransform(), pos, {360, 90});
                AddImage(row, true);
                row->AddComponent<Button>()->OnClick().AddListener([] { ++g_Clicks; });
                Transform* t = row->GetTransform();
                AddImage(Rect("Frame", t, {}, {360, 90}), false);
                AddImage(Rect("Icon", t, {-140, 0}, {70, 70}), true);
                AddImage(Rect("Label", t, {30, 0}, {200, 40}), false);
                SceneObject* badges = Rect("Badges", t, {150, 30}, {60, 30});
                AddImage(Rect("New", badges->GetTransform(), {-15, 0}, {24, 24}), true);
                AddImage(Rect("Lock", badges->GetTransform(), {15, 0}, {24, 24}), false);
                Rect("Anchor", t, {}, {10, 10});
                Rect("Effects", t, {}, {10, 10});
                Rect("Spacer", t, {}, {10, 10});
                objects += 10;
            }
        }
    }
    while (objects < 5000) {
        SceneObject::CreateUI("Filler", SceneObject::Find("Canvas0")->GetTransform());
        ++objects;
    }
    // Runs the first frame here, so that its one-time work is not charged to the timed loop.
    Engine::Step(1.0f / 60.0f);
}

// A point over a row of every screen.
constexpr Vector2 kOVER_ROW{960 - 800 + 10, 540 - 450 + 10};
// With centred anchors on a 1920 by 1080 canvas, the last line of rows is centred at y = 990 and
// ends at 1035, so y = 1075 clears it.
constexpr Vector2 kOVER_NOTHING{5, 1075};
} // namespace

static void BM_UIRaycastAllOverButtons(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    BuildTree();
    size_t hits = 0;
    for (auto _ : state) {
        auto results = EventSystem::RaycastAll(kOVER_ROW);
        hits = results.size();
        benchmark::DoNotOptimize(results.data());
    }
    // On that canvas the point is (170, 100), inside row 0 centred at (160, 90). It misses Icon
    // and New, while Frame and Label lie under it but take no raycasts, which leaves one hit per
    // screen, ten in all.
    state.counters["hits"] = static_cast<double>(hits);
    Engine::Reset();
}
BENCHMARK(BM_UIRaycastAllOverButtons)->Unit(benchmark::kMicrosecond);

static void BM_UIRaycastAllOverNothing(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    BuildTree();
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll(kOVER_NOTHING));
    Engine::Reset();
}
BENCHMARK(BM_UIRaycastAllOverNothing)->Unit(benchmark::kMicrosecond);

// A whole tap: the frame of the press and the frame of the release, with
// their raycasts, the dispatch and the click.
static void BM_UITapTwoFrames(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    BuildTree();
    // The library may call this function several times with different iteration counts, and the
    // global would carry clicks over from the previous call.
    g_Clicks = 0;
    for (auto _ : state) {
        Input::BeginTouch(0, kOVER_ROW);
        Engine::Step(1.0f / 60.0f);
        Input::EndTouch(0);
        Engine::Step(1.0f / 60.0f);
    }
    // Equality catches a tap that reached no button as well as one that clicked several of the
    // stacked rows.
    if (g_Clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap missed its button");
    Engine::Reset();
}
BENCHMARK(BM_UITapTwoFrames)->Unit(benchmark::kMicrosecond);
