/*
 * Reads the pass list, claims pass rewards and buys pass levels. The answers share one order:
 * merge into the user data, apply the pass-specific step, and only then call the caller, so that a
 * callback finds the pass state up to date. After an error the pass-specific steps are skipped,
 * but the caller is still called.
 */
#include "client/data/player/DataManager.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

void NetworkManager::ReqPassListAll(int groupId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kPASS_LIST);
    record->AddBody("passId", groupId);
    Request(record, [callback = std::move(callback)](const JSONNode& node, bool isError) {
        // The callback is withheld from the merge with nullptr, because it has to wait for
        // ApplyPassFromGetList.
        ParseToUserData(node, isError, nullptr);
        if (!isError) DataManager::Instance()->ApplyPassFromGetList(node);
        if (callback) callback(node, isError);
    });
}

void NetworkManager::ReqPassReward(int passGroup, int level, bool isPaidReward, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kPASS_REWARD);
    record->AddBody("passId", passGroup);
    record->AddBody("level", level);
    // Paid and free rewards of one level are claimed separately, as payType 1 and 0.
    record->AddBody("payType", isPaidReward ? 1 : 0);
    // The lambda holds no manager pointer; it can call ParseToUserData and ReceivedPassReward
    // because they are static.
    Request(record, [passGroup, callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, nullptr);
        ReceivedPassReward(passGroup, node, isError);
        // Raised after the merge, so that listeners reading the pass see the claimed state.
        if (!isError) DataManager::Instance()->TriggerPassChanged(passGroup);
        if (callback) callback(node, isError);
    });
}

void NetworkManager::ReqPassRewardAll(int passGroup, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kPASS_REWARD_ALL);
    // No level or payType is sent, so the server decides which rewards are claimed.
    record->AddBody("passId", passGroup);
    Request(record, [passGroup, callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, nullptr);
        ReceivedPassReward(passGroup, node, isError);
        if (!isError) DataManager::Instance()->TriggerPassChanged(passGroup);
        if (callback) callback(node, isError);
    });
}

void NetworkManager::ReqPassBuyLevel(int passGroup, int level, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kPASS_BUY_LEVEL);
    record->AddBody("passId", passGroup);
    record->AddBody("level", level);
    Request(record, [passGroup, callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, nullptr);
        // Buying levels has no reward step: the merge is followed directly by the change event.
        if (!isError) DataManager::Instance()->TriggerPassChanged(passGroup);
        if (callback) callback(node, isError);
    });
}

// The pass screens show their own reward popup from the tables.
void NetworkManager::ReceivedPassReward(int, const JSONNode& result, bool isError) {
    if (!isError) DataManager::Instance()->ParseToRewardData(result, true, true);
}
