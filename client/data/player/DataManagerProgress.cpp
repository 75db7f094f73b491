/*
 * Answers questions about the player's progress by joining the records in m_UserData, keyed by
 * table index, with the static rows of TableManager. Nothing here changes those records, and most
 * answers are worked out afresh on each call. A missing store, list or record usually turns into
 * null, zero, false or an empty list, so callers need not check whether the data has arrived.
 * Small lookups built on FindIn feed the larger queries: stage records feed the furthest-stage
 * searches, exploration slots feed the slot states, and attendance records together with purchases
 * decide which boards are offered. Dates are in milliseconds and are compared with ServerClock.
 */
#include <algorithm>
#include <set>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Utility.h"

namespace {

// 24 * 60 * 60 * 1000, in the same unit as the record dates and ServerClock.
constexpr int64_t kDAY_MS = 86400000;

// An absent map and an absent key both come back as null, so a caller cannot tell "not loaded"
// from "no record" by the result.
template <typename K, typename T>
std::shared_ptr<T> FindIn(const std::shared_ptr<UserMap<K, T>>& map, const K& key) {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : it->second;
}

} // namespace

// ---- Stages -------------------------------------------------------------------

bool DataManager::TryGetStageClearData(int stageIndex, std::shared_ptr<UserStageDataNew::stageInfo>& info) const {
    // The out parameter is overwritten on a miss too, so a pointer left from an earlier call never
    // survives a false result. IsOpenDungeonStage reuses one variable across its loop on that
    // basis.
    info = m_UserData ? FindIn(m_UserData->stageInfoList, stageIndex) : nullptr;
    return info != nullptr;
}

// Same contract as TryGetStageClearData, but read from the separate list of today's clears.
bool DataManager::TryGetStageClearDataToDay(int stageIndex, std::shared_ptr<UserStageDataNew::todayStageClear>& clear) const {
    clear = m_UserData ? FindIn(m_UserData->todayStageClearList, stageIndex) : nullptr;
    return clear != nullptr;
}

// Splits the stage's reward groups into those still to be had and those already earned. The
// all-goals and first-clear groups each land in exactly one list, even when the row has 0 for
// them, in which case they go to notYet. An unknown stage leaves both lists empty.
void DataManager::GetStageRewardGroups(int stageIndex, std::deque<kSTAGE_REWARD_GROUPS>& notYet,
                                       std::deque<kSTAGE_REWARD_GROUPS>& rewarded) const {
    notYet.clear();
    rewarded.clear();
    const StageSeqData* row = TableManager::Instance()->GetStageSeqData(stageIndex);
    if (!row) return;
    std::shared_ptr<UserStageDataNew::stageInfo> clear;
    TryGetStageClearData(stageIndex, clear);

    bool allGoals = false;
    // Stays false when the row has no such reward or the player has no record, which sends the
    // group to notYet.
    if (row->RewardGroup.PurposeAllclear != 0 && clear) {
        const std::vector<bool> stars = clear->GetStar();
        // The row and the record may disagree in length, so only the shorter length is examined
        // and the iterator cannot run past the stars. With 3 goals and 5 stars, the first 3 stars
        // decide.
        const size_t goals = std::min(row->BattlePurposeID.size(), stars.size());
        allGoals = std::all_of(stars.begin(), stars.begin() + static_cast<std::ptrdiff_t>(goals), [](bool star) { return star; });
    }
    (allGoals ? rewarded : notYet).push_back(kSTAGE_REWARD_GROUPS::Purpose_Allclear);
    // A record alone is not enough: its first clear date must also be set, as 0 means no first
    // clear.
    const bool firstCleared = row->RewardGroup.FirstClear != 0 && clear && clear->firstClearDate != 0;
    (firstCleared ? rewarded : notYet).push_back(kSTAGE_REWARD_GROUPS::First_Clear);
    // This group never moves to rewarded, whatever the record says, and it is the only one left
    // out entirely when the row has 0 for it.
    if (row->RewardGroup.NormalClear != 0) notYet.push_back(kSTAGE_REWARD_GROUPS::Normal_Clear);
}

// Keeps just the records that still match the tables and leaves out the prologue stage. The
// furthest-stage searches depend on this filter: they use the chapter group of each returned stage
// without a null check, so loosening it would break them.
UserList<UserStageDataNew::stageInfo> DataManager::GetStageInfos() const {
    UserList<UserStageDataNew::stageInfo> stages;
    if (!m_UserData || !m_UserData->stageInfoList) return stages;
    const TableManager& tables = *TableManager::Instance();
    const int prologue = tables.GetConfigDataValue<int>("Prologue_Stage_01", 1);
    for (const auto& [tid, info] : *m_UserData->stageInfoList) {
        if (tid == prologue || !tables.GetStageSeqData(tid) || !tables.GetStageGroupDataBySequenceIndex(tid)) continue;
        stages.push_back(info);
    }
    return stages;
}

namespace {

// Furthest first: chapter, then spot; equal spots keep their order.
void SortFurthestFirst(std::vector<const StageChapterGroupData*>& groups) {
    std::stable_sort(groups.begin(), groups.end(), [](const StageChapterGroupData* a, const StageChapterGroupData* b) {
        // Chapter decides before spot: chapter 3 spot 1 sorts ahead of chapter 2 spot 9.
        if (a->StageMainGroup != b->StageMainGroup) return a->StageMainGroup > b->StageMainGroup;
        return a->StageSubGroup > b->StageSubGroup;
    });
}

} // namespace

// Gives the furthest group in which the player has a stage record. A player without one gets the
// first group of the first chapter, so null comes back only when the tables have no chapter or
// that chapter has no group.
const StageChapterGroupData* DataManager::GetLastClearNormalStageGroup() const {
    const TableManager& tables = *TableManager::Instance();
    std::vector<const StageChapterGroupData*> reached;
    // The lookup repeats one that GetStageInfos has already made, so it yields a group for each
    // stage here; the sort dereferences them all.
    for (const auto& info : GetStageInfos()) reached.push_back(tables.GetStageGroupDataBySequenceIndex(info->tid));
    SortFurthestFirst(reached);
    if (!reached.empty()) return reached.front();

    const std::vector<const ChapterGroupData*> chapters = tables.GetChapterGroupDatas();
    if (chapters.empty()) return nullptr;
    const std::vector<const StageChapterGroupData*> first = tables.GetStageGroupDatas(chapters.front()->StageMainGroup);
    return first.empty() ? nullptr : first.front();
}

// Works in two passes: the furthest group whose hard stage has a record, or else the furthest
// group whose hard mode is unlocked. Null means that neither exists.
const StageChapterGroupData* DataManager::GetLastClearHardStageGroup() const {
    const TableManager& tables = *TableManager::Instance();
    std::vector<const StageChapterGroupData*> groups;
    for (const auto& info : GetStageInfos()) {
        const StageChapterGroupData* group = tables.GetStageGroupDataBySequenceIndex(info->tid);
        // A group is found through its normal stage as well, so the index has to equal the hard
        // stage for the record to count.
        if (group->StageHard == info->tid) groups.push_back(group);
    }
    SortFurthestFirst(groups);
    if (!groups.empty()) return groups.front();

    // The list is known to be empty at this point and is reused for candidates. A StageHard of 0
    // marks a group without a hard stage.
    for (const StageChapterGroupData* group : tables.GetStageGroupDatas()) {
        if (group->StageHard == 0) continue;
        if (const StageChapterGroupData* holder = tables.GetStageGroupDataBySequenceIndex(group->StageHard)) groups.push_back(holder);
    }
    SortFurthestFirst(groups);
    // The list runs from furthest to nearest, so the first unlocked group is the furthest one.
    for (const StageChapterGroupData* group : groups)
        if (group->IsHardUnlocked()) return group;
    return nullptr;
}

// Scans for the highest step on record in the sub-group, and gives null when there is none. Stages
// that belong to no dungeon group are passed over, and on equal steps the one met first is kept.
const DungeonStageGroupData* DataManager::GetLastClearDungeonGroup(DungeonSubGroupData::kSUB_GROUP subGroup) const {
    const TableManager& tables = *TableManager::Instance();
    const DungeonStageGroupData* last = nullptr;
    for (const auto& info : GetStageInfos()) {
        const DungeonStageGroupData* step = tables.GetStageDungeonGroupDataBySequenceIndex(info->tid);
        if (step && step->SubGroup == subGroup && (!last || step->StageStep > last->StageStep)) last = step;
    }
    return last;
}

// A step is open when it is not beyond the first step without a clear record. Earlier steps
// therefore stay open after they are cleared.
bool DataManager::IsOpenDungeonStage(int stageSeq) const {
    const TableManager& tables = *TableManager::Instance();
    const DungeonStageGroupData* step = tables.GetDungeonStageGroupData(stageSeq);
    if (!step) return false;
    const std::vector<const DungeonStageGroupData*> steps = tables.GetDungeonStageGroupDatas(step->SubGroup);
    // front() needs a non-empty list; this rests on the table returning at least the requested
    // step for its own sub-group.
    const DungeonStageGroupData* before = steps.front();
    std::shared_ptr<UserStageDataNew::stageInfo> clear;
    // Moves forward one step for each clear and then stays put, because the same uncleared step is
    // tested again on the remaining rounds. With steps 1 to 4 and clears for 1 and 2, it stops at
    // 3, so 1 to 3 are open and 4 is not. This relies on the table giving the steps in ascending
    // order.
    for (size_t i = 1; i < steps.size(); ++i)
        if (TryGetStageClearData(before->StageID, clear)) before = steps[i];
    return before->StageStep >= step->StageStep;
}

// ---- Tutorials ------------------------------------------------------------------

bool DataManager::IsTutorialClear(TutorialDialogueData::kTUTORIAL_GROUP group) const {
    if (!m_UserData || !m_UserData->tutorialList) return false;
    // The presence of the group's number is the whole test; no state is read from an entry.
    return m_UserData->tutorialList->contains(static_cast<int>(group));
}

namespace {

// The first tutorial row of each non-zero group, in table order.
std::vector<const TutorialDialogueData*> FirstRowOfEachGroup() {
    std::vector<const TutorialDialogueData*> firsts;
    std::set<TutorialDialogueData::kTUTORIAL_GROUP> seen;
    for (const TutorialDialogueData* row : TableManager::Instance()->GetTutorialDatas()) {
        if (row->Group == TutorialDialogueData::kTUTORIAL_GROUP::None) continue;
        // insert().second is true just the first time a group is met. The set only detects
        // repeats, while the vector keeps the table order.
        if (seen.insert(row->Group).second) firsts.push_back(row);
    }
    return firsts;
}

} // namespace

// True when every group that begins with this trigger is cleared. Only a group's first row is
// looked at, so a later row with the same trigger has no effect, and a trigger that starts no
// group gives true.
bool DataManager::IsTutorialClear(TutorialDialogueData::kTRIGGER_TYPE type) const {
    for (const TutorialDialogueData* first : FirstRowOfEachGroup())
        if (first->Trigger == type && !IsTutorialClear(first->Group)) return false;
    return true;
}

// "Last" means the highest group number, not the most recent clear. Only groups whose first row
// has the GameStart trigger take part, so clearing another kind does not move the result.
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

// Shares the store's own map instead of copying it, so later changes to the map show through the
// returned pointer.
std::shared_ptr<const UserMap<int, UserExplorationData>> DataManager::GetExplorationDataAll() const {
    return m_UserData ? m_UserData->explorationList : nullptr;
}

bool DataManager::IsExplorationRewardable(int index) const {
    auto slot = GetExplorationData(index);
    return slot && slot->IsRewardable();
}

// A slot with an end date is either still running or waiting for its reward; only the first counts
// here. An end date of 0 means that nothing was sent out.
bool DataManager::IsExploring(int index) const {
    auto slot = GetExplorationData(index);
    return slot && slot->endDate != 0 && !slot->IsRewardable();
}

// A slot with no record passes both tests and can be edited.
bool DataManager::CanEditFormation(int index) const { return !IsExplorationRewardable(index) && !IsExploring(index); }

float DataManager::GetExploreBlockTime(int index) const {
    auto slot = GetExplorationData(index);
    if (!slot || slot->restartDate == 0) return 0;
    const int64_t rest = slot->restartDate - ServerClock::GetUniversalTime();
    // Milliseconds become seconds: a restart 2500 ms ahead gives 2.5. A moment already passed
    // gives exactly 0, which IsReadyNewExplore compares against.
    return rest > 0 ? static_cast<float>(rest) / 1000.0f : 0.0f;
}

bool DataManager::IsReadyNewExplore(int index) const { return CanEditFormation(index) && GetExploreBlockTime(index) == 0; }

// Reads the separate ExploringEspers set and not the formations of the slots, as NoExploringEspers
// does too.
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

// Counts each slot with an end date, including those already rewardable, so one running and one
// finished slot give 2 although IsExploring is true for one of them.
int DataManager::GetExploringCount() const {
    if (!m_UserData || !m_UserData->explorationList) return 0;
    return static_cast<int>(std::count_if(m_UserData->explorationList->begin(), m_UserData->explorationList->end(),
                                          [](const auto& entry) { return entry.second->endDate != 0; }));
}

std::vector<int> DataManager::GetExploreFormation(int index) const {
    if (auto slot = GetExplorationData(index)) return slot->form;
    const ConfigData* row = nullptr;
    // Without a record the formation is a row of zeros of the configured minimum size. The clamp
    // matters because a negative number cast to size_t would ask for a huge vector.
    return std::vector<int>(static_cast<size_t>(std::max(0, TableManager::Instance()->ExploreFormationMin(row))), 0);
}

// The result is in milliseconds, unlike the seconds of GetExploreBlockTime. A slot with an end
// date of 0 gives a negative difference and is clamped to 0.
int64_t DataManager::GetExploreRestTime(int index) const {
    auto slot = GetExplorationData(index);
    if (!slot) return 0;
    return std::max<int64_t>(0, slot->endDate - ServerClock::GetUniversalTime());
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

float DataManager::GetUserAchievementProgress(const MissionData& mission) const {
    auto record = GetUserAchievementData(mission.ListGroup);
    // A mission without a count would divide by zero; it has no progress to show.
    if (!record || mission.MissionClearCount == 0) return 0;
    // Both sides are cast first, as integer division would drop the fraction: 3 of 4 gives 0.75.
    // The result is not capped, so 6 of 4 gives 1.5.
    return static_cast<float>(record->value) / static_cast<float>(mission.MissionClearCount);
}

// Needs a record, a value that has reached the count, and a reward not yet taken. Reaching the
// count exactly is enough.
bool DataManager::IsUserAchievementRewardable(const MissionData& mission) const {
    auto record = GetUserAchievementData(mission.ListGroup);
    return record && record->value >= mission.MissionClearCount && !record->isReward;
}

// ---- Purchases ------------------------------------------------------------------

bool DataManager::TryGetPurchaseData(int shopIndex, std::shared_ptr<UserPurchaseInfo>& info) const {
    info = m_UserData ? FindIn(m_UserData->purchaseList, shopIndex) : nullptr;
    return info != nullptr;
}

// Reads limitBuyCount, whereas IsPurchasedOnce reads buyCount. They are separate counters, so
// neither answer should be derived from the other.
int DataManager::PurchaseCount(int shopIndex) const {
    std::shared_ptr<UserPurchaseInfo> info;
    return TryGetPurchaseData(shopIndex, info) ? info->limitBuyCount : 0;
}

bool DataManager::IsPurchasedOnce(int shopIndex) const {
    std::shared_ptr<UserPurchaseInfo> info;
    return TryGetPurchaseData(shopIndex, info) && info->buyCount > 0;
}

// The table store answers it from this store's purchase counters.
std::vector<const ShopFlashSaleData*> DataManager::OpendFlashShopDataAll() const {
    return TableManager::Instance()->OpendFlashShopDataAll();
}

// ---- Attendance -----------------------------------------------------------------

std::shared_ptr<UserAttendanceInfo> DataManager::GetAttendanceData(int index) const {
    return m_UserData ? FindIn(m_UserData->attendanceList, index) : nullptr;
}

namespace {

// The board runs now: an end is set and not passed.
bool IsRunning(const UserAttendanceInfo& record) {
    // The end is inclusive: a board whose end date equals the current time still runs.
    return record.endDate != 0 && record.endDate >= ServerClock::GetUniversalTime();
}

} // namespace

// True while the board runs and today's check-in is still due. IsActiveMonthlyPurchasePopup is its
// counterpart for a running board whose check-in has been made since the reset, so the two are not
// both true for the same state.
bool DataManager::IsActiveMonthlyAttendance(int index) const {
    auto record = GetAttendanceData(index);
    return record && IsRunning(*record) && Utility::IsValidFromAttendanceResetTime(record->lastAttendanceDate);
}

bool DataManager::IsActiveMonthlyPurchasePopup(int index) const {
    auto record = GetAttendanceData(index);
    return record && IsRunning(*record) && !Utility::IsValidFromAttendanceResetTime(record->lastAttendanceDate);
}

// Tells whether adding addDate days to the whole days left would exceed the limit. With 2.5 days
// left, remainDay is 2; adding 30 against a limit of 31 compares 31 < 32 and gives true. Without a
// record, remainDay is 0 and the answer is false.
bool DataManager::IsLimitAttendanceEnd(int index, int addDate, int limit, int& remainDay) const {
    remainDay = 0;
    auto record = GetAttendanceData(index);
    if (!record) return false;
    // Division truncates toward zero, so a part of a day is dropped. An end 36 hours ago gives -1,
    // and one 12 hours ago gives 0.
    remainDay = static_cast<int>((record->endDate - ServerClock::GetUniversalTime()) / kDAY_MS);
    return limit < addDate + remainDay;
}

bool DataManager::IsValidResetTime(int64_t compareTime) const { return Utility::IsValidFromAttendanceResetTime(compareTime); }

namespace {

// A board the player has a record of takes a check-in when it is not finished
// (or starts over) and today's reset has passed since the last one.
bool TakesCheckIn(const AttendanceGroupData& board, const UserAttendanceInfo& record) {
    // The next check-in must still have a place on the board. With 7 entries, a count of 6 passes
    // because 7 > 7 is false, and a count of 7 is finished. Repeating boards skip this test.
    if (!board.IsRepeat() && record.nowCount + 1 > TableManager::Instance()->GetAttendanceListMaxCount(board.Index)) return false;
    return Utility::IsValidFromAttendanceResetTime(record.lastAttendanceDate);
}

} // namespace

bool DataManager::GetAvailableAttendanceList(std::deque<const AttendanceGroupData*>& queue) const {
    queue.clear();
    if (!m_UserData) return false;
    for (const AttendanceGroupData* board : TableManager::Instance()->GetAvailableAttendance()) {
        auto record = GetAttendanceData(board->Index);
        // A board without a record has never been checked in to, so it is offered without further
        // tests.
        if (!record || TakesCheckIn(*board, *record)) queue.push_back(board);
    }
    return !queue.empty();
}

// Offers a monthly board only if its product was bought and a record exists. This differs from the
// other two lists, where a missing record makes the board available.
bool DataManager::GetAvailableMonthlyList(std::deque<const AttendanceGroupData*>& queue) const {
    queue.clear();
    if (!m_UserData) return false;
    const int64_t now = ServerClock::GetUniversalTime();
    for (const AttendanceGroupData* board : TableManager::Instance()->GetMonthlyAttendanceList()) {
        if (!IsPurchasedOnce(board->ProductID)) continue;
        auto record = GetAttendanceData(board->Index);
        // An end date of 0 counts as not expired here, while IsRunning treats it as not running.
        if (!record || (record->endDate != 0 && record->endDate < now)) continue;
        if (Utility::IsValidFromAttendanceResetTime(record->lastAttendanceDate)) queue.push_back(board);
    }
    return !queue.empty();
}

bool DataManager::GetAvailableEventList(std::deque<const AttendanceGroupData*>& queue) const {
    using kTYPE = AttendanceGroupData::kATTENDANCE_TYPE;
    queue.clear();
    if (!m_UserData) return false;
    const TableManager& tables = *TableManager::Instance();
    // The event's open and close dates are compared in KST; the limits per player further down use
    // universal time.
    const int64_t nowKst = ServerClock::GetKST();
    // Day limits are compared in single precision, a step of about two
    // minutes at today's dates, as the boards have always been offered.
    const float now = static_cast<float>(ServerClock::GetUniversalTime());
    const float day = static_cast<float>(kDAY_MS);
    for (const AttendanceGroupData* board : tables.GetAvailableEventAttendance()) {
        const EventData* event = tables.GetEventDataByType(EventData::kEVENT_TYPE::Attendance, board->Index);
        int64_t open = 0;
        int64_t close = 0;
        // Both ends of the window are inclusive. A board with no event row, or whose dates cannot
        // be obtained, is skipped.
        if (!event || !event->OpenDateEpoch(open) || !event->CloseDateEpoch(close) || nowKst < open || nowKst > close) continue;

        auto record = GetAttendanceData(board->Index);
        const float limitDays = tables.GetConfigDataValue<float>("Attendancelimit_01", 1);
        // The player's record ages out limitDays after its creation. With a limit of 7, a record
        // made 8 days ago is expired. No record, or a creation date of 0, never expires.
        const bool recordExpired =
            record && record->createDate != 0 && static_cast<float>(record->createDate) + limitDays * day <= now;
        switch (board->AttendanceType) {
        case kTYPE::ReturnUser: {
            const float returnDays = tables.GetConfigDataValue<float>("ReturnUserDay", 1);
            // Uses the player's overall last attendance and not this board's. Inside the switch,
            // continue moves on to the next board, while break goes on to the check-in test below.
            if (!(now > static_cast<float>(m_UserData->lastAttendanceDate) + returnDays * day)) continue;
            if (recordExpired) continue;
            break;
        }
        case kTYPE::NewUser: {
            // Without user info the join date is 0, which lies so far back that the limit has
            // passed and the board is skipped.
            const int64_t joined = m_UserData->userInfo ? m_UserData->userInfo->createDate : 0;
            if (now >= static_cast<float>(joined) + limitDays * day) continue;
            if (recordExpired) continue;
            break;
        }
        // Event boards have no limit per player, so recordExpired is ignored for them.
        case kTYPE::Event: break;
        default: continue;
        }
        if (!record || TakesCheckIn(*board, *record)) queue.push_back(board);
    }
    return !queue.empty();
}

// Stops at the first kind that has a board. Each call clears the queue before filling it, so one
// queue can serve all three.
bool DataManager::IsAvailableAttendance() const {
    std::deque<const AttendanceGroupData*> queue;
    return GetAvailableAttendanceList(queue) || GetAvailableMonthlyList(queue) || GetAvailableEventList(queue);
}
