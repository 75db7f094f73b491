#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "client/app/SampleBoot.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/runner/GameWiring.h"
#include "client/stage/StageScreens.h"
#include "client/stage/StageSlot.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "platform/JSONNode.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenShortcuts.h"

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
    std::vector<SceneObject*> Objects;
};

void CollectObjects(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* c : o->GetTransform()->Children()) CollectObjects(c->GetSceneObject(), out);
}

// The floor for a frame over the tree: touch each object once (one field read through a pointer).
double BareTouchSeconds(const Tree& tree) {
    return bench::BaselineSeconds([&] {
        int active = 0;
        for (SceneObject* o : tree.Objects) active += o->ActiveSelf();
        benchmark::DoNotOptimize(active);
    });
}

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
    CollectObjects(canvasObj, tree.Objects);
    return tree;
}

// 200 endless tweens on their own objects (moves, scales, fades, short sequences) and
// 1,000 routines waking every frame: the rest of a lobby's frame.
class Pulser : public Behaviour {
public:
    int m_Beats = 0;
    Routine Beat() {
        for (;;) {
            ++m_Beats;
            co_await NextFrame();
        }
    }
};

void AddLobbyMotion() {
    SceneObject* root = SceneObject::CreateUI("Motion");
    for (int i = 0; i < 200; ++i) {
        SceneObject* obj = SceneObject::CreateUI("Item", root->GetTransform());
        Transform* t = obj->GetTransform();
        switch (i % 4) {
        case 0: DOAnchorPos(t, Vector2(100, 50), 1.0f + i * 0.01f)->SetLoops(-1, kLOOP_TYPE::Yoyo); break;
        case 1: DOScale(t, 1.2f, 0.7f)->SetEase(kEASE::InOutSine)->SetLoops(-1, kLOOP_TYPE::Yoyo); break;
        case 2: DOFade(obj->AddComponent<Image>(), 0, 0.5f)->SetLoops(-1, kLOOP_TYPE::Restart); break;
        default: {
            auto seq = TweenEngine::CreateSequence();
            seq->Append(DOLocalMoveX(t, 30, 0.4f))->Join(DOScale(t, 0.8f, 0.4f))->AppendCallback([] {})->SetLoops(-1, kLOOP_TYPE::Yoyo);
            break;
        }
        }
    }
    for (int i = 0; i < 1000; ++i) {
        auto* p = SceneObject::Create("Pulse")->AddComponent<Pulser>();
        p->StartRoutine(p->Beat());
    }
    Engine::Step(1.0f / 60.0f);
}

constexpr double kFrameSeconds = 1.0 / 120.0;

// The fastest batch of each of two works, their batches taken in turn so that a busy spell
// of the machine falls on both alike; in seconds per call. After each batch of the first,
// settle (untimed) clears what it leaves for the second.
template <typename A, typename Settle, typename B>
std::pair<double, double> BestInTurn(A&& a, Settle&& settle, B&& b, int batches, int callsPerBatch) {
    using Clock = std::chrono::steady_clock;
    auto batch = [callsPerBatch](auto& work) {
        auto start = Clock::now();
        for (int i = 0; i < callsPerBatch; ++i) work();
        return std::chrono::duration<double>(Clock::now() - start).count() / callsPerBatch;
    };
    double bestA = std::numeric_limits<double>::max(), bestB = bestA;
    for (int i = -1; i < batches; ++i) { // the first round warms the caches
        double tookA = batch(a);
        settle();
        double tookB = batch(b);
        if (i < 0) continue;
        bestA = std::min(bestA, tookA);
        bestB = std::min(bestB, tookB);
    }
    return {bestA, bestB};
}

// A label's text for round n: always the same length, so that the floor and the frame lay out
// as many glyphs, and different from the text of the round before.
std::string LabelText(int n) {
    std::string digits = std::to_string(n % 1000000);
    return "Changed " + std::string(6 - digits.size(), '0') + digits;
}
} // namespace

// The touch loop itself, for reference.
static void BM_BareTouchLoop(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Tree tree = BuildTree();
    for (auto _ : state) {
        int active = 0;
        for (SceneObject* o : tree.Objects) active += o->ActiveSelf();
        benchmark::DoNotOptimize(active);
    }
    Engine::Reset();
}
BENCHMARK(BM_BareTouchLoop)->Unit(benchmark::kMicrosecond);

// A frame of the UI at rest, nothing changing.
// x_bare is the ratio to the bare touch loop over the same objects.
static void BM_UIFrameAtRest(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Tree tree = BuildTree();
    double bare = BareTouchSeconds(tree);
    bench::LoopTimer timer;
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    state.counters["x_bare"] = timer.Ratio(state, bare);
    Engine::Reset();
}
BENCHMARK(BM_UIFrameAtRest)->Unit(benchmark::kMicrosecond);

// The same with fifty labels (one screen's) changing text every frame, which lays them out
// again. x_rows is the ratio to laying out those rows (a forced rebuild of their screen and
// the fifty labels' meshes) plus the bare touch loop. It sets the loop's mean against the
// floor's fastest batch, which a busy machine tilts against the frame; x_rows_best sets the
// frame's fastest batch against the floor's, timed the same way and in turn.
static void BM_UIFrameWithChangingTexts(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Tree tree = BuildTree();
    double bare = BareTouchSeconds(tree);
    // The frames below change a different screen's labels each time, so the floor walks the
    // screens in the same order: the same rows, as warm or as cold in the caches.
    int round = 0;
    std::vector<Transform*> screens;
    for (int s = 0; s < 10; ++s) screens.push_back(tree.Canvas->Find("Screen" + std::to_string(s)));
    auto floor = [&] {
        int screen = round % 10;
        ++round;
        for (int i = 0; i < 50; ++i) tree.Labels[screen * 50 + i]->SetText(LabelText(round));
        LayoutRebuilder::ForceRebuildLayoutImmediate(screens[screen]);
        for (int i = 0; i < 50; ++i) tree.Labels[screen * 50 + i]->ForceMeshUpdate();
    };
    int frame = 0;
    auto oneFrame = [&] {
        for (int i = 0; i < 50; ++i)
            tree.Labels[(frame * 50 + i) % tree.Labels.size()]->SetText(LabelText(frame));
        ++frame;
        Engine::Step(1.0f / 60.0f);
    };
    // A frame's own pass after the floor's batch takes up the marks the floor's texts left.
    auto [rows, best] = BestInTurn(floor, [] { Engine::Step(1.0f / 60.0f); }, oneFrame, 10, 20);
    int roots = 0;
    LayoutRebuilder::SetRebuildHook([&roots](Transform*) { ++roots; });
    bench::LoopTimer timer;
    for (auto _ : state) oneFrame();
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["x_rows"] = timer.Ratio(state, rows + bare);
    state.counters["x_rows_best"] = best / (rows + bare);
    state.counters["roots_per_frame"] = benchmark::Counter(roots, benchmark::Counter::kAvgIterations);
    LayoutRebuilder::SetRebuildHook(nullptr);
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

// A lobby-sized frame: the tree at rest, 200 tweens and 1,000 routines. pct_frame is the
// share of a 120 fps frame, in percent.
static void BM_LobbyFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Tree tree = BuildTree();
    double bare = BareTouchSeconds(tree);
    AddLobbyMotion();
    bench::LoopTimer timer;
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["pct_frame"] = timer.Ratio(state, kFrameSeconds / 100);
    Engine::Reset();
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

// The first chapter's map with every stage cleared (its six nodes, their lines
// and badges) gliding from end to end, as a finger on the navigation makes it:
// each frame moves the content, lights the nearest navigation and drifts the
// background. x_bare is the ratio to the bare touch loop over the map's objects.
static void BM_ChapterMapFrame(benchmark::State& state) {
    WireGame();
    Log::SetEchoToStderr(false);
    Engine::Reset();
    if (BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR) < 1) {
        state.SkipWithError("the sample content does not boot");
        return;
    }
    SceneObject* canvas = SceneObject::CreateUI("UICanvas");
    canvas->SetTag("UICanvas");
    canvas->AddComponent<Canvas>();
    canvas->GetTransform()->SetSizeDelta({2340, 1080});
    const std::vector<kTAG> tags{kTAG::UICanvas};
    CanvasManager::Instance()->Initilaization(tags);
    UIOrderManager::Instance()->Initilaization(tags);
    UIInstanceManager::Instance()->Initialization(kTAG::UICanvas, tags);
    CommonAssetSlot::RegisterTemplate();
    RegisterStageScreenTemplates();
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userInfo": {"userId": "bench"}, "stageList": [{"tid": 101001}, {"tid": 101002}, {"tid": 101003}, {"tid": 101004},
                                                            {"tid": 101005}, {"tid": 101006}]})"));
    StageFullPopup* map = PrefabCreator::CreateBundleSUI<StageFullPopup>([](StageFullPopup* m) {
        m->UpdateStage(TableManager::Instance()->GetChapterGroupData(1), true);
        m->Show();
    });
    if (!map || map->StageSlots().size() < 6) {
        state.SkipWithError("the chapter map did not open");
        Engine::Reset();
        return;
    }
    for (int i = 0; i < 120; ++i) Engine::Step(1.0f / 60.0f);
    std::vector<SceneObject*> objects;
    CollectObjects(map->GetSceneObject(), objects);
    const double bare = bench::BaselineSeconds([&] {
        int active = 0;
        for (SceneObject* o : objects) active += o->ActiveSelf();
        benchmark::DoNotOptimize(active);
    });
    int frame = 0;
    bench::LoopTimer timer;
    for (auto _ : state) {
        // A new glide every second, to the other end.
        if (frame % 60 == 0) map->OnTouchNavigation((frame / 60) % 2 ? 0.0f : 1.0f);
        ++frame;
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["objects"] = static_cast<double>(objects.size());
    Engine::Reset();
}
BENCHMARK(BM_ChapterMapFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
