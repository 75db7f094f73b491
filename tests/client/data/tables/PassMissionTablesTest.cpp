/*
 * Feeds small hand-written JSON tables to the table manager and checks what it derives from them
 * for pass levels, mission states and attendance boards. Apart from the pure level arithmetic, a
 * test loads its rows with LoadBundles, pins the clock where dates matter, writes achievement or
 * attendance records into the player and reads the answer back through Tables(). Table rows and
 * player records are separate inputs: loading gives the configured side, and the records decide
 * what this player sees. Several tests replace records or reload tables between assertions, so
 * their statements can't be reordered freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/tables/CommerceTablesFixture.h"
#include "client/data/tables/PassTables.h"
#include "client/foundation/core/ServerClock.h"

namespace {

using json = nlohmann::json;

// Works on its own copy of the first object, so the caller's row stays as it was. Keys of the
// second object overwrite or extend it: the unlisted pass plus IsLock 1 gives the same pass,
// locked.
json With(json a, const json& b) {
    a.update(b);
    return a;
}

class PassMissionTablesTest : public CommerceTablesTest {
protected:
    // Rows built with a total leave NeedExp at 0. Rows meant to have their totals computed pass 0
    // as the total and give NeedExp instead.
    static PassData Level(int level, int totalExp, int needExp = 0) {
        PassData row;
        row.Level = level;
        row.TotalExp = totalExp;
        row.NeedExp = needExp;
        return row;
    }
    // The window runs from the start of 2026 to the end of 2030, so the June 2026 clock used below
    // falls inside it. The value names the pass group or attendance board that the event opens.
    static json Event(int index, int type, int value) {
        return {{"Index", index}, {"EventType", type}, {"EventTypeValue", value}, {"OpenDate", "202601010000"},
                {"CloseDate", "203012312359"}};
    }
    // Stores one record per list group. A second call for the same group replaces the first, which
    // is how a test moves one mission through several states.
    void SetAchievement(int listGroup, int step, int value, bool isReward) {
        // The list may not exist yet, so the first call creates it and later calls add to the same
        // one.
        if (!Player().achievementList) Player().achievementList = std::make_shared<UserMap<int, UserAchievementData>>();
        auto record = std::make_shared<UserAchievementData>();
        record->listGroup = listGroup;
        record->step = step;
        record->value = value;
        record->isReward = isReward;
        (*Player().achievementList)[listGroup] = record;
    }
};

TEST_F(PassMissionTablesTest, LevelProgressCountsCompletedLevels) {
    // A row's total is the experience at which that level is completed: level 1 ends at 100, level
    // 2 at 250 and level 3 at 450.
    const std::vector<PassData> rows = {Level(1, 100), Level(2, 250), Level(3, 450)};
    struct Case {
        int Exp;
        int Level;
        int InLevel;
        int Need;
        float Progress;
    };
    // Exactly 100 already completes level 1, so level 2 starts at 0 of 250 - 100 = 150. The last
    // level is expected to read as full once it is reached: 300 is only 50 past 250, yet level 3
    // reports 200 of 200.
    for (const Case& test : {Case{0, 1, 0, 100, 0}, Case{100, 2, 0, 150, 0}, Case{300, 3, 200, 200, 1}}) {
        int level = 0, inLevel = 0, need = 0;
        // Starting at -1 means an expected progress of 0 must really have been written by the
        // call.
        float progress = -1;
        PassData::GetLevelProgress(rows, test.Exp, level, progress, inLevel, need);
        EXPECT_EQ(level, test.Level) << test.Exp;
        EXPECT_EQ(inLevel, test.InLevel) << test.Exp;
        EXPECT_EQ(need, test.Need) << test.Exp;
        EXPECT_FLOAT_EQ(progress, test.Progress) << test.Exp;
    }
    // Totals missing from the caller's rows are computed on a copy.
    const std::vector<PassData> unfilled = {Level(3, 0, 200), Level(1, 0, 100), Level(2, 0, 150)};
    int level = 0, inLevel = 0, need = 0;
    float progress = 0;
    // The rows come in the order 3, 1, 2 with needs of 200, 100 and 150. Put in level order they
    // total 100, 250 and 450, so 100 experience again lands on level 2 with 150 to go.
    PassData::GetLevelProgress(unfilled, 100, level, progress, inLevel, need);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(need, 150);
    for (const PassData& row : unfilled) EXPECT_EQ(row.TotalExp, 0);
    // The stale 7 shows that an empty row list still writes the level and sets it to 1.
    level = 7;
    PassData::GetLevelProgress({}, 100, level, progress, inLevel, need);
    EXPECT_EQ(level, 1);
}

TEST_F(PassMissionTablesTest, MissingTotalsAreFilledInLevelOrderAtLoad) {
    // Group 1 has no totals at all and is listed as levels 3, 1, 2. Adding up in file order would
    // give 200, 300 and 450, so the expected values also prove the sorting.
    LoadBundles({{kPASS_LIST, Rows({{{"PassGroup", 1}, {"Level", 3}, {"NeedExp", 200}},
                                    {{"PassGroup", 1}, {"Level", 1}, {"NeedExp", 100}},
                                    {{"PassGroup", 1}, {"Level", 2}, {"NeedExp", 150}},
                                    // One total missing among filled ones refills them all; a negative need adds nothing.
                                    {{"PassGroup", 2}, {"Level", 1}, {"NeedExp", 100}, {"TotalExp", 100}},
                                    {{"PassGroup", 2}, {"Level", 2}, {"NeedExp", -5}, {"TotalExp", 0}},
                                    {{"PassGroup", 2}, {"Level", 3}, {"NeedExp", 50}, {"TotalExp", 999}}})}});
    struct Case {
        int Group;
        std::vector<int> Levels;
        std::vector<int> Totals;
    };
    // Group 1 adds up to 100, then 100 + 150 = 250, then 250 + 200 = 450. In group 2 the need of
    // -5 counts as 0, so level 2 stays at 100, and level 3 becomes 150 in place of the 999 it was
    // loaded with.
    for (const Case& test : {Case{1, {1, 2, 3}, {100, 250, 450}}, Case{2, {1, 2, 3}, {100, 100, 150}}}) {
        const std::vector<PassData>* rows = Tables().GetPassDatas(test.Group);
        ASSERT_NE(rows, nullptr);
        std::vector<int> levels, totals;
        for (const PassData& row : *rows) {
            levels.push_back(row.Level);
            totals.push_back(row.TotalExp);
        }
        EXPECT_EQ(levels, test.Levels) << test.Group;
        EXPECT_EQ(totals, test.Totals) << test.Group;
    }
    int level = 0, inLevel = 0, need = 0;
    float progress = 0;
    // 300 is past the 250 that completes level 2, so the last level is reached and shown as full.
    Tables().GetPassLevelProgress(1, 300, level, progress, inLevel, need);
    EXPECT_EQ(level, 3);
    EXPECT_FLOAT_EQ(progress, 1);
    // An unknown group gives null, not an empty list, so callers have to check before they
    // dereference.
    EXPECT_EQ(Tables().GetPassDatas(9), nullptr);
}

TEST_F(PassMissionTablesTest, LockedPassGroupIsNeverOpen) {
    // Both 1 and 2 have an open event, which leaves the lock as the only difference between them.
    LoadBundles({{kEVENT, Rows({Event(1, 2, 1), Event(2, 2, 2)})},
                 {kPASS_GROUP, Rows({{{"PassGroup", 1}, {"IsLock", 0}}, {{"PassGroup", 2}, {"IsLock", 1}}, {{"PassGroup", 3}}})}});
    SetNowKst(Kst(2026, 6, 1));
    std::vector<int> open;
    for (const PassGroupData* pass : Tables().GetOpenPassGroups()) open.push_back(pass->PassGroup);
    // 2 is locked; 3 has no event window.
    EXPECT_EQ(open, std::vector<int>{1});
}

TEST_F(PassMissionTablesTest, MissionStateFollowsTheAchievementRecord) {
    LoadBundles({{kMISSION, Rows({{{"Index", 1}, {"ListGroup", 1}, {"MissionStep", 3}, {"MissionClearCount", 10}}})}});
    // The reference is kept while the player's record changes below, so each call must work out
    // the state afresh from the current record.
    const MissionData& mission = *Tables().GetMissionData(1);
    using S = MissionData::kMISSION_STATE;
    EXPECT_EQ(mission.MissionState(), S::InProgress) << "no record";
    struct Case {
        int Step;
        int Value;
        bool IsReward;
        S State;
    };
    // On the mission's own step 3, a value of 9 falls short of 10 and 10 reaches it. A value of 50
    // on step 2 doesn't count, because it belongs to an earlier step. A collected reward settles
    // the state whatever the step and value are.
    for (const Case& test : {Case{3, 9, false, S::InProgress}, Case{3, 10, false, S::Achieve}, Case{2, 50, false, S::InProgress},
                             Case{3, 0, true, S::Achieved}, Case{1, 99, true, S::Achieved}}) {
        SetAchievement(1, test.Step, test.Value, test.IsReward);
        EXPECT_EQ(mission.MissionState(), test.State) << test.Step << "/" << test.Value << "/" << test.IsReward;
    }
}

TEST_F(PassMissionTablesTest, BasicSortingPutsClaimableFirst) {
    LoadBundles({{kMISSION, Rows({{{"Index", 1}, {"ListGroup", 1}, {"MissionStep", 1}, {"MissionClearCount", 1}},
                                  {{"Index", 5}, {"ListGroup", 5}, {"MissionStep", 1}, {"MissionClearCount", 1}},
                                  {{"Index", 9}, {"ListGroup", 9}, {"MissionStep", 1}, {"MissionClearCount", 1}},
                                  {{"Index", 3}, {"ListGroup", 3}, {"MissionStep", 1}, {"MissionClearCount", 1}},
                                  {{"Index", 7}, {"ListGroup", 7}, {"MissionStep", 1}, {"MissionClearCount", 0}}})}});
    SetAchievement(1, 1, 1, true);  // Achieved
    SetAchievement(5, 1, 0, false); // InProgress
    SetAchievement(9, 1, 1, false); // Achieve
    SetAchievement(3, 1, 2, false); // Achieve
    std::vector<const MissionData*> missions;
    // Neither this input order nor plain index order (1, 3, 5, 9) matches the expected result, so
    // the sort has to look at the states.
    for (int index : {1, 5, 9, 3}) missions.push_back(Tables().GetMissionData(index));
    // Claimable missions 3 and 9 come first, lower index ahead, then 5 in progress, and 1 last
    // because its reward is already taken.
    EXPECT_EQ(Indexes(MissionData::BasicSorting(missions)), (std::vector<int>{3, 9, 5, 1}));

    // A target of 0 is reached, never a division by zero.
    SetAchievement(7, 1, 4, false);
    MissionData::kMISSION_STATE state{};
    float progress = 0;
    int value = 0;
    // The value is reported as recorded, 4, while the progress stays at 1.
    Tables().GetMissionData(7)->MissionStates(state, progress, value);
    EXPECT_EQ(state, MissionData::kMISSION_STATE::Achieve);
    EXPECT_EQ(value, 4);
    EXPECT_FLOAT_EQ(progress, 1);
}

TEST_F(PassMissionTablesTest, UnlistedMissionIsAnEventMissionOnlyWhileAPassKeepsItsMissionsThere) {
    // Missions 1 and 2 carry contents type 0 and differ only in class. Mission 3 has a type of its
    // own and serves as the control.
    const std::string missions = Rows({{{"Index", 1}, {"MissionContentsType", 0}, {"MissionClassID", 7}},
                                       {{"Index", 2}, {"MissionContentsType", 0}, {"MissionClassID", 8}},
                                       {{"Index", 3}, {"MissionContentsType", 1}}});
    const json pass = {{"PassGroup", 1}, {"MissionContentsType", 201}};
    const json unlisted = {{"PassGroup", 2}, {"MissionContentsType", 0}};
    SetNowKst(Kst(2026, 6, 1));
    using C = MissionData::kCONTENTS_TYPE;
    struct Case {
        std::string Passes;
        C Expected;
    };
    // Pass 2's event window is open; a locked pass does not count.
    for (const Case& test : {Case{Rows({pass}), C::None}, Case{Rows({pass, unlisted}), C::EventMission},
                             Case{Rows({pass, With(unlisted, {{"IsLock", 1}})}), C::None}}) {
        // The tables are loaded anew for each case, so mission rows are looked up again after the
        // load and not carried over from the previous round.
        LoadBundles({{kMISSION, missions}, {kPASS_GROUP, test.Passes}, {kEVENT, Rows({Event(1, 2, 1), Event(2, 2, 2)})}});
        EXPECT_EQ(Tables().GetMissionData(1)->GetContentsType(), test.Expected) << test.Passes;
        EXPECT_EQ(Tables().GetMissionData(3)->GetContentsType(), C::DailyMission);
    }
    // The last case left the pass locked, so missions 1 and 2 are both unlisted here. The second
    // argument leaves out class 8, which removes mission 2.
    EXPECT_EQ(Indexes(Tables().GetMissionDatas(C::None, {8})), std::vector<int>{1});
}

TEST_F(PassMissionTablesTest, BoardListsFollowRecordsAndConfiguredOrder) {
    // The configured values 5, 3, 4 are attendance types in display order, not board indexes.
    LoadBundles({{kCONFIG, Rows({{{"Index", 1}, {"ConfigKey", "Lobby_Attendance_Sort"}, {"ConfigValue", {{{"Value", 5}}, {{"Value", 3}}, {{"Value", 4}}}}}})},
                 {kATTENDANCE_GROUP, Rows({{{"Index", 1}, {"AttendanceType", 1}, {"Sort", 3}},
                                           {{"Index", 2}, {"AttendanceType", 1}, {"Sort", 1}},
                                           {{"Index", 3}, {"AttendanceType", 2}, {"IsShopProduct", true}, {"Sort", 2}},
                                           {{"Index", 4}, {"AttendanceType", 2}, {"IsShopProduct", true}, {"Sort", 5}},
                                           {{"Index", 5}, {"AttendanceType", 2}, {"IsShopProduct", true}, {"Sort", 0}},
                                           {{"Index", 6}, {"AttendanceType", 2}, {"Sort", 0}},
                                           {{"Index", 11}, {"AttendanceType", 3}},
                                           {{"Index", 12}, {"AttendanceType", 4}},
                                           {{"Index", 13}, {"AttendanceType", 5}},
                                           {{"Index", 14}, {"AttendanceType", 3}}})}});
    SetNowKst(Kst(2026, 6, 10, 12));
    // Read after the clock is pinned, so the end dates below are offsets from a fixed moment.
    const int64_t now = ServerClock::GetUniversalTime();
    constexpr int64_t kDAY = platform::kMILLISECONDS_PER_DAY;
    Player().attendanceList = std::make_shared<UserMap<int, UserAttendanceInfo>>();
    // Board 1 has an end date of 0 and is still expected in the list. Boards 4, 5 and 6 all end
    // tomorrow, so the date can't tell them apart. Board 5 has a lower Sort than board 4 (0
    // against 5), yet 4 is the one expected.
    for (auto [board, endDate] : {std::pair<int, int64_t>{1, 0}, {3, now - kDAY}, {4, now + kDAY}, {5, now + kDAY}, {6, now + kDAY}}) {
        auto info = std::make_shared<UserAttendanceInfo>();
        info->groupId = board;
        info->endDate = endDate;
        (*Player().attendanceList)[board] = info;
    }
    // 2 has no record, 3 ended yesterday, 5 comes after the sold board 4, 6 is not sold.
    EXPECT_EQ(Indexes(Tables().GetCurrentDefaultAttendanceList()), (std::vector<int>{1, 4}));
    // Type 5 comes first with board 13, then type 3 with 11 and 14 in index order, then type 4
    // with 12.
    EXPECT_EQ(Indexes(Tables().GetAvailableEventAttendance()), (std::vector<int>{13, 11, 14, 12}));
    // Ordered by Sort, with the index breaking ties: 5 and 6 share 0, then come 3 with 2 and 4
    // with 5. Records and sale flags play no part here.
    EXPECT_EQ(Indexes(Tables().GetMonthlyAttendanceList()), (std::vector<int>{5, 6, 3, 4}));
}

TEST_F(PassMissionTablesTest, NewPlayerBoardsCloseAfterTheirDays) {
    // Boards 3 to 6 each get an open event, so what closes one of them must come from its record.
    // Board 1 has no event and is expected to stay out of the open list.
    LoadBundles({{kCONFIG, Rows({{{"Index", 1}, {"ConfigKey", "Attendancelimit_01"}, {"ConfigValue", {{{"Value", 7}}}}}})},
                 {kEVENT, Rows({Event(1, 1, 3), Event(2, 1, 4), Event(3, 1, 5), Event(4, 1, 6)})},
                 {kATTENDANCE_GROUP, Rows({{{"Index", 1}, {"AttendanceType", 1}},
                                           {{"Index", 3}, {"AttendanceType", 3}},
                                           {{"Index", 4}, {"AttendanceType", 4}},
                                           {{"Index", 5}, {"AttendanceType", 5}},
                                           {{"Index", 6}, {"AttendanceType", 3}}})}});
    SetNowKst(Kst(2026, 6, 10, 12));
    const int64_t now = ServerClock::GetUniversalTime();
    constexpr int64_t kDAY = platform::kMILLISECONDS_PER_DAY;
    Player().attendanceList = std::make_shared<UserMap<int, UserAttendanceInfo>>();
    // Replaces any earlier record of the same board, which lets the end of the test change board 5
    // alone.
    auto record = [&](int board, int64_t createDate) {
        auto info = std::make_shared<UserAttendanceInfo>();
        info->groupId = board;
        info->createDate = createDate;
        (*Player().attendanceList)[board] = info;
    };
    record(1, now - 30 * kDAY);
    // A creation date of 0 doesn't close this board, although the same value closes board 5 below:
    // the day limit isn't applied to type 3.
    record(3, 0);
    record(4, now - 7 * kDAY);     // the limit is exclusive: closed
    record(5, now - 7 * kDAY + 1); // still inside
    // Board 6 has no record.
    EXPECT_EQ(Indexes(Tables().GetOpenAttendanceGroups()), (std::vector<int>{3, 5}));
    record(5, 0);
    EXPECT_EQ(Indexes(Tables().GetOpenAttendanceGroups()), std::vector<int>{3}) << "a board without a creation date is closed";
}

} // namespace
