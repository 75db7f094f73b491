/*
 * Sends the cheat requests that add items, espers, guides, chipsets or mail, or that move progress
 * forward or back. Most methods fill a RequestData body and let Merged wrap the callback that
 * receives the answer. Two differ: deleting the user passes the callback on directly, and clearing
 * a stage has its own handler that stores a single stage record in the player data. Calls without
 * parameters send a bare RequestData with no body fields added here.
 */
#include "client/data/player/DataManager.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

// Both tid and count go out unchecked, including zero or negative counts.
void NetworkManager::ReqCheatItemAdd(int tid, int count, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_ITEM_ADD);
    record->AddBody("tid", tid);
    record->AddBody("count", count);
    Request(record, Merged(std::move(callback)));
}

// Takes no count, unlike the item, guide and chipset versions: one call asks for one tid.
void NetworkManager::ReqCheatEsperAdd(int tid, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_ESPER_ADD);
    record->AddBody("tid", tid);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqCheatEsperAllAdd(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_ESPER_ALL_ADD), Merged(std::move(callback)));
}

void NetworkManager::ReqCheatGuideAdd(int tid, int count, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_GUIDE_ADD);
    record->AddBody("tid", tid);
    record->AddBody("count", count);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqCheatGuideAllAdd(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_GUIDE_ALL_ADD), Merged(std::move(callback)));
}

void NetworkManager::ReqCheatChipsetAdd(int tid, int count, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_CHIPSET_ADD);
    record->AddBody("tid", tid);
    record->AddBody("count", count);
    Request(record, Merged(std::move(callback)));
}

// Builds a mail from rewards, a date range and localized texts. The texts are sent only under the
// condition tested below, while the rewards and both dates are always part of the body.
void NetworkManager::ReqCheatMailAdd(int mailIndex, const std::vector<ViewRewardItem>& rewardData, int64_t startDate,
                                     int64_t endDate, const std::vector<UserMailData::Localizing>& message,
                                     OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_MAIL_ADD);
    record->AddBody("mailIndex", mailIndex);
    JSONNode rewards = JSONNode::NewArray();
    for (const ViewRewardItem& reward : rewardData) {
        JSONNode entry = JSONNode::NewObject();
        // The enum is written as its integer value, so renumbering it would change what is sent.
        entry.Set("RewardType", static_cast<int>(reward.rewardType));
        entry.Set("ItemID", reward.tid);
        entry.Set("Qty", reward.count);
        rewards.Add(entry);
    }
    record->AddBody("rewardData", rewards);
    record->AddBody("startDate", startDate);
    record->AddBody("endDate", endDate);
    JSONNode messageNode = JSONNode::NewObject();
    // All three conditions must hold. With startDate 0 and two texts, the texts are dropped and
    // "message" goes out as an empty object; with both dates nonzero and two texts, "msgInfoList"
    // holds two entries.
    if (startDate != 0 && endDate != 0 && !message.empty()) {
        JSONNode infos = JSONNode::NewArray();
        for (const UserMailData::Localizing& text : message) {
            JSONNode info = JSONNode::NewObject();
            info.Set("LANGUAGE", text.LANGUAGE);
            info.Set("MESSAGE", text.MESSAGE);
            info.Set("TITLE", text.TITLE);
            infos.Add(info);
        }
        messageNode.Set("msgInfoList", infos);
        messageNode.Set("IsTemplate", false);
        // Repeats the index already sent at the top level, so the message object carries it too.
        messageNode.Set("mailIndex", mailIndex);
    }
    record->AddBody("message", messageNode);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqCheatDeleteUser(OnRequestHandler callback) {
    // Without Merged, nothing here applies the answer to the local player data; that is left to
    // the callback.
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_INIT_USER), std::move(callback));
}

void NetworkManager::ReqCheatStageClear(int stageId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_STAGE_CLEAR);
    record->AddBody("stageId", stageId);
    // Only the cleared stage's record is stored; the stage list reads it when it redraws.
    Request(record, [stageId, callback = std::move(callback)](const JSONNode& node, bool isError) {
        // Errors and answers without "stageClearList" skip the storing but still reach the
        // callback.
        if (!isError && node.IsObject() && node.HasKey("stageClearList")) {
            for (const JSONNode& entry : node["stageClearList"].Children()) {
                // Other stages in the list are ignored. For stageId 12 and entries 11, 12 and 13,
                // only 12 is parsed.
                if (!entry.IsObject() || entry["tid"].AsInt() != stageId) continue;
                DataManager* data = DataManager::Instance();
                // The record needs a user data object and a stage map to live in, so whichever is
                // missing is created first.
                if (!data->UserData()) data->SetUserData(std::make_shared<::UserData>());
                // Taken by reference so that a map created on the next line is stored in the user
                // data and not just in a local variable.
                auto& stages = data->UserData()->stageInfoList;
                if (!stages) stages = std::make_shared<UserMap<int, UserStageDataNew::stageInfo>>();
                DataManager::ParseStageInfo(entry, *stages);
                // Stops at the first match, so a repeated tid later in the list has no effect.
                break;
            }
        }
        if (callback) callback(node, isError);
    });
}

// The body carries a level for the given pass, not an amount of experience.
void NetworkManager::ReqCheatPassExpAdd(int passId, int level, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_PASS_EXP_ADD);
    record->AddBody("passId", passId);
    record->AddBody("level", level);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqCheatGuideStoryOpenAll(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_GUIDE_STORY_OPEN_ALL), Merged(std::move(callback)));
}

void NetworkManager::ReqCheatUserLevelUp(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_USER_LEVEL_UP), Merged(std::move(callback)));
}

void NetworkManager::ReqCheatExplorationCompleteAll(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_EXPLORATION_ALL_COMPLETE), Merged(std::move(callback)));
}

void NetworkManager::ReqCheatTutorialClear(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_TUTORIAL_CLEAR), Merged(std::move(callback)));
}

// Acts on one attendance group, chosen by groupId.
void NetworkManager::ReqCheatAttendance(int groupId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_REWIND_ATTENDANCE);
    record->AddBody("groupId", groupId);
    Request(record, Merged(std::move(callback)));
}

// Same body as the call above; only the endpoint tells the two apart.
void NetworkManager::ReqCheatReturnUserAttendance(int groupId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHEAT_RETURN_USER_ATTENDANCE);
    record->AddBody("groupId", groupId);
    Request(record, Merged(std::move(callback)));
}
