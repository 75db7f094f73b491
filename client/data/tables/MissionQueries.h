#pragma once
#include <optional>
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

struct AchievementsData;
struct AttendanceGroupData;
struct AttendanceListData;
struct MailData;
struct MissionClassID;
struct MissionData;
enum class kMISSION_GROUP1;
enum class kMISSION_GROUP2;
enum class kMISSION_GROUP3;

// The queries of the mission, achievement, mail and attendance tables.
class MissionQueries : public TableQuery<MissionQueries> {
public:
    using kMISSION_GROUP1 = ::kMISSION_GROUP1;
    using kMISSION_GROUP2 = ::kMISSION_GROUP2;
    using kMISSION_GROUP3 = ::kMISSION_GROUP3;
    const MissionData* GetMissionData(int missionIndex) const;
    // The first mission in table order whose class counts this.
    const MissionData* GetMissionData(kMISSION_GROUP1 group, kMISSION_GROUP2 condition1, kMISSION_GROUP3 condition2) const;
    const MissionClassID* GetMissionClassData(int id) const;
    // Table order.
    std::vector<const MissionData*> GetMissionDatas(MissionDataKeys::kCONTENTS_TYPE contentsType,
                                                    const std::vector<int>& excludeMissionClassIDs) const;
    std::vector<const MissionData*> GetMissionDatas(MissionDataKeys::kCONTENTS_TYPE contentsType) const;
    // By the written list number (pass missions).
    std::vector<const MissionData*> GetMissionDatas(int contentsType) const;
    std::vector<const AchievementsData*> GetAchievementsDatas() const;
    const MailData* GetMailData(int index) const;
    std::vector<const MailData*> GetMailDatas() const;

    const AttendanceGroupData* GetAttendanceGroup(int index) const;
    std::vector<const AttendanceGroupData*> GetAttendanceGroupListByType(
        const std::vector<AttendanceGroupDataKeys::kATTENDANCE_TYPE>& types) const;
    // Always boards that are not sold, by Sort.
    std::vector<const AttendanceGroupData*> GetAvailableAttendance() const;
    // Monthly or sold boards, by Sort.
    std::vector<const AttendanceGroupData*> GetMonthlyAttendanceList() const;
    // Event, new-player and returning-player boards in the configured order of
    // their types ("Lobby_Attendance_Sort"); an unlisted type goes last.
    std::vector<const AttendanceGroupData*> GetAvailableEventAttendance() const;
    const std::vector<AttendanceListData>* GetAttendanceLists(int attendanceGroup) const;
    // The last day of the board; 0 without day rows.
    int GetAttendanceListMaxCount(int attendanceGroup) const;
    // Every day's rewards in day-row order; nothing for an absent board or one without days.
    std::optional<std::vector<AttendanceListDataKeys::Reward>> GetAttendanceRewards(int attendanceIndex) const;
    // The player's Always boards and at most one running sold Monthly board, by Sort.
    std::vector<const AttendanceGroupData*> GetCurrentDefaultAttendanceList() const;
    // The open event boards the player has a record of; new-player and
    // returning-player boards only for "Attendancelimit_01" days after the record.
    std::vector<const AttendanceGroupData*> GetOpenAttendanceGroups() const;
    bool IsAttendanceOpen(int attendanceIndex) const;
};
