#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Log.h"

void NetworkManager::SweepStage(int stageId, int sweepCount, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSTAGE_SWEEP_REPEAT);
    record->AddBody("stageId", stageId);
    record->AddBody("sweepCount", sweepCount);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::SweepStage(int stageId, int targetItem, int targetCount, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSTAGE_SWEEP_TARGET);
    record->AddBody("stageId", stageId);
    record->AddBody("targetId", targetItem);
    record->AddBody("targetCount", targetCount);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqGuidingStoryReward(int esperIndex, int storyIndex, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSTAGE_GUIDING_STORY_REWARD);
    record->AddBody("esperIndex", esperIndex);
    record->AddBody("storyIndex", storyIndex);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChallengeInfo(int challengeId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHALLENGE_INFO);
    record->AddBody("challengeId", challengeId);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChallengeEnter(int challengeId, int formationNum, bool isNPC, OnRequestHandler callback) {
    const TableManager* tables = TableManager::Instance();
    const ChallengeBossData* boss = tables->GetChallengeBossData(challengeId);
    const StageSeqData* stage = boss ? tables->GetStageSeqData(boss->StageSeqID) : nullptr;
    if (!stage) {
        engine::Log::Error("challenge enter: no boss or stage row for challenge " + std::to_string(challengeId));
        if (callback) callback(platform::JSONNode(), true);
        return;
    }
    const StageReqData& cost = stage->Reqtype;
    if (!cost.IsFree() && !cost.IsHavingReqCurrency()) {
        if (callback) callback(platform::JSONNode(), true);
        OpenStaminaCharge(cost.NeedType());
        return;
    }
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHALLENGE_ENTER);
    record->AddBody("challengeId", challengeId);
    record->AddBody("formationNum", formationNum);
    record->AddBody("isNPC", isNPC);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChallengeEnd(int challengeId, bool isClear, const ClearData& clearData, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHALLENGE_END);
    record->AddBody("challengeId", challengeId);
    record->AddBody("isClear", isClear);
    record->AddBody("clearData", platform::ToJSON(clearData));
    RequestSilence(record, Merged(std::move(callback)));
}
