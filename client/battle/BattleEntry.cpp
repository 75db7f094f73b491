/*
 * Brings a started stage into its battle scene. Enter stores the line-up and the current stage in
 * their managers, plays the opening story if one is wanted, and leaves the rest to LoadInGame,
 * which starts the battle when the scene has loaded. The steps run in callbacks long after the
 * caller has returned, so the options travel with them in a shared pointer.
 */
#include "client/battle/BattleEntry.h"

#include <utility>
#include <vector>

#include "client/app/SceneLoader.h"
#include "client/battle/InGameManager.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/SceneKind.h"
#include "client/foundation/core/GameManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"

std::shared_ptr<InGameUserEsperData> BattleEntry::ReadCurrentFormation(const platform::JSONNode& currentFormation) {
    auto record = std::make_shared<InGameUserEsperData>();
    const platform::JSONNode fourth = currentFormation[3];
    if (currentFormation.Count() > 3 && fourth.IsObject()) {
        auto guest = std::make_shared<GuestActorData>();
        std::string error;
        // A guest that does not map is logged and left out; its place then counts as 0 and is
        // dropped below.
        if (platform::FromJSON(fourth, *guest, &error)) record->actorData = guest;
        else engine::Log::Warning("prologue: the guest actor does not map: " + error);
    }
    std::vector<int> values{currentFormation[0].AsInt(), currentFormation[1].AsInt(), currentFormation[2].AsInt()};
    if (currentFormation.Count() > 3 && !fourth.IsObject()) values.push_back(fourth.AsInt());
    else values.push_back(record->actorData ? record->actorData->Actor_Id : 0);
    // Empty places are 0 and close up: 101, 0, 103, 104 becomes 101, 103, 104, so an index in
    // `values` is not the formation place.
    for (int value : values)
        if (value != 0) record->values.push_back(value);
    return record;
}

bool BattleEntry::Enter(const StageSeqData& stage, const platform::JSONNode& answer, Options options) {
    GameManager::Instance()->InGameUserEsperData = ReadCurrentFormation(answer["currentFormation"]);
    return Enter(stage, std::move(options));
}

bool BattleEntry::Enter(const StageSeqData& stage, Options options) {
    // Only the address is kept, so the row must outlive the story and the battle.
    StoryManager::Instance()->m_CurrentStageData = &stage;
    // The options outlive the call: the story and the scene load end later.
    auto shared = std::make_shared<const Options>(std::move(options));
    if (!shared->PlayOpeningStory || stage.DirectionFile1.empty()) return LoadInGame(shared);
    EnterStory(stage, stage.DirectionFile1, [shared] {
        // Without an IsStillWanted function the battle is always wanted.
        if (!shared->IsStillWanted || shared->IsStillWanted()) LoadInGame(shared);
    });
    // Says only that the story was entered; the later load's own result reaches nobody.
    return true;
}

bool BattleEntry::EnterInGame(Options options) { return LoadInGame(std::make_shared<const Options>(std::move(options))); }

bool BattleEntry::LoadInGame(const std::shared_ptr<const Options>& options) {
    SceneLoader* loader = SceneLoader::Instance();
    // Added before the load is asked for, so the load's end cannot come too early for it.
    // BeforeStart must run ahead of InGameStart, since it prepares what the battle starts with.
    loader->SceneLoadEndCallback.Add([options] {
        if (options->BeforeStart) options->BeforeStart();
        InGameManager::Instance()->InGameStart();
        if (options->AfterStart) options->AfterStart();
    });
    if (options->BeforeLoad) options->BeforeLoad();
    return loader->LoadScene(kSCENE::InGame);
}

void BattleEntry::EnterStory(const StageSeqData& stage, const std::string& storyFile, std::function<void()> onEnd) {
    StoryManager::Instance()->EnterStory(stage, storyFile, std::move(onEnd));
}

// Both requests pass on only whether they failed. The stage end is reported as won with a default
// ClearData, as no battle was fought.
StageSeqData::ScenarioStagePlayer BattleEntry::StoryStagePlayer() {
    return {
        [](int index, std::function<void(bool)> answered) {
            NetworkManager::Instance()->ReqStageStart(index, [answered](const platform::JSONNode&, bool isError) { answered(isError); });
        },
        [](int index, std::function<void(bool)> answered) {
            NetworkManager::Instance()->ReqStageEnd(index, true, ClearData{},
                                                    [answered](const platform::JSONNode&, bool isError) { answered(isError); });
        },
        &BattleEntry::EnterStory,
    };
}
