/*
 * Sends the requests that use up, craft, lock and upgrade what the player owns. Each method copies
 * its arguments into a request body before it returns, so the objects passed in need to live only
 * for the call. Lists of owned entries are filtered while they are copied: entries that are null
 * or of an unsuitable class are left out without a message.
 */
#include "client/data/player/UserEntityData.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

namespace {

// These two values are part of the request format, sent as itemType, so they can change only
// together with the server.
constexpr int kRESOLVE_GUIDE = 1111;
constexpr int kRESOLVE_CHIPSET = 1101;

} // namespace

void NetworkManager::ReqItemResolve(const std::vector<std::shared_ptr<UserEntityData>>& decomposeData, OnRequestHandler callback) {
    // Callers must not mix kinds in one list, since a single itemType covers all the ids.
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kITEM_ITEM_RESOLVE);
    // The first entry names the kind of the whole list.
    const bool isGuide = !decomposeData.empty() && dynamic_cast<const UserGuideData*>(decomposeData.front().get());
    // An empty list, or one whose first entry is null, is sent as the chipset kind.
    record->AddBody("itemType", isGuide ? kRESOLVE_GUIDE : kRESOLVE_CHIPSET);
    JSONNode ids = JSONNode::NewArray();
    // Null entries are skipped: a guide, a null and another guide give itemType 1111 with two ids.
    for (const std::shared_ptr<UserEntityData>& entry : decomposeData)
        if (entry) ids.Add(entry->UNIQUE_ID());
    record->AddBody("resolveItemList", ids);
    Request(record, Merged(std::move(callback)));
}

// Nothing is checked here against the player's materials; the item and the count go out as given.
void NetworkManager::ReqItemMake(int makeItemId, int count, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kITEM_MAKE);
    record->AddBody("makeItemId", makeItemId);
    record->AddBody("count", count);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChipsetUpdateLock(const UserChipsetData& userChipset, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHIPSET_UPDATE_LOCK);
    record->AddBody("chipsetId", userChipset.chipsetId);
    // Sends the flag the chipset holds at this moment. Nothing is flipped here, unlike a toggle.
    record->AddBody("isLock", userChipset.isLock);
    RequestSilence(record, Merged(std::move(callback)));
}

// ---- Chipset upgrades --------------------------------------------------------------

void NetworkManager::ReqChipsetLevelUp(const std::string& chipsetId, const std::vector<std::shared_ptr<UserElementData>>& itemList,
                                       OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHIPSET_LEVEL_UP);
    record->AddBody("chipsetId", chipsetId);
    JSONNode items = JSONNode::NewArray();
    // The cast gives null both for a null element and for one that is not an item, so either kind
    // is dropped and the request still goes out with the rest.
    for (const std::shared_ptr<UserElementData>& element : itemList)
        if (const auto* item = dynamic_cast<const UserItemData*>(element.get())) items.Add(ItemEntry(*item));
    record->AddBody("useItemList", items);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChipsetGrantEssence(const std::string& chipsetId, int slotNumber, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHIPSET_USE_GRANT_ESSENCE);
    record->AddBody("chipsetId", chipsetId);
    record->AddBody("slotNumber", slotNumber);
    Request(record, Merged(std::move(callback)));
}

// Names only the chipset, so the caller has no say in the result; the target variant below sends
// the wanted option and value.
void NetworkManager::ReqChipsetResetSubSlotRandom(const std::string& chipsetId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHIPSET_RESET_SUBSLOT_RANDOM);
    record->AddBody("chipsetId", chipsetId);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChipsetResetSubSlotTarget(const std::string& chipsetId, int targetOption, double targetValue,
                                                  OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHIPSET_RESET_SUBSLOT_TARGET);
    record->AddBody("chipsetId", chipsetId);
    record->AddBody("targetOption", targetOption);
    record->AddBody("targetValue", targetValue);
    Request(record, Merged(std::move(callback)));
}

void NetworkManager::ReqChipsetUpdateSubSlotLock(const std::string& chipsetId, int slotNumber, bool isLock,
                                                 OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCHIPSET_UPDATE_SUBSLOT_LOCK);
    record->AddBody("chipsetId", chipsetId);
    record->AddBody("slotNumber", slotNumber);
    // Here the wanted state is an argument of its own, whereas ReqChipsetUpdateLock reads it from
    // the chipset.
    record->AddBody("isLock", isLock);
    Request(record, Merged(std::move(callback)));
}
