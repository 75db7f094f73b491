#pragma once
#include <map>
#include <set>
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "platform/Format.h"

// Builds the arguments of a mission's description or title ({0}, {1} ...) from
// its class row's groups, its parameters and table lookups.
class MissionFormatHelper {
public:
    // The argument kinds; the value is the order of the arguments.
    enum class kSORT_ORDER {
        Season = 0, Chapter = 1, Stage = 2, Grade = 3, Dungeon = 4, TeamDungeon = 5, BattleContent = 6, Esper = 7,
        Guide = 8, Item = 9, Team = 10, Elemental = 11, Turn = 12, People = 13, ChipsetGroup = 14, GachaGroup = 15,
        MissionClearCount = 16, MissionStep = 17, ChallengeBoss = 18
    };

    // One argument: its kind and the parameter it reads (-1 the clear count, -2 the step).
    struct SortStringData {
        SortStringData(kSORT_ORDER order, int paramIndex) : Order(order), ParamIndex(paramIndex) {}
        kSORT_ORDER Order;
        int ParamIndex;
    };

    // The placeholders the clear count alone, or the step alone, fills.
    static constexpr int kMISSION_CLEAR_COUNT = 1;
    static constexpr int kMISSION_STEP_COUNT = 1;

    using MainGroupRule = std::vector<kSORT_ORDER> (*)(const MissionClassID&);
    // Combination, Explore and Mission have no rule.
    static const std::map<kMISSION_GROUP1, MainGroupRule> m_DicOfMainGroup;

    // The arguments of Mission_DESC; false with an empty array when it has no placeholder.
    static bool GetMissionFormat(const MissionData& missionData, std::vector<platform::FormatArg>& array);
    // A faulty row is reported once per process; this forgets the faults reported.
    static void ForgetReportedFaults();
    // The arguments of MissionTitle_DESC, counted over the description's placeholders (as
    // GetMissionFormat does): a title never gets more arguments than its description.
    static bool GetTitleFormat(const MissionData& missionData, std::vector<platform::FormatArg>& array);

    static std::vector<kSORT_ORDER> GetUserMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetEsperMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetGuideMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetChipsetMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetSweepMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetBattleMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetCampaignMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetDailyDungeonMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetSimulationMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetItemMainGroupValue(const MissionClassID& classData);
    static std::vector<kSORT_ORDER> GetGachaMainGroupValue(const MissionClassID& classData);

    // The kinds every main group takes from its third group.
    static void CheckPublicSubGroup(kMISSION_GROUP3 group, std::set<kSORT_ORDER>& kinds);
    static void CheckTitleGroup(const MissionClassID& classData, std::set<kSORT_ORDER>& kinds);
    // Orders the kinds and gives each its parameter: ChallengeBoss always reads parameter 0
    // and takes no position from the others.
    static void SortDataList(std::vector<kSORT_ORDER> kinds, std::vector<SortStringData>& slots);
    // One text per slot; a parameter or looked-up row that is missing gives an empty text.
    static std::vector<platform::FormatArg> ParseOrderToList(const MissionData& missionData,
                                                             const std::vector<SortStringData>& slots);

private:
    static bool Format(const MissionData& missionData, std::vector<platform::FormatArg>& array, bool isTitle);
};
