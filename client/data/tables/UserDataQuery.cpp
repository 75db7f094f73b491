/*
 * Passes the tables' questions about the player on to DataManager and turns a missing store into a
 * neutral answer. The methods share no state: each one asks Store() afresh, so an answer follows
 * the store as it is at that moment and nothing is cached here. Scalar answers fall back to 0 or
 * false, while records come back as shared pointers that the caller has to test for null.
 */
#include "client/data/tables/UserDataQuery.h"

#include "client/data/player/DataManager.h"

namespace {
// The store when one exists; a table query does not create it.
const DataManager* Store() { return DataManager::HasInstance() ? DataManager::Instance() : nullptr; }
} // namespace

bool UserDataQuery::HasUserData() {
    const DataManager* store = Store();
    // The store can exist before its UserData does, so both are tested.
    return store && store->UserData();
}

int UserDataQuery::GetUserItemQty(int itemId) {
    const DataManager* store = Store();
    return store ? store->GetUserItemQty(itemId) : 0;
}

std::shared_ptr<const UserStageDataNew::stageInfo> UserDataQuery::TryGetStageClearData(int stageIndex) {
    std::shared_ptr<UserStageDataNew::stageInfo> info;
    // The lookup's bool result is dropped: info starts out null, and that null is what tells the
    // caller there is no record.
    if (const DataManager* store = Store()) store->TryGetStageClearData(stageIndex, info);
    return info;
}

std::shared_ptr<const UserStageDataNew::todayStageClear> UserDataQuery::TryGetStageClearDataToDay(int stageIndex) {
    std::shared_ptr<UserStageDataNew::todayStageClear> clear;
    if (const DataManager* store = Store()) store->TryGetStageClearDataToDay(stageIndex, clear);
    return clear;
}

int64_t UserDataQuery::GetStaminaChargeTime() {
    const DataManager* store = Store();
    return store ? store->GetStaminaChargeTime() : 0;
}

int UserDataQuery::GetAccountLevel() {
    const DataManager* store = Store();
    // Two levels can be missing, the player data and its userInfo, and either one gives level 0.
    const UserData* user = store ? store->UserData().get() : nullptr;
    return user && user->userInfo ? user->userInfo->level : 0;
}

bool UserDataQuery::HasEsper(int esperIndex) {
    const DataManager* store = Store();
    return store && store->HasEsper(esperIndex);
}

bool UserDataQuery::HasGuide(int guideIndex) {
    const DataManager* store = Store();
    return store && store->HasGuide(guideIndex);
}

bool UserDataQuery::HasStageClear(int stageIndex) {
    std::shared_ptr<UserStageDataNew::stageInfo> info;
    const DataManager* store = Store();
    // Only the lookup's result counts. Nothing inside info is examined, so a found record is
    // enough for true.
    return store && store->TryGetStageClearData(stageIndex, info);
}

std::string UserDataQuery::GetAccountGmt() {
    const DataManager* store = Store();
    const UserData* user = store ? store->UserData().get() : nullptr;
    return user && user->userInfo ? user->userInfo->gmt : std::string();
}

std::shared_ptr<UserPurchaseInfo> UserDataQuery::GetPurchaseData(int shopIndex) {
    std::shared_ptr<UserPurchaseInfo> info;
    // This record is handed out without const, unlike the stage records above.
    if (const DataManager* store = Store()) store->TryGetPurchaseData(shopIndex, info);
    return info;
}

int UserDataQuery::GetPurchaseCount(int shopIndex) {
    const DataManager* store = Store();
    return store ? store->PurchaseCount(shopIndex) : 0;
}

std::shared_ptr<UserAchievementData> UserDataQuery::GetAchievementData(int listGroup) {
    const DataManager* store = Store();
    return store ? store->GetUserAchievementData(listGroup) : nullptr;
}

int UserDataQuery::GetAchievementValue(int listGroup) {
    const DataManager* store = Store();
    return store ? store->GetUserAchievementValue(listGroup) : 0;
}

std::shared_ptr<UserAttendanceInfo> UserDataQuery::GetAttendanceData(int groupId) {
    const DataManager* store = Store();
    return store ? store->GetAttendanceData(groupId) : nullptr;
}

std::vector<int> UserDataQuery::GetCharacterTableIdAll(UserCharacterData::kCLASS type) {
    const DataManager* store = Store();
    return store ? store->GetCharacterTableIdAll(type) : std::vector<int>{};
}
