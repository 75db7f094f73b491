// The exploration screen's area list over the sample world: one frame with 60
// area buttons whose timers tick (each a routine resumed per fixed step that
// reads its record and redraws its text and gauge). Reported beside a frame
// over the same buttons with no exploration running, as `x_idle`; read the
// figures as ratios within one run.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "client/app/SampleBoot.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/SoundData.h"
#include "client/features/exploration/ExplorationMain.h"
#include "client/ui/common/ExplorationRewardItem.h"
#include "client/features/exploration/ExplorationTemplates.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/runner/GameWiring.h"
#include "client/story/StoryManager.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {

constexpr int kBUTTONS = 60;
constexpr int64_t kNOW = 1'800'000'000'000;

void Boot() {
    static const bool wired = [] {
        WireGame();
        return true;
    }();
    (void)wired;
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Reset();
    BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR);
    RegisterExplorationTemplates();
    StoryManager::Instance()->CacheAssetPaths(false);
    Pooling::Instance()->Create<ExplorationRewardItem>(engine::Resources::Load(PrefabPaths::GetPath<ExplorationRewardItem>()), 3);
}

// The sample areas, exploring for a day when `exploring`, else idle.
void SetRecords(bool exploring) {
    DataManager* store = DataManager::Instance();
    store->SetUserData(std::make_shared<UserData>());
    ServerClock::SetServerDT(kNOW);
    auto records = std::make_shared<UserMap<int, UserExplorationData>>();
    for (const ExploreData* area : TableManager::Instance()->GetExploreDataAll(true)) {
        auto record = std::make_shared<UserExplorationData>();
        record->step = area->Index;
        record->form = {10101, 10102};
        record->endDate = exploring ? kNOW + 24 * 3'600'000LL : 0;
        (*records)[area->Index] = record;
    }
    store->UserData()->explorationList = records;
}

void BuildList() {
    engine::SceneObject* list = engine::SceneObject::CreateUI("AreaList");
    std::vector<const ExploreData*> areas;
    for (const ExploreData* area : TableManager::Instance()->GetExploreDataAll(true)) areas.push_back(area);
    for (int i = 0; i < kBUTTONS && !areas.empty(); ++i) {
        engine::SceneObject* copy = engine::Instantiate(PrefabPaths::GetPath<ExplorationMainButton>(), list->GetTransform());
        if (auto* button = copy ? copy->GetComponent<ExplorationMainButton>() : nullptr) button->UpdateUI(*areas[static_cast<size_t>(i) % areas.size()]);
    }
}

double FrameSeconds(bool exploring) {
    Boot();
    SetRecords(exploring);
    BuildList();
    return bench::BaselineSeconds([] { engine::Engine::Step(1.0f / 60.0f); }, 20, 60);
}

void BM_ExplorationListFrame(benchmark::State& state) {
    const double idle = FrameSeconds(false);
    Boot();
    SetRecords(true);
    BuildList();
    bench::LoopTimer timer;
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.counters["x_idle"] = timer.Ratio(state, idle);
    engine::Engine::Reset();
}
BENCHMARK(BM_ExplorationListFrame)->Unit(benchmark::kMicrosecond);

} // namespace
