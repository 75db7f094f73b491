// Frames of the daily dungeon's screens over the sample world: the team's
// character list rebuilt by a grade toggle every frame, and the stage screen
// switched between the promotion dungeon's two teams every frame. Each is
// reported beside a bare loop touching every object of the screen once, as
// x_bare; read the figures as ratios within one run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ScreenBoot.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/stage/DailyDungeonCharacterList.h"
#include "client/stage/DailyDungeonStage.h"
#include "client/stage/StageScreens.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "platform/JSONNode.h"

namespace {
using namespace engine;

bool Boot(benchmark::State& state) {
    if (!bench::BootScreens(state)) return false;
    RegisterStageScreenTemplates();
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userInfo": {"userId": "bench", "level": 30}, "stageList": [{"tid": 303001, "star": "111", "firstClearDate": 1}],
            "esperList": [{"esperId": "e1", "tid": 10102, "level": 1, "skillLevel": [1, 1, 1, 1]}], "userState": {"getGuideTidList": [20101]}})"));
    return true;
}

void Collect(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* child : o->GetTransform()->Children()) Collect(child->GetSceneObject(), out);
}

// The floor of a frame over one screen: touch each of its objects once.
double TouchSeconds(SceneObject* screen, std::vector<SceneObject*>& objects) {
    objects.clear();
    Collect(screen, objects);
    return bench::BaselineSeconds([&] {
        int active = 0;
        for (SceneObject* o : objects) active += o->ActiveSelf();
        benchmark::DoNotOptimize(active);
    });
}
} // namespace

// The guide list of team 1, its grade toggled between SSR and SR every frame:
// each toggle returns the slots to their pool, filters and sorts the table's
// released guides again and fills the slots anew.
static void BM_DailyDungeonCharacterListFrame(benchmark::State& state) {
    if (!Boot(state)) return;
    auto* popup = PrefabCreator::CreateBundleSUI<DailyDungeonCharacterListPopup>([](DailyDungeonCharacterListPopup* p) {
        p->UpdateUI(DailyDungeonCharacterListPopup::kTYPE::Guide, static_cast<kTEAM_TYPE>(1));
        p->Show();
    });
    if (!popup || popup->Slots().empty()) {
        state.SkipWithError("the character list did not open");
        Engine::Reset();
        return;
    }
    for (int i = 0; i < 10; ++i) Engine::Step(1.0f / 60.0f);
    std::vector<SceneObject*> objects;
    const double bare = TouchSeconds(popup->GetSceneObject(), objects);
    int frame = 0;
    bench::LoopTimer timer;
    for (auto _ : state) {
        popup->OnTouchGrade(static_cast<int>(frame++ % 2 ? kGRADE::SR : kGRADE::SSR));
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["objects"] = static_cast<double>(objects.size());
    Engine::Reset();
}
BENCHMARK(BM_DailyDungeonCharacterListFrame)->Unit(benchmark::kMicrosecond);

// The promotion dungeon's stage screen switching teams every frame: the banner's
// reward strip, the tabs and the chain of nodes with its lines are built again.
static void BM_DailyDungeonStageTeamSwitchFrame(benchmark::State& state) {
    if (!Boot(state)) return;
    using kSUB = DungeonSubGroupData::kSUB_GROUP;
    auto* stage = PrefabCreator::CreateBundleSUI<DailyDungeonStage>([](DailyDungeonStage* s) {
        s->UpdateUI(kSUB::EsperPromotionTeam1);
        s->Show();
    });
    if (!stage || stage->StageSlots().empty()) {
        state.SkipWithError("the stage screen did not open");
        Engine::Reset();
        return;
    }
    for (int i = 0; i < 10; ++i) Engine::Step(1.0f / 60.0f);
    std::vector<SceneObject*> objects;
    const double bare = TouchSeconds(stage->GetSceneObject(), objects);
    int frame = 0;
    bench::LoopTimer timer;
    for (auto _ : state) {
        stage->OnToggleChangeSubGroup(frame++ % 2 ? 1 : 2);
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["objects"] = static_cast<double>(objects.size());
    Engine::Reset();
}
BENCHMARK(BM_DailyDungeonStageTeamSwitchFrame)->Unit(benchmark::kMicrosecond);
