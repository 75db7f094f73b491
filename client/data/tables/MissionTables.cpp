/*
 * Loads the mission, mail and attendance tables, and combines their rows with player records, the
 * server clock and the event schedule to tell what is claimable or open. MissionQueries reads the
 * stores the load methods fill and hands out pointers into them, which must be dropped before the
 * matching release. A mission's list can depend on the passes open at that moment, and its state
 * on the achievement record named by ListGroup. Attendance queries filter the boards in table
 * order first and then, where an order is promised, sort them stably.
 */
#include "client/data/tables/MissionTables.h"

#include <algorithm>
#include <limits>
#include <map>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/core/ServerClock.h"
#include "engine/core/Log.h"
#include "platform/DateTime.h"

// A written number is cast as it stands. A mission written with 0 depends on the passes open right
// now, so its answer can change when a pass opens or closes: one open pass that also has 0 makes
// it EventMission, otherwise it is None. Each call for such a mission collects the open passes
// again, which adds up in loops over the table.
MissionData::kCONTENTS_TYPE MissionData::GetContentsType() const {
    if (MissionContentsType != 0) return static_cast<kCONTENTS_TYPE>(MissionContentsType);
    for (const PassGroupData* pass : TableManager::Instance()->GetOpenPassGroups())
        if (pass->MissionContentsType == 0) return kCONTENTS_TYPE::EventMission;
    return kCONTENTS_TYPE::None;
}

MissionData::kMISSION_STATE MissionData::MissionState() const {
    auto record = UserDataQuery::GetAchievementData(ListGroup);
    if (!record) return kMISSION_STATE::InProgress;
    // A taken reward decides the state before step and value are looked at.
    if (record->isReward) return kMISSION_STATE::Achieved;
    // The step has to match as well as the value. A record at step 2 with value 50 makes the step
    // 2 mission with target 50 claimable, while a step 3 mission with target 40 stays in progress.
    if (record->step == MissionStep && record->value >= MissionClearCount) return kMISSION_STATE::Achieve;
    return kMISSION_STATE::InProgress;
}

// Progress is the plain ratio and is not capped: value 15 against target 10 gives 1.5, so a caller
// that needs 0 to 1 has to clamp it. The float casts keep 3 of 4 at 0.75, where integer division
// would give 0.
void MissionData::MissionStates(kMISSION_STATE& state, float& progress, int& userMissionValue) const {
    state = MissionState();
    userMissionValue = UserDataQuery::GetAchievementValue(ListGroup);
    // A target of 0 is reached at once, as MissionState reads it.
    progress = MissionClearCount > 0 ? static_cast<float>(userMissionValue) / static_cast<float>(MissionClearCount) : 1.0f;
}

std::vector<const MissionData*> MissionData::BasicSorting(const std::vector<const MissionData*>& collection) {
    // The wanted order differs from the enum's numbers, where InProgress is 0 and Achieve is 1, so
    // states are turned into ranks first.
    auto rank = [](kMISSION_STATE state) {
        switch (state) {
        case kMISSION_STATE::Achieve: return 0;
        case kMISSION_STATE::InProgress: return 1;
        default: return 2;
        }
    };
    // Each state is read once and kept beside its mission. Reading it inside the comparison would
    // look up the player's record again and again, and a rank that changed during the sort would
    // break the consistent order std::stable_sort requires. Null entries are dropped, so the
    // result can be shorter than the input.
    std::vector<std::pair<int, const MissionData*>> ranked;
    ranked.reserve(collection.size());
    for (const MissionData* mission : collection)
        if (mission) ranked.emplace_back(rank(mission->MissionState()), mission);
    // Mission 7 in progress with 9 and 4 both claimable comes out as 4, 9, 7.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->Index < b.second->Index;
    });
    std::vector<const MissionData*> sorted;
    sorted.reserve(ranked.size());
    for (const auto& [r, mission] : ranked) sorted.push_back(mission);
    return sorted;
}

// ---- Missions and mail --------------------------------------------------------

void TableManager::ReleaseMissionDatas() {
    m_Stores->m_DictOfAchievementsData.clear();
    m_Stores->m_DictOfMissionData.clear();
    m_Stores->m_DictOfMissionClassIDs.clear();
}

void TableManager::LoadMissionDatas() {
    LoadDataToDict(m_PathOfAchievements, m_Stores->m_DictOfAchievementsData, [](const AchievementsData& row) { return row.Index; });
    LoadDataToDict(m_PathOfMission, m_Stores->m_DictOfMissionData, [](const MissionData& row) { return row.Index; });
    LoadDataToDict(m_PathOfMissionClassID, m_Stores->m_DictOfMissionClassIDs, [](const MissionClassID& row) { return row.Index; });
}

void TableManager::ReleaseMailDatas() { m_Stores->m_DictOfMail.clear(); }

void TableManager::LoadMailDatas() {
    LoadDataToDict(m_PathOfMail, m_Stores->m_DictOfMail, [](const MailData& row) { return row.Index; });
}

const MissionData* MissionQueries::GetMissionData(kMISSION_GROUP1 group, kMISSION_GROUP2 condition1,
                                                kMISSION_GROUP3 condition2) const {
    for (const auto& [index, mission] : Stores()->m_DictOfMissionData) {
        // A mission whose class row is absent cannot match. All three parts have to be equal:
        // action numbers repeat between subjects, so the subject cannot be left out, and a filter
        // of All is compared like any other value, not as a wildcard.
        const MissionClassID* row = GetMissionClassData(mission.MissionClassID);
        if (row && row->MissionGroup1 == group && row->MissionGroup2 == condition1 && row->MissionGroup3 == condition2)
            return &mission;
    }
    return nullptr;
}

std::vector<const MissionData*> MissionQueries::GetMissionDatas(MissionData::kCONTENTS_TYPE contentsType,
                                                              const std::vector<int>& excludeMissionClassIDs) const {
    std::vector<const MissionData*> list;
    for (const auto& [index, mission] : Stores()->m_DictOfMissionData) {
        // Exclusion is tested first because GetContentsType may have to walk the open passes.
        if (std::find(excludeMissionClassIDs.begin(), excludeMissionClassIDs.end(), mission.MissionClassID) !=
            excludeMissionClassIDs.end())
            continue;
        if (mission.GetContentsType() == contentsType) list.push_back(&mission);
    }
    return list;
}

std::vector<const MissionData*> MissionQueries::GetMissionDatas(MissionData::kCONTENTS_TYPE contentsType) const {
    return GetMissionDatas(contentsType, {});
}

// Compares the number as written and bypasses GetContentsType, so 0 returns the missions written
// with 0 whether or not a pass is open.
std::vector<const MissionData*> MissionQueries::GetMissionDatas(int contentsType) const {
    std::vector<const MissionData*> list;
    for (const auto& [index, mission] : Stores()->m_DictOfMissionData)
        if (mission.MissionContentsType == contentsType) list.push_back(&mission);
    return list;
}

// ---- Attendance ---------------------------------------------------------------

void TableManager::ReleaseAttendanceDatas() {
    m_Stores->m_DictOfAttendanceList.clear();
    m_Stores->m_DictOfAttendanceGroup.clear();
}

void TableManager::LoadAttendanceDatas() {
    // The loop below appends to the lists, so without this clear a repeated load would double the
    // days of each board.
    m_Stores->m_DictOfAttendanceList.clear();
    // The std::move in the loop is only a cast. The row is emptied when push_back runs, after its
    // AttendanceGroupID has picked the list.
    for (AttendanceListData& row : GetBundleJson<AttendanceListData>(m_PathOfAttendanceList))
        m_Stores->m_DictOfAttendanceList[row.AttendanceGroupID].push_back(std::move(row));
    LoadDataToDict(m_PathOfAttendanceGroup, m_Stores->m_DictOfAttendanceGroup, [](const AttendanceGroupData& row) { return row.Index; });
}

namespace {
using kATTENDANCE_TYPE = AttendanceGroupData::kATTENDANCE_TYPE;

// Boards with an equal Sort keep the order they came in, which for the callers here is table
// order.
void SortBySort(std::vector<const AttendanceGroupData*>& boards) {
    std::stable_sort(boards.begin(), boards.end(),
                     [](const AttendanceGroupData* a, const AttendanceGroupData* b) { return a->Sort < b->Sort; });
}

bool IsEventBoard(kATTENDANCE_TYPE type) {
    return type == kATTENDANCE_TYPE::Event || type == kATTENDANCE_TYPE::NewUser || type == kATTENDANCE_TYPE::ReturnUser;
}
} // namespace

std::vector<const AttendanceGroupData*> MissionQueries::GetAttendanceGroupListByType(
    const std::vector<AttendanceGroupData::kATTENDANCE_TYPE>& types) const {
    // The order of types has no effect on the result, which stays in table order; an empty list of
    // types matches no board.
    std::vector<const AttendanceGroupData*> boards;
    for (const auto& [index, board] : Stores()->m_DictOfAttendanceGroup)
        if (std::find(types.begin(), types.end(), board.AttendanceType) != types.end()) boards.push_back(&board);
    return boards;
}

std::vector<const AttendanceGroupData*> MissionQueries::GetAvailableAttendance() const {
    std::vector<const AttendanceGroupData*> boards;
    // An Always board that is a shop product is left to GetMonthlyAttendanceList, so an Always
    // board lands in exactly one of the two lists.
    for (const auto& [index, board] : Stores()->m_DictOfAttendanceGroup)
        if (board.AttendanceType == kATTENDANCE_TYPE::Always && !board.IsShopProduct) boards.push_back(&board);
    SortBySort(boards);
    return boards;
}

std::vector<const AttendanceGroupData*> MissionQueries::GetMonthlyAttendanceList() const {
    std::vector<const AttendanceGroupData*> boards;
    for (const auto& [index, board] : Stores()->m_DictOfAttendanceGroup)
        if (board.AttendanceType == kATTENDANCE_TYPE::Monthly || board.IsShopProduct) boards.push_back(&board);
    SortBySort(boards);
    return boards;
}

std::vector<const AttendanceGroupData*> MissionQueries::GetAvailableEventAttendance() const {
    // Maps a type's number to its place in the configured order: values 5, 3 give type 5 place 0
    // and type 3 place 1. A type listed twice gets its later place, since the second write
    // replaces the first.
    std::map<int, int> positions;
    if (const ConfigData* row = Tables().GetConfigData("Lobby_Attendance_Sort")) {
        for (size_t p = 0; p < row->ConfigValue.size(); ++p) positions[row->ConfigValue[p].ToInt()] = static_cast<int>(p);
    } else {
        // The map stays empty here, so all boards share the last position and the stable sort
        // leaves them as they were.
        engine::Log::Error("configuration \"Lobby_Attendance_Sort\" is missing; event boards keep their table order");
    }
    // A type the configuration does not list goes after the listed ones.
    auto position = [&](const AttendanceGroupData* board) {
        auto it = positions.find(static_cast<int>(board->AttendanceType));
        return it == positions.end() ? std::numeric_limits<int>::max() : it->second;
    };
    std::vector<const AttendanceGroupData*> boards;
    for (const auto& [index, board] : Stores()->m_DictOfAttendanceGroup)
        if (IsEventBoard(board.AttendanceType)) boards.push_back(&board);
    std::stable_sort(boards.begin(), boards.end(),
                     [&](const AttendanceGroupData* a, const AttendanceGroupData* b) { return position(a) < position(b); });
    return boards;
}

int MissionQueries::GetAttendanceListMaxCount(int attendanceGroup) const {
    const std::vector<AttendanceListData>* days = GetAttendanceLists(attendanceGroup);
    // Looks for the highest day number, not the number of rows: days 1, 2 and 7 give 7.
    int most = 0;
    if (days)
        for (const AttendanceListData& day : *days) most = std::max(most, day.Value);
    return most;
}

std::optional<std::vector<AttendanceListData::Reward>> MissionQueries::GetAttendanceRewards(int attendanceIndex) const {
    const std::vector<AttendanceListData>* days = GetAttendanceLists(attendanceIndex);
    // Boards and days come from separate tables, so day rows whose board has no group row are
    // refused too.
    if (!GetAttendanceGroup(attendanceIndex) || !days) return std::nullopt;
    std::vector<AttendanceListData::Reward> rewards;
    // Rewards are joined flat. If the first day has two and the second has one, the second day's
    // reward sits at position 2, so a position is not a day number.
    for (const AttendanceListData& day : *days) rewards.insert(rewards.end(), day.RewardItem.begin(), day.RewardItem.end());
    return rewards;
}

std::vector<const AttendanceGroupData*> MissionQueries::GetCurrentDefaultAttendanceList() const {
    const int64_t now = ServerClock::GetUniversalTime();
    std::vector<const AttendanceGroupData*> boards;
    bool hasShopBoard = false;
    for (const auto& [index, board] : Stores()->m_DictOfAttendanceGroup) {
        if (board.AttendanceType != kATTENDANCE_TYPE::Always && board.AttendanceType != kATTENDANCE_TYPE::Monthly) continue;
        auto record = UserDataQuery::GetAttendanceData(board.Index);
        if (!record) continue;
        if (board.AttendanceType == kATTENDANCE_TYPE::Monthly) {
            // A Monthly board needs to be a shop product with an end date that has not passed; an
            // endDate equal to now still counts. Once hasShopBoard is set, later Monthly boards
            // are skipped, so the first in table order wins even if another has a lower Sort.
            if (!board.IsShopProduct || record->endDate == 0 || record->endDate < now || hasShopBoard) continue;
        }
        hasShopBoard = hasShopBoard || board.IsShopProduct;
        boards.push_back(&board);
    }
    // Sorting has to wait until here because the choice above goes by table order.
    SortBySort(boards);
    return boards;
}

std::vector<const AttendanceGroupData*> MissionQueries::GetOpenAttendanceGroups() const {
    std::vector<const AttendanceGroupData*> open;
    if (Stores()->m_DictOfAttendanceGroup.empty()) return open;
    // Two clocks are in play: the event schedule is asked in KST, while the player's createDate is
    // compared in universal time. Swapping them would shift the limits by the nine hours between
    // the two.
    const int64_t now = ServerClock::GetKST();
    const int64_t utcNow = ServerClock::GetUniversalTime();
    int limitDays = 0;
    bool limitRead = false;
    for (const auto& [index, board] : Stores()->m_DictOfAttendanceGroup) {
        if (!IsEventBoard(board.AttendanceType)) continue;
        if (!Tables().IsContentOpen(EventData::kEVENT_TYPE::Attendance, board.Index, now)) continue;
        auto record = UserDataQuery::GetAttendanceData(board.Index);
        if (!record) continue;
        if (board.AttendanceType != kATTENDANCE_TYPE::Event) {
            // The limit is read at the first new-player or returning-player board that gets this
            // far, then reused for the rest of the loop.
            if (!limitRead) {
                limitDays = Tables().GetConfigDataValue<int>("Attendancelimit_01", 1);
                limitRead = true;
            }
            // With a limit of 7 the board stays open up to, but not including, the moment exactly
            // 7 days after createDate; a createDate of 0 closes it. The cast keeps the product in
            // 64 bits, as 25 days are already 2,160,000,000 milliseconds, more than a 32-bit int
            // holds.
            if (record->createDate == 0 ||
                record->createDate + static_cast<int64_t>(limitDays) * platform::kMILLISECONDS_PER_DAY <= utcNow)
                continue;
        }
        open.push_back(&board);
    }
    return open;
}

// Asks the event schedule alone. The player's record and the day limit play no part, so a board
// can be open here and still be absent from GetOpenAttendanceGroups.
bool MissionQueries::IsAttendanceOpen(int attendanceIndex) const {
    return Tables().IsContentOpen(EventData::kEVENT_TYPE::Attendance, attendanceIndex, ServerClock::GetKST());
}

const MissionData* MissionQueries::GetMissionData(int missionIndex) const {
    return Find(Stores()->m_DictOfMissionData, missionIndex);
}
const MissionClassID* MissionQueries::GetMissionClassData(int id) const {
    return Find(Stores()->m_DictOfMissionClassIDs, id);
}
std::vector<const AchievementsData*> MissionQueries::GetAchievementsDatas() const {
    return Values(Stores()->m_DictOfAchievementsData);
}
const MailData* MissionQueries::GetMailData(int index) const { return Find(Stores()->m_DictOfMail, index); }
std::vector<const MailData*> MissionQueries::GetMailDatas() const { return Values(Stores()->m_DictOfMail); }
const AttendanceGroupData* MissionQueries::GetAttendanceGroup(int index) const {
    return Find(Stores()->m_DictOfAttendanceGroup, index);
}
// Keyed by the board, not by a day row's own Index. The result is null for a board without day
// rows, so callers test it before looping.
const std::vector<AttendanceListData>* MissionQueries::GetAttendanceLists(int attendanceGroup) const {
    return Find(Stores()->m_DictOfAttendanceList, attendanceGroup);
}
