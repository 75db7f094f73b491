/*
 * Lists achievements and claims their rewards, one at a time or for a whole contents type. Before
 * a claim is sent, the item rewards are summed and checked against the holding limits, so a claim
 * that would exceed them ends in a toast without a request. After a successful claim,
 * ReceivedAchievementReward turns the answer into a reward list and passes it to the one
 * registered observer.
 */
#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/foundation/core/InstalledHook.h"

using platform::JSONNode;

namespace {

using AchievementRewardObserverSignature = void(MissionData::kCONTENTS_TYPE, const std::vector<ViewRewardItem>&);
// The hook is created on first use, so an observer can be set at any point of startup. Returning a
// reference makes the setter and the claim handler share one hook.
InstalledHook<AchievementRewardObserverSignature>& AchievementRewardObserver() {
    static InstalledHook<AchievementRewardObserverSignature> hook("the achievement reward popup");
    return hook;
}

constexpr int kTOAST_EXCEEDING = 317106;

// Only item rewards have holding limits; characters and chipsets are
// checked by their own storages.
void AddToTally(const MissionData& mission, ItemQuantities& tally) {
    // Rows with the same ItemID add up: 10 and 20 of one item count as 30.
    for (const MissionData::RewardItemData& row : mission.RewardItem)
        if (row.RewardType == MissionData::kREWARD_TYPE::Item) tally[row.ItemID] += row.Qty;
}

} // namespace

void NetworkManager::ReqAchievementListAll(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kACHIEVEMENT_LIST), Merged(std::move(callback)));
}

void NetworkManager::ReqAchievementReward(const MissionData& missionData, OnRequestHandler callback) {
    ItemQuantities tally;
    AddToTally(missionData, tally);
    if (TableManager::Instance()->IsWillExceeding(tally)) {
        // The toast tells the player; callers refresh as after any claim.
        UIToastCanvas::Instance()->ShowToast(kTOAST_EXCEEDING, false);
        if (callback) callback(JSONNode::Parse("{}"), false);
        return;
    }
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kACHIEVEMENT_REWARD);
    record->AddBody("listGroup", missionData.ListGroup);
    // Copied out now because missionData is a reference that the later answer cannot rely on.
    const MissionData::kCONTENTS_TYPE contentsType = missionData.GetContentsType();
    Request(record, [contentsType, callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, nullptr);
        ReceivedAchievementReward(contentsType, node, isError);
        if (callback) callback(node, isError);
    });
}

void NetworkManager::ReqAchievementRewardAll(MissionData::kCONTENTS_TYPE contentsType, OnRequestHandler callback) {
    ItemQuantities tally;
    bool anyClaimable = false;
    for (const MissionData* mission : TableManager::Instance()->GetMissionDatas(contentsType)) {
        // Only missions in state Achieve count. Three of them granting 10, 20 and 30 of one item
        // are checked as a single total of 60, so the claim goes out whole or not at all.
        if (mission->GetContentsType() != contentsType || mission->MissionState() != MissionData::kMISSION_STATE::Achieve) continue;
        anyClaimable = true;
        AddToTally(*mission, tally);
    }
    // With nothing to claim, the callback still runs, with an empty object and no error.
    if (!anyClaimable) {
        if (callback) callback(JSONNode::Parse("{}"), false);
        return;
    }
    if (TableManager::Instance()->IsWillExceeding(tally)) {
        UIToastCanvas::Instance()->ShowToast(kTOAST_EXCEEDING, false);
        if (callback) callback(JSONNode::Parse("{}"), false);
        return;
    }
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kACHIEVEMENT_REWARD_ALL);
    record->AddBody("contentsType", static_cast<int>(contentsType));
    Request(record, [contentsType, callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, nullptr);
        ReceivedAchievementReward(contentsType, node, isError);
        if (callback) callback(node, isError);
    });
}

void NetworkManager::ReceivedAchievementReward(MissionData::kCONTENTS_TYPE contentsType, const JSONNode& result, bool isError) {
    if (isError) return;
    // An answer without readable rewards becomes an empty list, so the observer is still called
    // after each successful claim.
    std::vector<ViewRewardItem> rewards =
        DataManager::Instance()->ParseToRewardData(result, true, true).value_or(std::vector<ViewRewardItem>{});
    if (const auto* observer = AchievementRewardObserver().Get()) (*observer)(contentsType, rewards);
}

void NetworkManager::SetAchievementRewardObserver(std::function<AchievementRewardObserverSignature> observer) {
    AchievementRewardObserver().Set(std::move(observer));
}
