#include "client/data/player/DataManager.h"
#include "client/foundation/core/UtilManager.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

void NetworkManager::ReqPassListAll(int groupId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kPASS_LIST);
    record->AddBody("passId", groupId);
    Request(record, [callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, nullptr);
        if (!isError) DataManager::Instance()->ApplyPassFromGetList(node);
        if (callback) callback(node, isError);
    });
}

void NetworkManager::ReqPassReward(int passGroup, int level, bool isPaidReward, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kPASS_REWARD);
    record->AddBody("passId", passGroup);
    record->AddBody("level", level);
    record->AddBody("payType", isPaidReward ? 1 : 0);
    Request(record, [passGroup, callback = std::move(callback)](const JSONNode& node, bool isError) {
        ParseToUserData(node, isError, nullptr);
        ReceivedPassReward(passGroup, node, isError);
        if (!isError) DataManager::Instance()->TriggerPassChanged(passGroup);
        if (callback) callback(node, isError);
    });
}

void NetworkManager::ReqPassRewardAll(int passGroup, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kPASS_REWARD_ALL);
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
        if (!isError) DataManager::Instance()->TriggerPassChanged(passGroup);
        if (callback) callback(node, isError);
    });
}

// The pass screens show their own reward popup from the tables.
void NetworkManager::ReceivedPassReward(int, const JSONNode& result, bool isError) {
    if (!isError) DataManager::Instance()->ParseToRewardData(result, true, true);
}

void NetworkManager::RequestCoupon(const std::string& couponCode, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCOUPONE);
    record->AddBody("code", couponCode);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqRouletteSpin(int rouletteIndex, int spinRepeat, bool isPity, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kROULETTE_SPIN);
    record->AddBody("rouletteId", rouletteIndex);
    record->AddBody("isPity", isPity);
    record->AddBody("rouletteCount", spinRepeat);
    // The id is the request's key, which a retry keeps and the server answers once: a spin is never paid twice.
    record->AddBody("requestId", record->IdempotencyKey());
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqRouletteExchange(int rouletteId, int getCount, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kROULETTE_EXCHANGE);
    record->AddBody("rouletteId", rouletteId);
    record->AddBody("getCount", getCount);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqRouletteGetReceived(int rouletteId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kROULETTE_GETRECEIVED);
    record->AddBody("rouletteId", rouletteId);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqRouletteRecord(int rouletteIndex,
                                       std::function<void(std::shared_ptr<UserList<UserRouletteRecord>>)> callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kROULETTE_SPINRECORD);
    record->AddBody("rouletteId", rouletteIndex);
    record->IgnoreErrorPopup = true;
    Request(record, [rouletteIndex, callback = std::move(callback)](const JSONNode& node, bool isError) {
        DataManager* store = DataManager::Instance();
        std::shared_ptr<UserList<UserRouletteRecord>> history;
        if (!isError) {
            const JSONNode spinLog = node["spinLog"];
            history = store->ParseToRouletteRecord(rouletteIndex, spinLog.IsNone() ? JSONNode::NewArray() : spinLog);
        } else if (const auto& user = store->UserData(); user && user->rouletteRecord) {
            // A failed read says nothing about the history: keep what is stored.
            if (auto it = user->rouletteRecord->find(rouletteIndex); it != user->rouletteRecord->end()) history = it->second;
        }
        if (!history) history = std::make_shared<UserList<UserRouletteRecord>>();
        if (callback) callback(history);
    });
}
