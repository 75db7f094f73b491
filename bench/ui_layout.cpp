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
#include "ScreenBoot.h"
#include "client/app/SampleBoot.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/features/aichat/AIChatting.h"
#include "client/features/aichat/AIChattingListSlot.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/inventory/Inventory.h"
#include "client/features/gacha/Gacha.h"
#include "client/foundation/core/ServerClock.h"
#include "client/lobby/LobbyTemplates.h"
#include "client/lobby/LobbyUI.h"
#include "client/lobby/customisation/ChangePanel.h"
#include "client/lobby/customisation/LobbyBackgroundSettings.h"
#include "client/lobby/customisation/LobbyCharacterSettings.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/runner/GameWiring.h"
#include "client/stage/StageScreens.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/BuildPaths.h"
#include "platform/DateTime.h"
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
#include "engine/ui/RecyclingScrollList.h"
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

namespace {
using bench::BootScreens;

// The floor of a frame over one screen: touch each of its objects once.
double ScreenTouchSeconds(SceneObject* screen, std::vector<SceneObject*>& objects) {
    objects.clear();
    CollectObjects(screen, objects);
    return bench::BaselineSeconds([&] {
        int active = 0;
        for (SceneObject* o : objects) active += o->ActiveSelf();
        benchmark::DoNotOptimize(active);
    });
}
} // namespace

// The guide screen's Equip list over 240 guides, glided from top to bottom and back, four
// cells a line: each frame jumps the recycling list a line further, so cells leave, are
// refilled and come back. x_bare is the ratio to the bare touch loop over the screen's objects.
static void BM_GuideListFrame(benchmark::State& state) {
    if (!BootScreens(state)) return;
    GuideInformation::RegisterTemplate();
    std::string guides;
    for (int i = 0; i < 240; ++i) {
        const std::string id = "G" + std::to_string(1000 + i);
        guides += std::string(i ? "," : "") + R"({"guideId": ")" + id + R"(", "tid": )" + std::to_string(20101 + i % 6) +
                  R"(, "level": )" + std::to_string(1 + i % 40) + R"(, "isLock": )" + (i % 7 ? "false" : "true") + "}";
    }
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userInfo": {"userId": "bench"}, "esperList": [{"esperId": "e1", "tid": 10101, "level": 1, "equipGuideId": "",
            "equipChipsetList": ["", "", "", "", "", ""]}], "guideList": [)" + guides + "]}"));
    PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([](GuideInformation* s) { s->UpdateEquipUI(10101, nullptr); });
    GuideInformation* screen = UIInstanceManager::Instance()->GetObject<GuideInformation>();
    RecyclingScrollList* list = screen ? screen->m_GuideSlotScroll.Get() : nullptr;
    if (!list || list->TotalCount() != 240) {
        state.SkipWithError("the guide list did not open");
        Engine::Reset();
        return;
    }
    for (int i = 0; i < 30; ++i) Engine::Step(1.0f / 60.0f);
    std::vector<SceneObject*> objects;
    const double bare = ScreenTouchSeconds(screen->GetSceneObject(), objects);
    const int lines = 240 / 4;
    int frame = 0;
    bench::LoopTimer timer;
    for (auto _ : state) {
        const int step = frame % (2 * lines);
        list->ScrollToCell(4 * (step < lines ? step : 2 * lines - 1 - step));
        ++frame;
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["objects"] = static_cast<double>(objects.size());
    Engine::Reset();
}
BENCHMARK(BM_GuideListFrame)->Unit(benchmark::kMicrosecond);

// The inventory's guide tab over 300 guides, glided from top to bottom and back, five cells
// a line: each frame the recycling list moves a line, so cells leave, are refilled and come
// back. x_bare is the ratio to the bare touch loop over the screen's objects.
static void BM_InventoryListFrame(benchmark::State& state) {
    if (!BootScreens(state)) return;
    Inventory::RegisterTemplate();
    std::string guides;
    for (int i = 0; i < 300; ++i) {
        const std::string id = "G" + std::to_string(1000 + i);
        guides += std::string(i ? "," : "") + R"({"guideId": ")" + id + R"(", "tid": )" + std::to_string(20101 + i % 6) +
                  R"(, "level": )" + std::to_string(1 + i % 40) + R"(, "isLock": )" + (i % 7 ? "false" : "true") + "}";
    }
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userInfo": {"userId": "bench"}, "esperList": [], "itemList": [], "chipsetList": [], "guideList": [)" + guides + "]}"));
    PrefabCreator::CreateBundleSUI<Inventory>();
    Inventory* screen = UIInstanceManager::Instance()->GetObject<Inventory>();
    if (screen) {
        screen->UpdateUI(Inventory::kTAB_TYPE::Guide);
        screen->Show();
    }
    RecyclingScrollList* list = screen ? screen->m_ScrollOfItem.Get() : nullptr;
    if (!list || list->TotalCount() != 300) {
        state.SkipWithError("the inventory's guide list did not open");
        Engine::Reset();
        return;
    }
    for (int i = 0; i < 30; ++i) Engine::Step(1.0f / 60.0f);
    std::vector<SceneObject*> objects;
    const double bare = ScreenTouchSeconds(screen->GetSceneObject(), objects);
    const int lines = 300 / 5;
    int frame = 0;
    bench::LoopTimer timer;
    for (auto _ : state) {
        const int step = frame % (2 * lines);
        list->ScrollToCell(5 * (step < lines ? step : 2 * lines - 1 - step));
        ++frame;
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["objects"] = static_cast<double>(objects.size());
    Engine::Reset();
}
BENCHMARK(BM_InventoryListFrame)->Unit(benchmark::kMicrosecond);

// The draw screen switching between its two sample banners every half second, as a player
// browsing the tabs does: each switch redraws the banner tabs, the illustration, the pick-up
// cells and the currency slots. x_bare is the ratio to the bare touch loop over the screen's objects.
static void BM_GachaBannerTabsFrame(benchmark::State& state) {
    if (!BootScreens(state)) return;
    Gacha::RegisterTemplate();
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "bench"}})"));
    // Inside both sample banners' windows (Korean time).
    ServerClock::SetServerDT(platform::KoreanToUtcTime(platform::DateTime::FromParts(2026, 6, 1, 0, 0)->ToEpochMilliseconds()));
    PrefabCreator::CreateOrGetBundleSUI<Gacha>([](Gacha* g) {
        g->Show();
        g->UpdateBanners(0);
    });
    Gacha* gacha = UIInstanceManager::Instance()->GetObject<Gacha>();
    if (!gacha || !gacha->CurrentGachaData()) {
        state.SkipWithError("the draw screen did not open on a banner");
        ServerClock::Reset();
        Engine::Reset();
        return;
    }
    for (int i = 0; i < 30; ++i) Engine::Step(1.0f / 60.0f);
    std::vector<SceneObject*> objects;
    const double bare = ScreenTouchSeconds(gacha->GetSceneObject(), objects);
    int frame = 0;
    bench::LoopTimer timer;
    for (auto _ : state) {
        if (frame % 30 == 0) gacha->UpdateBanners((frame / 30) % 2 ? 2 : 1);
        ++frame;
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["objects"] = static_cast<double>(objects.size());
    ServerClock::Reset();
    Engine::Reset();
}
BENCHMARK(BM_GachaBannerTabsFrame)->Unit(benchmark::kMicrosecond);

// The esper level-up page's four material slots under a held finger: each second one slot is
// held (a pass every tenth, the counts, the level preview and the cost redrawn), then let go,
// and the selection is emptied again every four. x_bare is the ratio to the bare touch loop
// over the character screen's objects.
static void BM_EsperGrowthMaterialsFrame(benchmark::State& state) {
    if (!BootScreens(state)) return;
    CharacterInformation::RegisterTemplate();
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userInfo": {"userId": "bench"}, "esperList": [{"esperId": "e1", "tid": 10101, "level": 1, "exp": 0, "equipGuideId": "",
            "equipChipsetList": ["", "", "", "", "", ""], "skillLevel": [1, 1, 1, 1]}],
            "itemList": [{"tid": 1001001, "count": 9999999}, {"tid": 120103, "count": 9999}, {"tid": 120108, "count": 9999},
                         {"tid": 120109, "count": 9999}, {"tid": 120110, "count": 9999}]})"));
    PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* s) { s->UpdateUI(); });
    CharacterInformation* screen = UIInstanceManager::Instance()->GetObject<CharacterInformation>();
    if (screen) {
        screen->UpdateEsper(TableManager::Instance()->GetActorData(10101), true);
        screen->OnLevelUpTouchEvent();
    }
    for (int i = 0; i < 30; ++i) Engine::Step(1.0f / 60.0f);
    CharacterInformationUpgradePage* page = screen ? screen->m_UpgradeTab.Get() : nullptr;
    if (!page || page->m_ListOfItemSlot.size() < 4 || !page->Data()) {
        state.SkipWithError("the level-up page did not open");
        Engine::Reset();
        return;
    }
    // A held slot takes its material, or the frames below measure nothing.
    page->m_ListOfItemSlot.front()->OnTouchDown();
    Engine::Step(1.0f / 60.0f);
    page->m_ListOfItemSlot.front()->OnTouchUp();
    if (page->SelectedCount(120103) == 0) {
        state.SkipWithError("a held material slot took nothing");
        Engine::Reset();
        return;
    }
    std::vector<SceneObject*> objects;
    const double bare = ScreenTouchSeconds(screen->GetSceneObject(), objects);
    int frame = 0;
    bench::LoopTimer timer;
    for (auto _ : state) {
        const int second = frame / 60;
        CharacterInformationUpgradeMaterialSlot* slot = page->m_ListOfItemSlot[static_cast<size_t>(second % 4)].Get();
        if (frame % 60 == 0 && slot) {
            if (second % 4 == 0) page->UpdateLevelUp(DataManager::Instance()->GetEsperData(10101));
            slot->OnTouchDown();
        }
        if (frame % 60 == 45 && slot) slot->OnTouchUp();
        ++frame;
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["objects"] = static_cast<double>(objects.size());
    Engine::Reset();
}
BENCHMARK(BM_EsperGrowthMaterialsFrame)->Unit(benchmark::kMicrosecond);

// The lobby's change panel going from its character tab to its story backgrounds and back
// every half second: each switch lays the pooled slots out again from the player's espers,
// guides and opened backgrounds. x_bare is the ratio to the bare touch loop over the lobby screen's objects.
static void BM_LobbyCustomisationSlotsFrame(benchmark::State& state) {
    if (!BootScreens(state)) return;
    RegisterLobbyTemplates();
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userInfo": {"userId": "bench", "level": 1}, "esperList": [{"tid": 10101}, {"tid": 10102}, {"tid": 10103}, {"tid": 10104},
            {"tid": 10105}], "guideList": [{"guideId": "G1", "tid": 20101}, {"guideId": "G2", "tid": 20102}],
            "userState": {"getGuideTidList": [20101, 20102], "lobbyImageType": 1, "lobbyCharacter": [1, 1, 10101, 0, 0, 0],
            "lobbyBackground": [0, 5008], "lobbyBGM": 0}})"));
    PrefabCreator::CreateBundleSUI<LobbyUI>([](LobbyUI* lobby) { lobby->Show(); });
    LobbyUI* lobby = UIInstanceManager::Instance()->GetObject<LobbyUI>();
    if (lobby) lobby->OnTouchLobbyChange(true);
    for (int i = 0; i < 60; ++i) Engine::Step(1.0f / 60.0f);
    Brackwen::Lobby::ChangePanel* panel = lobby ? lobby->m_LobbyChangePanel.Get() : nullptr;
    auto* characters = panel ? panel->m_CharacterSetting.Get() : nullptr;
    auto* backgrounds = panel ? panel->m_BackgroundSetting.Get() : nullptr;
    if (!characters || !backgrounds) {
        state.SkipWithError("the lobby's change panel did not open");
        Engine::Reset();
        return;
    }
    characters->SetTab(true);
    const size_t characterSlots = characters->Slots().size();
    using GROUP = BookData::LOBBY_BACKGROUND_GROUP;
    backgrounds->SetTab(true);
    backgrounds->UpdatePanel(GROUP::StoryBackground);
    const size_t backgroundSlots = backgrounds->Slots().size();
    if (characterSlots == 0 || backgroundSlots == 0) {
        state.SkipWithError("a customisation tab laid out no slots");
        Engine::Reset();
        return;
    }
    std::vector<SceneObject*> objects;
    const double bare = ScreenTouchSeconds(lobby->GetSceneObject(), objects);
    int frame = 0;
    bench::LoopTimer timer;
    for (auto _ : state) {
        if (frame % 30 == 0) {
            if ((frame / 30) % 2 == 0) {
                characters->SetTab(true);
            } else {
                backgrounds->SetTab(true);
                backgrounds->UpdatePanel(GROUP::StoryBackground);
            }
        }
        ++frame;
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["objects"] = static_cast<double>(objects.size());
    state.counters["slots"] = static_cast<double>(characterSlots + backgroundSlots);
    Engine::Reset();
}
BENCHMARK(BM_LobbyCustomisationSlotsFrame)->Unit(benchmark::kMicrosecond);

// The AI chat's list of groups with the selected pair standing beside it, the
// selection moving between the rows every half second (the standing skeletons
// loaded anew, the former row switched off a tenth of a second later) while the
// watch's clips and the clock run. x_bare is the ratio to the bare touch loop
// over the screen's objects.
static void BM_AIChatListFrame(benchmark::State& state) {
    if (!BootScreens(state)) return;
    AIChatting::RegisterTemplate();
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userInfo": {"userId": "bench"}, "esperList": [{"tid": 10101}, {"tid": 10105}]})"));
    AIChatting* chat = PrefabCreator::CreateBundleSUI<AIChatting>([](AIChatting* screen) { screen->Show(); });
    if (chat) chat->BuildGroupSlots();
    if (!chat || chat->Slots().size() < 2) {
        state.SkipWithError("the chat's group list did not open");
        Engine::Reset();
        return;
    }
    if (auto* notice = chat->m_NoticePopup.Get()) notice->SetActive(false);
    for (int i = 0; i < 60; ++i) Engine::Step(1.0f / 60.0f);
    std::vector<SceneObject*> objects;
    const double bare = ScreenTouchSeconds(chat->GetSceneObject(), objects);
    int frame = 0;
    bench::LoopTimer timer;
    for (auto _ : state) {
        if (frame % 30 == 0)
            if (AIChattingListSlot* row = chat->Slots()[static_cast<size_t>(frame / 30) % chat->Slots().size()].Get()) row->SetOn(true);
        ++frame;
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["objects"] = static_cast<double>(objects.size());
    state.counters["rows"] = static_cast<double>(chat->Slots().size());
    Engine::Reset();
}
BENCHMARK(BM_AIChatListFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
