/*
 * Sends draws, draw history reads and item exchanges. A draw is refused on the client when its
 * guides might not fit, and a pity draw takes the same path as a normal one.
 */
#include "client/data/player/DataManager.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

void NetworkManager::ReqGacha(int gachaIndex, int gachaRepeat, bool isPity, OnRequestHandler callback) {
    const ConfigData* config = nullptr;
    const int limit = TableManager::Instance()->GuideMaxStack(config);
    const auto& userData = DataManager::Instance()->UserData();
    // Missing user data or a missing guide list counts as no guides owned.
    const size_t owned = userData && userData->guideList ? userData->guideList->size() : 0;
    // Every draw may bring a guide, whatever the banner holds.
    if (static_cast<int64_t>(owned) + gachaRepeat > limit) {
        const std::string message = config ? config->ToBundleString() : std::string();
        OpenMessagePopup(message);
        // The refusal reaches the caller as an error, before ReqGacha returns and without any
        // request.
        if (callback) callback(JSONNode(), true);
        return;
    }
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGACHA_DRAW);
    record->AddBody("gachaId", gachaIndex);
    record->AddBody("isPity", isPity);
    record->AddBody("gachaCount", gachaRepeat);
    // The id is the request's key: the server answers a repeat of it with the
    // first answer, so a retry (a copy with the same key) never draws twice.
    record->AddBody("requestId", record->IdempotencyKey());
    Request(record, Merged(std::move(callback)));
}

// Always a single draw, still subject to the guide limit.
void NetworkManager::ReqGachaPity(int gachaIndex, OnRequestHandler callback) { ReqGacha(gachaIndex, 1, true, std::move(callback)); }

void NetworkManager::ReqGachaRecord(int gachaIndex, std::function<void(std::shared_ptr<UserList<UserGachaRecord>>)> callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGACHA_RECORD);
    record->AddBody("gachaId", gachaIndex);
    // The callback type carries no error flag, so the caller receives only a list.
    record->IgnoreErrorPopup = true;
    Request(record, [gachaIndex, callback = std::move(callback)](const JSONNode& node, bool) {
        std::shared_ptr<UserList<UserGachaRecord>> history = DataManager::Instance()->ParseToGachaRecord(gachaIndex, node);
        if (callback) callback(history);
    });
}

void NetworkManager::ReqItemExchange(int getItemId, int getCount, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kITEM_EXCHANGE);
    record->AddBody("getItemId", getItemId);
    record->AddBody("getCount", getCount);
    Request(record, Merged(std::move(callback)));
}
