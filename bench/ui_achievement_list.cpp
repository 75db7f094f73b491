// The achievement screen's list over the sample world: every frame a claim's
// answer rebuilds the list in place (the tab selected again, the rows sorted,
// the recycling cells rebound with their reward icons, the scroll position kept),
// then the frame runs. Reported beside a bare loop touching every object of the
// screen once, as x_bare; read the figures as ratios within one run.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "ScreenBoot.h"
#include "client/data/player/DataManager.h"
#include "client/features/achievements/AchievementMain.h"
#include "client/features/achievements/AchievementMenuFullPopup.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/ui/common/RewardItem.h"
#include "engine/Engine.h"
#include "platform/JSONNode.h"

namespace {
using namespace engine;

void Collect(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* child : o->GetTransform()->Children()) Collect(child->GetSceneObject(), out);
}
} // namespace

static void BM_AchievementListRebuildFrame(benchmark::State& state) {
    if (!bench::BootScreens(state)) return;
    AchievementMenuFullPopup::RegisterTemplate();
    RewardItem::RegisterTemplate();
    PrefabCreator::CreatePoolBundle<RewardItem>(8);
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userInfo": {"userId": "bench", "level": 30}, "achievementList": [
            {"listGroup": 35001, "step": 1, "value": 2, "isReward": false}, {"listGroup": 35002, "step": 1, "value": 3, "isReward": false},
            {"listGroup": 30001, "step": 2, "value": 20, "isReward": true}]})"));
    auto* screen = PrefabCreator::CreateBundleSUI<AchievementMain>([](AchievementMain* s) {
        s->Initialize(AchievementsData::kCATEGORY::User);
        s->Show();
    });
    if (!screen || screen->VisibleSlots().empty()) {
        state.SkipWithError("the achievement list did not open");
        Engine::Reset();
        return;
    }
    for (int i = 0; i < 10; ++i) Engine::Step(1.0f / 60.0f);
    std::vector<SceneObject*> objects;
    Collect(screen->GetSceneObject(), objects);
    const double bare = bench::BaselineSeconds([&] {
        int active = 0;
        for (SceneObject* o : objects) active += o->ActiveSelf();
        benchmark::DoNotOptimize(active);
    });
    bench::LoopTimer timer;
    for (auto _ : state) {
        screen->Notify(AchievementMain::kNOTIFY::ReceivedReward);
        Engine::Step(1.0f / 60.0f);
    }
    state.counters["x_bare"] = timer.Ratio(state, bare);
    state.counters["rows"] = static_cast<double>(screen->VisibleSlots().size());
    Engine::Reset();
}
BENCHMARK(BM_AchievementListRebuildFrame)->Unit(benchmark::kMicrosecond);
