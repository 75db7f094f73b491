/*
 * Builds the requests for stages, challenges and charging: a method fills a RequestData for one
 * cloud function and hands it on to Request or RequestSilence, with the callback passed through
 * Merged. The two enter paths first read table rows and test the entry cost on the client, so a
 * missing row or a cost that can't be met ends the call before a request is made. In both refusals
 * the callback, if set, gets an empty node and true.
 */
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Log.h"

using platform::JSONNode;

// Shorthand for formation 0 with isExperienceMode false; the longer overload does the checks and
// decides when the callback runs.
void NetworkManager::ReqStageStart(int stageIndex, OnRequestHandler callback) {
    ReqStageStart(stageIndex, 0, false, std::move(callback));
}

void NetworkManager::ReqStageStart(int stageIndex, int formationIndex, bool isExperienceMode, OnRequestHandler callback) {
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(stageIndex);
    // The cost is read from this row, so an unknown index has to stop here. The callback is
    // optional and is tested before each direct call.
    if (!stage) {
        engine::Log::Error("stage start: no stage row " + std::to_string(stageIndex));
        if (callback) callback(JSONNode(), true);
        return;
    }
    const StageReqData& cost = stage->Reqtype;
    // A free stage skips the currency test. Otherwise the caller hears of the refusal first, and
    // then the charge window opens for the currency that the cost names.
    if (!cost.IsFree() && !cost.IsHavingReqCurrency()) {
        if (callback) callback(JSONNode(), true);
        OpenStaminaCharge(cost.NeedType());
        return;
    }
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSTAGE_ENTER);
    record->m_BodyNode.Set("stageId", stageIndex);
    record->m_BodyNode.Set("formationNum", formationIndex);
    // The flag travels under the key "isNPC", the same key ReqChallengeEnter uses.
    record->m_BodyNode.Set("isNPC", isExperienceMode);
    // The callback is moved only at this point, because the refusals above still call it.
    Request(record, Merged(std::move(callback)));
}

// Ending needs no row or cost check. clearData goes along whether isClear is true or false.
void NetworkManager::ReqStageEnd(int stageIndex, bool isClear, const ClearData& clearData, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSTAGE_END);
    record->m_BodyNode.Set("stageId", stageIndex);
    record->m_BodyNode.Set("isClear", isClear);
    record->m_BodyNode.Set("clearData", platform::ToJSON(clearData));
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::SweepStage(int stageId, int sweepCount, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSTAGE_SWEEP_REPEAT);
    record->AddBody("stageId", stageId);
    record->AddBody("sweepCount", sweepCount);
    RequestSilence(record, Merged(std::move(callback)));
}

// The number of ints picks the overload: SweepStage(5, 3, cb) sends sweepCount 3, while
// SweepStage(5, 101, 3, cb) sends targetId 101 with targetCount 3.
void NetworkManager::SweepStage(int stageId, int targetItem, int targetCount, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSTAGE_SWEEP_TARGET);
    record->AddBody("stageId", stageId);
    record->AddBody("targetId", targetItem);
    record->AddBody("targetCount", targetCount);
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
    // The entry cost sits on the stage row, reached through the boss row's StageSeqID. A missing
    // boss leaves stage null as well, so the one test below covers both misses.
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
    // Only the challenge id is sent; the stage row served the local cost check alone.
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChallengeEnd(int challengeId, bool isClear, const ClearData& clearData, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHALLENGE_END);
    record->AddBody("challengeId", challengeId);
    record->AddBody("isClear", isClear);
    record->AddBody("clearData", platform::ToJSON(clearData));
    RequestSilence(record, Merged(std::move(callback)));
}

// The request has no body fields; the function name says it all.
void NetworkManager::ReqAutoChargeStamina(OnRequestHandler callback) {
    RequestSilence(std::make_shared<RequestData>(CloudFunctionsAPI::kITEM_AUTO_CHARGE_STATE), Merged(std::move(callback)));
}

void NetworkManager::ReqItemCharge(int chargeGroup, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kITEM_CHARGE);
    record->AddBody("chargeGroup", chargeGroup);
    Request(record, Merged(std::move(callback)));
}
