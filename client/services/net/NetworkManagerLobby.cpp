#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/services/net/NetworkManager.h"
#include "client/foundation/core/UtilManager.h"

using platform::JSONNode;

namespace {

constexpr int kRESOLVE_GUIDE = 1111;
constexpr int kRESOLVE_CHIPSET = 1101;

} // namespace

void NetworkManager::ReqSetName(const std::string& setName, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_SET_NAME);
    record->AddBody("name", setName);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChangeName(const std::string& changeName, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_CHANGE_NAME);
    record->AddBody("name", changeName);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChangeTitle(int titleId, int slotNumber, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_CHANGE_TITLE);
    record->AddBody("titleId", titleId);
    record->AddBody("slotNumber", slotNumber);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChangeProfile(int profileCharacterIndex, UserCharacterData::kCLASS profileCharacterType,
                                      OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_CHANGE_PROFILE);
    record->AddBody("profileCharacterIndex", profileCharacterIndex);
    record->AddBody("profileCharacterType", static_cast<int>(profileCharacterType));
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChangeImage(int bookId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_CHANGE_IMAGE);
    record->AddBody("bookId", bookId);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqUpdateFormation(int formationArrayIndex, const std::vector<int>& formation,
                                        const std::string& formationName, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHANGE_FORMATION);
    record->AddBody("num", formationArrayIndex);
    record->AddBody("name", formationName);
    JSONNode form = JSONNode::NewArray();
    for (int value : formation) form.Add(value);
    record->AddBody("form", form);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqItemCharge(int chargeGroup, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kITEM_CHARGE);
    record->AddBody("chargeGroup", chargeGroup);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqItemResolve(const std::vector<std::shared_ptr<UserEntityData>>& decomposeData, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kITEM_ITEM_RESOLVE);
    // The first entry names the kind of the whole list.
    const bool isGuide = !decomposeData.empty() && dynamic_cast<const UserGuideData*>(decomposeData.front().get());
    record->AddBody("itemType", isGuide ? kRESOLVE_GUIDE : kRESOLVE_CHIPSET);
    JSONNode ids = JSONNode::NewArray();
    for (const std::shared_ptr<UserEntityData>& entry : decomposeData)
        if (entry) ids.Add(entry->UNIQUE_ID());
    record->AddBody("resolveItemList", ids);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqItemExchange(int getItemId, int getCount, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kITEM_EXCHANGE);
    record->AddBody("getItemId", getItemId);
    record->AddBody("getCount", getCount);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqItemMake(int makeItemId, int count, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kITEM_MAKE);
    record->AddBody("makeItemId", makeItemId);
    record->AddBody("count", count);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqGacha(int gachaIndex, int gachaRepeat, bool isPity, OnRequestHandler callback) {
    const ConfigData* config = nullptr;
    const int limit = TableManager::Instance()->GuideMaxStack(config);
    const auto& userData = DataManager::Instance()->UserData();
    const size_t owned = userData && userData->guideList ? userData->guideList->size() : 0;
    // Every draw may bring a guide, whatever the banner holds.
    if (static_cast<int64_t>(owned) + gachaRepeat > limit) {
        const std::string message = config ? config->ToBundleString() : std::string();
        OpenMessagePopup(message);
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

void NetworkManager::ReqGachaPity(int gachaIndex, OnRequestHandler callback) { ReqGacha(gachaIndex, 1, true, std::move(callback)); }

void NetworkManager::ReqGachaRecord(int gachaIndex, std::function<void(std::shared_ptr<UserList<UserGachaRecord>>)> callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGACHA_RECORD);
    record->AddBody("gachaId", gachaIndex);
    record->IgnoreErrorPopup = true;
    Request(record, [gachaIndex, callback = std::move(callback)](const JSONNode& node, bool) {
        std::shared_ptr<UserList<UserGachaRecord>> history = DataManager::Instance()->ParseToGachaRecord(gachaIndex, node);
        if (callback) callback(history);
    });
}
