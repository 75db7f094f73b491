#include <algorithm>
#include <set>

#include "client/data/player/DataManager.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/core/Utility.h"
#include "client/net/NetworkManager.h"

namespace {

constexpr int64_t kDAY_MS = 86400000;

template <typename K, typename T>
std::shared_ptr<T> FindIn(const std::shared_ptr<UserMap<K, T>>& map, const K& key) {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : it->second;
}

} // namespace

// ---- Stages -------------------------------------------------------------------

bool DataManager::TryGetStageClearData(int stageIndex, std::shared_ptr<UserStageDataNew::stageInfo>& info) const {
    info = m_UserData ? FindIn(m_UserData->stageInfoList, stageIndex) : nullptr;
    return info != nullptr;
}

bool DataManager::TryGetStageClearDataToDay(int stageIndex, std::shared_ptr<UserStageDataNew::todayStageClear>& clear) const {
    clear = m_UserData ? FindIn(m_UserData->todayStageClearList, stageIndex) : nullptr;
    return clear != nullptr;
}

// ---- Tutorials ------------------------------------------------------------------

bool DataManager::IsTutorialClear(TutorialDialogueData::kTUTORIAL_GROUP group) const {
    if (!m_UserData || !m_UserData->tutorialList) return false;
    return m_UserData->tutorialList->contains(static_cast<int>(group));
}

namespace {

// The first tutorial row of each non-zero group, in table order.
std::vector<const TutorialDialogueData*> FirstRowOfEachGroup() {
    std::vector<const TutorialDialogueData*> firsts;
    std::set<TutorialDialogueData::kTUTORIAL_GROUP> seen;
    for (const TutorialDialogueData* row : TableManager::Instance()->GetTutorialDatas()) {
        if (row->Group == TutorialDialogueData::kTUTORIAL_GROUP::None) continue;
        if (seen.insert(row->Group).second) firsts.push_back(row);
    }
    return firsts;
}

} // namespace

bool DataManager::IsTutorialClear(TutorialDialogueData::kTRIGGER_TYPE type) const {
    for (const TutorialDialogueData* first : FirstRowOfEachGroup())
        if (first->Trigger == type && !IsTutorialClear(first->Group)) return false;
    return true;
}

TutorialDialogueData::kTUTORIAL_GROUP DataManager::GetLastTutorialClear() const {
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    if (!m_UserData || !m_UserData->tutorialList || m_UserData->tutorialList->empty()) return kGROUP::None;
    int last = 0;
    for (const TutorialDialogueData* first : FirstRowOfEachGroup()) {
        if (first->Trigger != TutorialDialogueData::kTRIGGER_TYPE::GameStart || !IsTutorialClear(first->Group)) continue;
        last = std::max(last, static_cast<int>(first->Group));
    }
    return static_cast<kGROUP>(last);
}

// ---- Exploration ----------------------------------------------------------------

std::shared_ptr<UserExplorationData> DataManager::GetExplorationData(int index) const {
    return m_UserData ? FindIn(m_UserData->explorationList, index) : nullptr;
}

std::shared_ptr<const UserMap<int, UserExplorationData>> DataManager::GetExplorationDataAll() const {
    return m_UserData ? m_UserData->explorationList : nullptr;
}

bool DataManager::IsExplorationRewardable(int index) const {
    auto slot = GetExplorationData(index);
    return slot && slot->IsRewardable();
}

bool DataManager::IsExploring(int index) const {
    auto slot = GetExplorationData(index);
    return slot && slot->endDate != 0 && !slot->IsRewardable();
}

bool DataManager::CanEditFormation(int index) const { return !IsExplorationRewardable(index) && !IsExploring(index); }

float DataManager::GetExploreBlockTime(int index) const {
    auto slot = GetExplorationData(index);
    if (!slot || slot->restartDate == 0) return 0;
    const int64_t rest = slot->restartDate - NetworkManager::GetUniversalTime();
    return rest > 0 ? static_cast<float>(rest) / 1000.0f : 0.0f;
}

bool DataManager::IsReadyNewExplore(int index) const { return CanEditFormation(index) && GetExploreBlockTime(index) == 0; }

bool DataManager::IsExploringEsper(int esperIndex) const {
    return m_UserData && m_UserData->ExploringEspers.contains(esperIndex);
}

UserList<UserEsperData> DataManager::NoExploringEspers() const {
    UserList<UserEsperData> idle;
    if (!m_UserData || !m_UserData->esperList) return idle;
    for (const auto& [tid, esper] : *m_UserData->esperList)
        if (!m_UserData->ExploringEspers.contains(tid)) idle.push_back(esper);
    return idle;
}

int DataManager::GetExplorationTimeIndex(int index) const {
    auto slot = GetExplorationData(index);
    return slot ? slot->timeStep : 0;
}

int DataManager::GetExploringCount() const {
    if (!m_UserData || !m_UserData->explorationList) return 0;
    return static_cast<int>(std::count_if(m_UserData->explorationList->begin(), m_UserData->explorationList->end(),
                                          [](const auto& entry) { return entry.second->endDate != 0; }));
}

std::vector<int> DataManager::GetExploreFormation(int index) const {
    if (auto slot = GetExplorationData(index)) return slot->form;
    const ConfigData* row = nullptr;
    return std::vector<int>(static_cast<size_t>(std::max(0, TableManager::Instance()->ExploreFormationMin(row))), 0);
}

int64_t DataManager::GetExploreRestTime(int index) const {
    auto slot = GetExplorationData(index);
    if (!slot) return 0;
    return std::max<int64_t>(0, slot->endDate - NetworkManager::GetUniversalTime());
}

// ---- Achievements and mail ----------------------------------------------------

std::shared_ptr<UserAchievementData> DataManager::GetUserAchievementData(int listGroup) const {
    return m_UserData ? FindIn(m_UserData->achievementList, listGroup) : nullptr;
}

int DataManager::GetUserAchievementValue(int listGroup) const {
    auto record = GetUserAchievementData(listGroup);
    return record ? record->value : 0;
}

std::shared_ptr<UserMailData> DataManager::GetMailData(const std::string& mailId) const {
    return m_UserData ? FindIn(m_UserData->mailList, mailId) : nullptr;
}

std::shared_ptr<const UserMap<std::string, UserMailData>> DataManager::GetMailDatas() const {
    return m_UserData ? m_UserData->mailList : nullptr;
}

// ---- Purchases ------------------------------------------------------------------

bool DataManager::TryGetPurchaseData(int shopIndex, std::shared_ptr<UserPurchaseInfo>& info) const {
    info = m_UserData ? FindIn(m_UserData->purchaseList, shopIndex) : nullptr;
    return info != nullptr;
}

int DataManager::PurchaseCount(int shopIndex) const {
    std::shared_ptr<UserPurchaseInfo> info;
    return TryGetPurchaseData(shopIndex, info) ? info->limitBuyCount : 0;
}

bool DataManager::IsPurchasedOnce(int shopIndex) const {
    std::shared_ptr<UserPurchaseInfo> info;
    return TryGetPurchaseData(shopIndex, info) && info->buyCount > 0;
}

// ---- Attendance -----------------------------------------------------------------

std::shared_ptr<UserAttendanceInfo> DataManager::GetAttendanceData(int index) const {
    return m_UserData ? FindIn(m_UserData->attendanceList, index) : nullptr;
}

namespace {

// The board runs now: an end is set and not passed.
bool IsRunning(const UserAttendanceInfo& record) {
    return record.endDate != 0 && record.endDate >= NetworkManager::GetUniversalTime();
}

} // namespace

bool DataManager::IsActiveMonthlyAttendance(int index) const {
    auto record = GetAttendanceData(index);
    return record && IsRunning(*record) && Utility::IsValidFromAttendanceResetTime(record->lastAttendanceDate);
}

bool DataManager::IsActiveMonthlyPurchasePopup(int index) const {
    auto record = GetAttendanceData(index);
    return record && IsRunning(*record) && !Utility::IsValidFromAttendanceResetTime(record->lastAttendanceDate);
}

bool DataManager::IsLimitAttendanceEnd(int index, int addDate, int limit, int& remainDay) const {
    remainDay = 0;
    auto record = GetAttendanceData(index);
    if (!record) return false;
    remainDay = static_cast<int>((record->endDate - NetworkManager::GetUniversalTime()) / kDAY_MS);
    return limit < addDate + remainDay;
}

bool DataManager::IsValidResetTime(int64_t compareTime) const { return Utility::IsValidFromAttendanceResetTime(compareTime); }
