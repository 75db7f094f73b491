#pragma once
#include <memory>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserData.h"
#include "client/data/tables/CharacterTables.h"

// The few reads of the player's records that table rows make (purchase
// counters, mission progress, attendance records, clears and holdings). They
// read the store's records directly and answer "none" while a record is
// absent, as the store's own queries do.
namespace TablePlayerReads {

inline const UserData* User() {
    if (!DataManager::HasInstance()) return nullptr;
    return DataManager::Instance()->UserData().get();
}

template <typename K, typename T>
std::shared_ptr<T> FindRecord(const std::shared_ptr<UserMap<K, T>>& map, const K& key) {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : it->second;
}

inline std::shared_ptr<UserPurchaseInfo> PurchaseData(int shopIndex) {
    const UserData* user = User();
    return user ? FindRecord(user->purchaseList, shopIndex) : nullptr;
}

// The counter the purchase limits read; 0 without a record.
inline int PurchaseCount(int shopIndex) {
    auto info = PurchaseData(shopIndex);
    return info ? info->limitBuyCount : 0;
}

inline std::shared_ptr<UserAchievementData> AchievementData(int listGroup) {
    const UserData* user = User();
    return user ? FindRecord(user->achievementList, listGroup) : nullptr;
}

inline int AchievementValue(int listGroup) {
    auto record = AchievementData(listGroup);
    return record ? record->value : 0;
}

inline std::shared_ptr<UserAttendanceInfo> AttendanceData(int groupId) {
    const UserData* user = User();
    return user ? FindRecord(user->attendanceList, groupId) : nullptr;
}

inline bool HasStageClear(int stageIndex) {
    const UserData* user = User();
    return user && FindRecord(user->stageInfoList, stageIndex) != nullptr;
}

inline int ItemQty(int itemIndex) {
    const UserData* user = User();
    auto item = user ? FindRecord(user->itemList, itemIndex) : nullptr;
    return item ? item->count : 0;
}

inline bool HasEsper(int esperIndex) {
    const UserData* user = User();
    return user && FindRecord(user->esperList, esperIndex) != nullptr;
}

inline bool HasGuide(int guideIndex) {
    const UserData* user = User();
    if (!user || !user->guideList) return false;
    for (const auto& [uniqueId, guide] : *user->guideList)
        if (guide && guide->tid == guideIndex) return true;
    return false;
}

// Guides: the ids the player has obtained; espers: the owned espers' ids.
inline std::vector<int> CharacterTableIdAll(UserCharacterData::kCLASS type) {
    const UserData* user = User();
    if (!user) return {};
    if (type == UserCharacterData::kCLASS::Guide) return user->userState ? user->userState->getGuideTidList : std::vector<int>{};
    std::vector<int> ids;
    if (type == UserCharacterData::kCLASS::Esper && user->esperList) {
        ids.reserve(user->esperList->size());
        for (const auto& [index, esper] : *user->esperList) ids.push_back(index);
    }
    return ids;
}

} // namespace TablePlayerReads
