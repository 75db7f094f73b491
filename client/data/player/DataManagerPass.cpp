#include <algorithm>
#include <set>

#include "client/data/player/DataManager.h"
#include "client/data/player/PlayerTableLookup.h"
#include "engine/core/Log.h"

int DataManager::GetPassTotalExp(int groupId) { return GetOrCreatePass(groupId)->totalExp; }
int DataManager::GetPassLevel(int groupId) { return GetOrCreatePass(groupId)->level; }
float DataManager::GetPassProgress01(int groupId) { return GetOrCreatePass(groupId)->progress01; }
int DataManager::GetPassExpInLevel(int groupId) { return GetOrCreatePass(groupId)->expInLevel; }
int DataManager::GetPassNeedInLevel(int groupId) { return GetOrCreatePass(groupId)->needInLevel; }
int DataManager::GetPassWeeklyExp(int groupId) { return GetOrCreatePass(groupId)->expWeekly; }

bool DataManager::HasPremium(int groupId) const {
    if (!m_UserData || !m_UserData->pass) return false;
    const auto& groups = m_UserData->pass->premiumOwnedGroups;
    return std::find(groups.begin(), groups.end(), groupId) != groups.end();
}

bool DataManager::IsFreeClaimed(int groupId, int level) {
    const auto& levels = GetOrCreateClaimState(groupId)->freeClaimedLevels;
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

bool DataManager::IsPaidClaimed(int groupId, int level, int paidIndex) {
    const auto& byLevel = GetOrCreateClaimState(groupId)->paidClaimedByLevel;
    auto it = byLevel.find(level);
    if (it == byLevel.end()) return false;
    return std::find(it->second.begin(), it->second.end(), paidIndex) != it->second.end();
}

bool DataManager::IsPassAllClaimed(int groupId) {
    auto rows = PlayerTableLookup::GetPassLevels(groupId);
    if (!rows || rows->empty()) return false;
    const int reached = GetOrCreatePass(groupId)->level;
    // Level rows always carry both reward lists, so a reached level counts as
    // claimed exactly when its free reward was taken.
    for (const auto& row : *rows)
        if (row.Level <= reached && !IsFreeClaimed(groupId, row.Level)) return false;
    return true;
}

void DataManager::ApplyPassFromGetList(const platform::JSONNode& root) {
    if (root.IsNull() || !root.HasKey("passInfo")) return;
    UpsertPassInfo(root["passInfo"]);
}

void DataManager::TriggerPassChanged(int groupId) {
    if (!m_UserData || !m_UserData->pass || !m_UserData->pass->passList) return;
    auto it = m_UserData->pass->passList->find(groupId);
    if (it == m_UserData->pass->passList->end() || !it->second) return;
    OnPassChanged.Invoke(groupId, it->second);
}
