/*
 * Sends the requests that change espers and guides: favorite and lock flags, equipment, and growth
 * such as levels, promotion and limit breaks. Each method copies ids and values from its arguments
 * into a RequestData body, and Merged wraps the caller's callback to handle the answer. No method
 * edits the local esper or guide objects itself. Apart from the guide level up, which uses
 * Request, all of them go out through RequestSilence.
 */
#include "client/data/player/UserEntityData.h"
#include "client/services/net/NetworkManager.h"

using platform::JSONNode;

// ---- Flags -------------------------------------------------------------------------

void NetworkManager::ReqEsperUpdateFavorite(const UserEsperData& userEsper, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_UPDATE_FAVORITE);
    record->AddBody("esperId", userEsper.esperId);
    // Sends the flag as it stands in userEsper. Nothing is toggled here, so the object must
    // already hold the wanted value when this is called.
    record->AddBody("isFavorite", userEsper.isFavorite);
    RequestSilence(record, Merged(std::move(callback)));
}

// Same contract as the favorite call: isLock is the state to reach, not a request to flip it.
void NetworkManager::ReqEsperUpdateLock(const UserEsperData& userEsper, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_UPDATE_LOCK);
    record->AddBody("esperId", userEsper.esperId);
    record->AddBody("isLock", userEsper.isLock);
    RequestSilence(record, Merged(std::move(callback)));
}

// The guide version differs in its endpoint and in the "guideId" key; the flag is again sent as it
// stands.
void NetworkManager::ReqGuideUpdateFavorite(const UserGuideData& userGuide, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGUIDE_UPDATE_FAVORITE);
    record->AddBody("guideId", userGuide.guideId);
    record->AddBody("isFavorite", userGuide.isFavorite);
    RequestSilence(record, Merged(std::move(callback)));
}

// Reads guideId and isLock during the call and keeps no reference to userGuide afterwards.
void NetworkManager::ReqGuideUpdateLock(const UserGuideData& userGuide, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGUIDE_UPDATE_LOCK);
    record->AddBody("guideId", userGuide.guideId);
    record->AddBody("isLock", userGuide.isLock);
    RequestSilence(record, Merged(std::move(callback)));
}

// ---- Equipment ---------------------------------------------------------------------

void NetworkManager::ReqEsperEquipGuide(const std::string& esperId, const std::string& guideId, OnRequestHandler callback) {
    // Handles one pair with flat body fields; the overload below uses another endpoint and a list.
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_EQUIP_GUIDE);
    record->AddBody("esperId", esperId);
    record->AddBody("guideId", guideId);
    RequestSilence(record, Merged(std::move(callback)));
}

// Sends many pairs in one request, so they are answered together with a single callback.
void NetworkManager::ReqEsperEquipGuide(const std::vector<EsperPairGuide>& pairs, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_EQUIP_GUIDES);
    JSONNode list = JSONNode::NewArray();
    for (const EsperPairGuide& pair : pairs) {
        JSONNode entry = JSONNode::NewObject();
        entry.Set("esperId", pair.EsperId);
        entry.Set("guideId", pair.GuideId);
        list.Add(entry);
    }
    // The list is added even when pairs is empty, so the request then carries an empty "pairList".
    // Order and duplicates are kept as the caller gave them.
    record->AddBody("pairList", list);
    RequestSilence(record, Merged(std::move(callback)));
}

// Places one chipset in one slot. The slot number is passed through without a range check here.
void NetworkManager::ReqEsperEquipChipset(const std::string& esperId, const std::string& chipsetId, int slotNumber,
                                          OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_EQUIP_CHIPSET);
    record->AddBody("esperId", esperId);
    record->AddBody("chipsetId", chipsetId);
    record->AddBody("slotNumber", slotNumber);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqEsperEquipChipset(const std::string& esperId, const std::vector<std::pair<int, std::string>>& pairs,
                                          OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_EQUIP_CHIPSETS);
    JSONNode list = JSONNode::NewArray();
    // Each pair is slot first, chipset second. Pairs (1, "a") and (3, "b") become two entries,
    // with slotNumber 1 and chipsetId "a", then slotNumber 3 and chipsetId "b".
    for (const auto& [slotNumber, chipsetId] : pairs) {
        JSONNode entry = JSONNode::NewObject();
        entry.Set("slotNumber", slotNumber);
        entry.Set("chipsetId", chipsetId);
        list.Add(entry);
    }
    record->AddBody("pairList", list);
    // The esper id appears once beside the list, because all the pairs belong to the same esper;
    // in the guide overload each entry names its own.
    record->AddBody("esperId", esperId);
    RequestSilence(record, Merged(std::move(callback)));
}

// ---- Growth ------------------------------------------------------------------------

void NetworkManager::ReqEsperLevelUp(const std::string& esperId, const std::vector<UserItemData>& itemList,
                                     OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_LEVEL_UP);
    record->AddBody("esperId", esperId);
    JSONNode items = JSONNode::NewArray();
    // ItemEntry builds the JSON for each used item, as in the guide level up, so both requests
    // describe items the same way.
    for (const UserItemData& item : itemList) items.Add(ItemEntry(item));
    record->AddBody("useItemList", items);
    RequestSilence(record, Merged(std::move(callback)));
}

// Only the esper id is sent; no materials or target rank are named in the body.
void NetworkManager::ReqEsperPromotion(const std::string& esperId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_PROMOTION_UP);
    record->AddBody("esperId", esperId);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqEsperLimitBreak(const std::string& esperId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_LIMITBREAK);
    record->AddBody("esperId", esperId);
    RequestSilence(record, Merged(std::move(callback)));
}

// The body names the skill by type and gives no target level.
void NetworkManager::ReqEsperSkillUp(const std::string& esperId, int skillType, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kESPER_SKILL_UP);
    record->AddBody("esperId", esperId);
    record->AddBody("skillType", skillType);
    RequestSilence(record, Merged(std::move(callback)));
}

// Materials can be guides or items mixed in one list, so they arrive as base class pointers and
// are sorted here into two arrays.
void NetworkManager::ReqGuideLevelUp(const std::string& guideId, const std::vector<std::shared_ptr<UserElementData>>& itemList,
                                     OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGUIDE_LEVEL_UP);
    record->AddBody("guideId", guideId);
    JSONNode items = JSONNode::NewArray();
    JSONNode guides = JSONNode::NewArray();
    for (const std::shared_ptr<UserElementData>& element : itemList) {
        // The dynamic type decides the array. A guide, an item and a null pointer give one entry
        // in "useGuideList", one in "useItemList" and nothing for the null, because dynamic_cast
        // of a null pointer yields null. An element of neither type is left out as well.
        if (const auto* guide = dynamic_cast<const UserGuideData*>(element.get()))
            guides.Add(guide->guideId);
        else if (const auto* item = dynamic_cast<const UserItemData*>(element.get()))
            items.Add(ItemEntry(*item));
    }
    // Both arrays are always sent, even if one or both are empty.
    record->AddBody("useItemList", items);
    record->AddBody("useGuideList", guides);
    Request(record, Merged(std::move(callback)));
}

// As with espers, promotion sends nothing but the id.
void NetworkManager::ReqGuidePromotion(const std::string& guideId, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGUIDE_PROMOTION_UP);
    record->AddBody("guideId", guideId);
    RequestSilence(record, Merged(std::move(callback)));
}

void NetworkManager::ReqGuideLimitBreak(const std::string& guideId, const std::vector<std::shared_ptr<UserGuideData>>& useGuideList,
                                        OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kGUIDE_LIMITBREAK);
    record->AddBody("guideId", guideId);
    JSONNode guides = JSONNode::NewArray();
    // Null entries are skipped, so the list sent can be shorter than useGuideList. Only guides are
    // accepted as material here, hence one array instead of the two used for a level up.
    for (const std::shared_ptr<UserGuideData>& guide : useGuideList)
        if (guide) guides.Add(guide->guideId);
    record->AddBody("useGuideList", guides);
    RequestSilence(record, Merged(std::move(callback)));
}
