#include "client/data/tables/UserDataQuery.h"

#include "client/data/player/DataManager.h"

namespace {
const UserData* User() {
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    return user.get();
}
} // namespace

bool UserDataQuery::HasUserData() { return User() != nullptr; }

int UserDataQuery::GetUserItemQty(int itemId) {
    const UserData* user = User();
    if (!user || !user->itemList) return 0;
    auto it = user->itemList->find(itemId);
    return it == user->itemList->end() || !it->second ? 0 : it->second->count;
}

std::shared_ptr<const UserStageDataNew::stageInfo> UserDataQuery::TryGetStageClearData(int stageIndex) {
    const UserData* user = User();
    if (!user || !user->stageInfoList) return nullptr;
    auto it = user->stageInfoList->find(stageIndex);
    return it == user->stageInfoList->end() ? nullptr : it->second;
}

std::shared_ptr<const UserStageDataNew::todayStageClear> UserDataQuery::TryGetStageClearDataToDay(int stageIndex) {
    const UserData* user = User();
    if (!user || !user->todayStageClearList) return nullptr;
    auto it = user->todayStageClearList->find(stageIndex);
    return it == user->todayStageClearList->end() ? nullptr : it->second;
}

int64_t UserDataQuery::GetStaminaChargeTime() {
    const UserData* user = User();
    return user && user->userState ? user->userState->staminaUpdateDate : 0;
}

int UserDataQuery::GetAccountLevel() {
    const UserData* user = User();
    return user && user->userInfo ? user->userInfo->level : 0;
}

bool UserDataQuery::HasEsper(int esperIndex) {
    const UserData* user = User();
    return user && user->esperList && user->esperList->contains(esperIndex);
}

bool UserDataQuery::HasGuide(int guideIndex) {
    const UserData* user = User();
    if (!user || !user->guideList) return false;
    for (const auto& [uniqueId, guide] : *user->guideList)
        if (guide && guide->tid == guideIndex) return true;
    return false;
}
