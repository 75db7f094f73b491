/*
 * Answers questions about a season pass (progress, claims, weekly limit, time left) from the
 * group's record in UserData and from the table rows. The progress and claim getters go through
 * GetOrCreatePass or GetOrCreateClaimState, so asking about an unknown group creates its state;
 * that is why they are not const. HasPremium and TriggerPassChanged only look at what is stored.
 */
#include <algorithm>
#include <set>

#include "client/data/player/DataManager.h"
#include "client/data/player/PlayerTableLookup.h"
#include "client/data/tables/PassTables.h"
#include "client/data/tables/ContentsTables.h"
#include "client/foundation/core/ServerClock.h"
#include "engine/core/Log.h"

// These getters compute nothing: level, progress and experience in the level are as RecalcPass
// last left them.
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

// Rows above the reached level are passed over: at level 3 with rows 1 to 5, only 1, 2 and 3 must
// be claimed.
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

// Without "passInfo" the stored pass state stays as it is.
void DataManager::ApplyPassFromGetList(const platform::JSONNode& root) {
    if (root.IsNull() || !root.HasKey("passInfo")) return;
    UpsertPassInfo(root["passInfo"]);
}

// Announces the record as it stands, without recalculating it; a group with no record raises
// nothing.
void DataManager::TriggerPassChanged(int groupId) {
    if (!m_UserData || !m_UserData->pass || !m_UserData->pass->passList) return;
    auto it = m_UserData->pass->passList->find(groupId);
    if (it == m_UserData->pass->passList->end() || !it->second) return;
    OnPassChanged.Invoke(groupId, it->second);
}

int DataManager::GetWeeklyPassCap(int groupId) const {
    const PassGroupData* group = TableManager::Instance()->GetPassGroupData(groupId);
    if (group) return group->WeeklyEXPLimit;
    // Reported once per group: the caps are asked for on every mission redraw.
    static std::set<int> reported;
    if (reported.insert(groupId).second)
        engine::Log::Warning("pass group " + std::to_string(groupId) + " has no group row; its weekly limit reads as 0");
    return 0;
}

// Reaching the limit exactly counts as capped: with a limit of 1000, 999 is still open and 1000 is
// not.
bool DataManager::IsPassWeeklyCapped(int groupId) { return GetOrCreatePass(groupId)->expWeekly >= GetWeeklyPassCap(groupId); }

int64_t DataManager::GetPassRestTime(int groupId) const {
    const EventData* event = TableManager::Instance()->GetEvent(EventData::kEVENT_TYPE::Pass, groupId);
    int64_t open = 0;
    int64_t close = 0;
    if (!event || !TableManager::TryGetEventWindow(event, open, close)) return 0;
    const int64_t now = ServerClock::GetKST();
    // The window is measured against the Korean clock, so `now` must not be swapped for the UTC
    // stamp. With open 1000 and close 5000, a `now` of 400 gives 600, 1000 gives 4000, and 6000
    // gives 0 because the negative rest is clamped.
    return std::max<int64_t>(0, now < open ? open - now : close - now);
}
