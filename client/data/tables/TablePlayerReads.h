#pragma once
#include <memory>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserData.h"
#include "client/data/tables/CharacterTables.h"

// The few reads of the player's records that table rows make (purchase
// counters, mission progress, attendance records, clears and holdings),
// answered by the store's own queries; "none" while there is no store.
namespace TablePlayerReads {

inline const DataManager* Store() { return DataManager::HasInstance() ? DataManager::Instance() : nullptr; }

inline const UserData* User() {
    const DataManager* store = Store();
    return store ? store->UserData().get() : nullptr;
}

inline std::shared_ptr<UserPurchaseInfo> PurchaseData(int shopIndex) {
    std::shared_ptr<UserPurchaseInfo> info;
    if (const DataManager* store = Store()) store->TryGetPurchaseData(shopIndex, info);
    return info;
}

// The counter the purchase limits read; 0 without a record.
inline int PurchaseCount(int shopIndex) {
    const DataManager* store = Store();
    return store ? store->PurchaseCount(shopIndex) : 0;
}

inline std::shared_ptr<UserAchievementData> AchievementData(int listGroup) {
    const DataManager* store = Store();
    return store ? store->GetUserAchievementData(listGroup) : nullptr;
}

inline int AchievementValue(int listGroup) {
    const DataManager* store = Store();
    return store ? store->GetUserAchievementValue(listGroup) : 0;
}

inline std::shared_ptr<UserAttendanceInfo> AttendanceData(int groupId) {
    const DataManager* store = Store();
    return store ? store->GetAttendanceData(groupId) : nullptr;
}

inline bool HasStageClear(int stageIndex) {
    std::shared_ptr<UserStageDataNew::stageInfo> info;
    const DataManager* store = Store();
    return store && store->TryGetStageClearData(stageIndex, info);
}

inline int ItemQty(int itemIndex) {
    const DataManager* store = Store();
    return store ? store->GetUserItemQty(itemIndex) : 0;
}

inline bool HasEsper(int esperIndex) {
    const DataManager* store = Store();
    return store && store->HasEsper(esperIndex);
}

inline bool HasGuide(int guideIndex) {
    const DataManager* store = Store();
    return store && store->HasGuide(guideIndex);
}

// Guides: the ids the player has obtained; espers: the owned espers' ids.
inline std::vector<int> CharacterTableIdAll(UserCharacterData::kCLASS type) {
    const DataManager* store = Store();
    return store ? store->GetCharacterTableIdAll(type) : std::vector<int>{};
}

} // namespace TablePlayerReads
