/*
 * Checks the store's read-only questions about a player's progress: exploration slots, tutorials,
 * attendance boards, purchases, achievements, stages and dungeon steps. Small helpers build the
 * table rows as JSON text, and SetUp loads them and then merges one set of player records whose
 * times are offsets from the fixed kNOW. The tests mostly walk a table of cases over that world,
 * and some merge a further answer first to change one list. Ids and times are shared between the
 * helpers, SetUp and the expectations, so a change in one place usually needs a matching one in
 * the others.
 */
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "StoreQueryFixture.h"

namespace {

using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
using kTRIGGER = TutorialDialogueData::kTRIGGER_TYPE;

// One small player: exploration slots, attendance records, tutorials and purchases,
// against a day that resets at 05:00 Korean time (now is 12:00 Korean time).
//
// The world: chapter 1 with spots 1 (stages 101, hard 111), 2 (102, hard 112)
// and 3 (103, which has no stage row); chapter 2 with spot 1 (201, hard 211,
// unlocked from level 50) and spot 9 holding the prologue 100. Stage 300 has
// no spot. Daily-dungeon steps 1 to 5 (stages 901 to 905) and another dungeon
// with one step (911). Attendance boards: always 11 to 14, monthly 21 to 26,
// event 31, 32 (closed) and 37, new-player 33 and 34, returning-player 35 and 36.
class ProgressQueriesTest : public StoreQueryTest {
protected:
    static constexpr const char* kTUTORIAL = "Scripts/Table/TutorialDialogue";

    // ResetTime 500 stands for 05:00, the hour that divides yesterday's check-ins from today's.
    // The three values of Lobby_Attendance_Sort are the AttendanceType numbers that Boards() gives
    // to the event, new-player and returning-player boards.
    static std::string Config() {
        return R"([{"ConfigKey": "ExploreMin", "ConfigValue": [{"Value": 3}]},
                   {"ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}]},
                   {"ConfigKey": "Prologue_Stage_01", "ConfigValue": [{"Value": 100}]},
                   {"ConfigKey": "ReturnUserDay", "ConfigValue": [{"Value": 14}]},
                   {"ConfigKey": "Attendancelimit_01", "ConfigValue": [{"Value": 7}]},
                   {"ConfigKey": "Lobby_Attendance_Sort", "ConfigValue": [{"Value": 3}, {"Value": 4}, {"Value": 5}]}])";
    }

    // Stage 103 is left out here although StageGroup names it, which gives the tests a spot whose
    // stage has no row. The reward groups and goals differ per stage so that the reward test has a
    // full, a partial and a minimal row.
    static std::string Stages() {
        std::string rows = R"([{"Index": 100}, {"Index": 201}, {"Index": 211}, {"Index": 300},
            {"Index": 101, "RewardGroup": {"FirstClear": 1, "PurposeAllclear": 2, "NormalClear": 3},
             "BattlePurposeID": [{"Purpose": 1}, {"Purpose": 2}]},
            {"Index": 102, "RewardGroup": {"FirstClear": 1, "PurposeAllclear": 2, "NormalClear": 3},
             "BattlePurposeID": [{"Purpose": 1}, {"Purpose": 2}]},
            {"Index": 111, "RewardGroup": {"FirstClear": 1}, "BattlePurposeID": [{"Purpose": 1}]},
            {"Index": 112, "RewardGroup": {"FirstClear": 1, "PurposeAllclear": 2},
             "BattlePurposeID": [{"Purpose": 1}, {"Purpose": 2}, {"Purpose": 3}]})";
        // The text above leaves the array open, so each plain row is added with its comma in front
        // and the bracket is closed at the return.
        for (int stage : {901, 902, 903, 904, 905, 911}) rows += R"(, {"Index": )" + std::to_string(stage) + "}";
        return rows + "]";
    }

    static std::string Dungeon() {
        std::string rows = "[";
        // Step n is stage 900 + n. Each row ends in a comma because the single step of the other
        // dungeon always follows.
        for (int step = 1; step <= 5; ++step)
            rows += R"({"Index": )" + std::to_string(step) + R"(, "SubGroup": 1, "StageID": )" + std::to_string(900 + step) +
                    R"(, "StageStep": )" + std::to_string(step) + "}, ";
        return rows + R"({"Index": 6, "SubGroup": 2, "StageID": 911, "StageStep": 1}])";
    }

    static std::string Boards() {
        std::string rows = R"([{"Index": 11, "AttendanceType": 1}, {"Index": 12, "AttendanceType": 1, "RepeatType": 1},
                               {"Index": 13, "AttendanceType": 1}, {"Index": 14, "AttendanceType": 1})";
        // Board 22 alone sells product 31, which has a purchase record without a count; the others
        // hang on product 30, which was bought. That difference is what keeps 22 out of the
        // monthly list.
        for (int board = 21; board <= 26; ++board)
            rows += R"(, {"Index": )" + std::to_string(board) + R"(, "AttendanceType": 2, "ProductID": )" +
                    (board == 22 ? "31" : "30") + "}";
        // Type 3 is an event board, 4 is for new players and 5 for returning ones.
        for (auto [board, type] : std::initializer_list<std::pair<int, int>>{{31, 3}, {32, 3}, {37, 3}, {33, 4}, {34, 4}, {35, 5}, {36, 5}})
            rows += R"(, {"Index": )" + std::to_string(board) + R"(, "AttendanceType": )" + std::to_string(type) + "}";
        return rows + "]";
    }

    // Each board has three days; the event boards' windows run this month, 32's ended yesterday.
    static std::string Days() {
        std::string rows = "[";
        int index = 0;
        // The monthly boards 21 to 26 get no rows here. Three days per board is what makes a
        // nowCount of 3 a finished board.
        for (int board : {11, 12, 13, 14, 31, 32, 33, 34, 35, 36, 37})
            for (int day = 1; day <= 3; ++day) {
                // Tests the old value and then raises it: the first row gets no comma, and Index
                // starts at 1.
                if (index++) rows += ", ";
                rows += R"({"Index": )" + std::to_string(index) + R"(, "AttendanceGroupID": )" + std::to_string(board) +
                        R"(, "Value": )" + std::to_string(day) + "}";
            }
        return rows + "]";
    }
    static std::string Events() {
        std::string rows = "[";
        int index = 0;
        // The new-player and returning-player boards have windows too, all open, so in the tests
        // it is the player's history that decides about them.
        for (int board : {31, 32, 33, 34, 35, 36, 37}) {
            if (index++) rows += ", ";
            // EventTypeValue ties the window to its board. For 32 it closed at the start of
            // yesterday, for the rest it closes next month.
            rows += R"({"Index": )" + std::to_string(index) + R"(, "EventType": 1, "EventTypeValue": )" + std::to_string(board) +
                    R"(, "OpenDate": "202702010000", "CloseDate": ")" + (board == 32 ? "202702280000" : "202704010000") + R"("})";
        }
        return rows + "]";
    }

    // Turns a time into digits that can be spliced into the JSON text.
    static std::string Ms(int64_t value) { return std::to_string(value); }

    void SetUp() override {
        // Has to come first: the base sets up the fresh store that the tables and records below go
        // into.
        StoreQueryTest::SetUp();
        LoadBundles({{kCONFIG, Config()},
                     {kTUTORIAL, R"([{"Index": 1, "Group": 1, "Trigger": 1}, {"Index": 2, "Group": 1, "Trigger": 2},
                                     {"Index": 3, "Group": 2, "Trigger": 1}, {"Index": 4, "Group": 100, "Trigger": 2},
                                     {"Index": 5, "Group": 0, "Trigger": 2}])"},
                     {"Scripts/Table/StageSequence", Stages()},
                     {"Scripts/Table/ChapterGroup", R"([{"Index": 1, "StageMainGroup": 1}, {"Index": 2, "StageMainGroup": 2}])"},
                     {"Scripts/Table/StageGroup", R"([
                         {"Index": 1, "StageMainGroup": 1, "StageSubGroup": 1, "StageNormal": 101, "StageHard": 111},
                         {"Index": 2, "StageMainGroup": 1, "StageSubGroup": 2, "StageNormal": 102, "StageHard": 112},
                         {"Index": 3, "StageMainGroup": 1, "StageSubGroup": 3, "StageNormal": 103},
                         {"Index": 1, "StageMainGroup": 2, "StageSubGroup": 1, "StageNormal": 201, "StageHard": 211},
                         {"Index": 9, "StageMainGroup": 2, "StageSubGroup": 9, "StageNormal": 100}])"},
                     {"Scripts/Table/ContentsList", R"([{"Index": 211, "ContentsType": 1, "UnlockCondition": 1, "Value": [{"Value": 50}]}])"},
                     {"Scripts/Table/DungeonStageGroup", Dungeon()},
                     {"Scripts/Table/AttendanceGroup", Boards()},
                     {"Scripts/Table/AttendanceList", Days()},
                     {"Scripts/Table/EventList", Events()}});
        // Noon yesterday lies before today's 05:00 reset, so a check-in at that time leaves
        // today's still open.
        const int64_t yesterday = kNOW - kDAY;
        const int64_t thisMorning = kNOW - 5 * kHOUR;  // 07:00 Korean time, after today's reset
        const std::string soon = Ms(kNOW + 2 * kDAY);
        // The four slots cover the states of an exploration: ended a second ago, running for two
        // more hours, blocked for 90 seconds, and free again since a millisecond. Attendance
        // records 1 to 4 serve the single-board questions, those from 11 on the board lists; they
        // differ in whether the end has passed and whether the last check-in came before or after
        // today's reset. Board 34's record is 8 days old and 36's is 2, one on each side of the 7
        // days in Config().
        Merge(R"({"esperList": [{"esperId": "a", "tid": 11}, {"esperId": "b", "tid": 14}],
                  "explorationList": [
                      {"step": 1, "timeStep": 2, "form": [11, 12], "endDate": )" + Ms(kNOW - 1000) + R"(},
                      {"step": 2, "form": [13], "endDate": )" + Ms(kNOW + 2 * kHOUR) + R"(},
                      {"step": 3, "restartDate": )" + Ms(kNOW + 90000) + R"(},
                      {"step": 4, "form": [5, 6, 7], "restartDate": )" + Ms(kNOW - 1) + R"(}],
                  "attendanceList": [
                      {"groupId": 1, "endDate": )" + Ms(kNOW + 2 * kDAY + 21 * kHOUR) + R"(, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 2, "endDate": )" + Ms(kNOW + kDAY) + R"(, "lastAttendanceDate": )" + Ms(thisMorning) + R"(},
                      {"groupId": 3, "endDate": 0, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 4, "endDate": )" + Ms(kNOW - 1) + R"(, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 11, "nowCount": 3, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 12, "nowCount": 3, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 14, "nowCount": 1, "lastAttendanceDate": )" + Ms(thisMorning) + R"(},
                      {"groupId": 21, "endDate": )" + soon + R"(, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 22, "endDate": )" + soon + R"(, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 23, "endDate": )" + Ms(kNOW - 1) + R"(, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 24, "endDate": 0, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 26, "endDate": )" + soon + R"(, "lastAttendanceDate": )" + Ms(thisMorning) + R"(},
                      {"groupId": 34, "createDate": )" + Ms(kNOW - 8 * kDAY) + R"(, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 36, "createDate": )" + Ms(kNOW - 2 * kDAY) + R"(, "lastAttendanceDate": )" + Ms(yesterday) + R"(},
                      {"groupId": 37, "nowCount": 1, "lastAttendanceDate": )" + Ms(thisMorning) + R"(}],
                  "purchaseList": [{"shopId": 30, "buyCount": 2, "limitBuyCount": 1}, {"shopId": 31}],
                  "achievementList": [{"listGroup": 8, "value": 4}],
                  "mailList": [{"mailId": "m1"}]})");
    }

    // Keeps the order of the queue, so the comparisons also check how the boards are sorted.
    template <typename T>
    static std::vector<int> Indexes(const std::deque<const T*>& rows) {
        std::vector<int> indexes;
        for (const T* row : rows) indexes.push_back(row->Index);
        return indexes;
    }
    // A null group gives an empty list, which is how the case tables write "none".
    static std::vector<int> Spot(const StageChapterGroupData* group) {
        if (!group) return {};
        return {group->StageMainGroup, group->StageSubGroup};
    }
};

TEST_F(ProgressQueriesTest, ExplorationSlotStates) {
    struct Case {
        int slot;
        bool rewardable, exploring, editable;
        float blockSeconds;
        bool ready;
        int64_t restMs;
    };
    // Slot 1 has ended but not been collected: it is no longer exploring, yet can't be edited
    // either. Slots 3 and 4 have no endDate and differ just in whether their restart time has
    // passed.
    const Case cases[] = {
        {1, true, false, false, 0, false, 0},
        {2, false, true, false, 0, false, 2 * kHOUR},
        {3, false, false, true, 90, false, 0},
        {4, false, false, true, 0, true, 0},
        {5, false, false, true, 0, true, 0},  // no such slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(Store().IsExplorationRewardable(c.slot), c.rewardable);
        EXPECT_EQ(Store().IsExploring(c.slot), c.exploring);
        EXPECT_EQ(Store().CanEditFormation(c.slot), c.editable);
        // This one is in seconds, 90000 ms giving 90, while the rest time below is in
        // milliseconds.
        EXPECT_FLOAT_EQ(Store().GetExploreBlockTime(c.slot), c.blockSeconds);
        EXPECT_EQ(Store().IsReadyNewExplore(c.slot), c.ready);
        EXPECT_EQ(Store().GetExploreRestTime(c.slot), c.restMs);
    }
    // Slot 1 still counts until its reward is collected, although IsExploring(1) is false.
    EXPECT_EQ(Store().GetExploringCount(), 2);
    EXPECT_EQ(Store().GetExplorationTimeIndex(1), 2);
    EXPECT_EQ(Store().GetExploreFormation(4), (std::vector<int>{5, 6, 7}));
    // A slot without a record gives three empty places, not an empty list.
    EXPECT_EQ(Store().GetExploreFormation(5), (std::vector<int>{0, 0, 0}));
    // Esper 12 sits in the ended slot 1 and stays busy until that is collected.
    EXPECT_TRUE(Store().IsExploringEsper(12));
    EXPECT_FALSE(Store().IsExploringEsper(14));
    auto idle = Store().NoExploringEspers();
    // The player owns 11 and 14; 11 is in slot 1, so 14 is the one left.
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0]->tid, 14);
}

TEST_F(ProgressQueriesTest, TutorialProgressByGroupAndTrigger) {
    struct Case {
        const char* cleared;
        bool gameStartDone, onContentDone;
        kGROUP last;
    };
    // Clearing group 100 alone finishes OnContent, though groups 1 and 0 also have a row with that
    // trigger: neither holds it back. GameStart needs both 1 and 2. Group 100 doesn't count for
    // the last cleared group, which stays None, or Trigger1_2 in the last row.
    const Case cases[] = {
        {"[]", false, false, kGROUP::None},
        {R"([{"groupId": 100}])", false, true, kGROUP::None},
        {R"([{"groupId": 1}])", false, false, kGROUP::Trigger1_1},
        {R"([{"groupId": 1}, {"groupId": 2}, {"groupId": 100}])", true, true, kGROUP::Trigger1_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        // The new list replaces the old one, so group 100 of the second case no longer counts in
        // the third.
        Merge(std::string(R"({"tutorialList": )") + c.cleared + "}");
        EXPECT_EQ(Store().IsTutorialClear(kTRIGGER::GameStart), c.gameStartDone);
        EXPECT_EQ(Store().IsTutorialClear(kTRIGGER::OnContent), c.onContentDone);
        EXPECT_EQ(Store().GetLastTutorialClear(), c.last);
    }
    // Run after the loop, so they read the last case's records: groups 1, 2 and 100.
    EXPECT_TRUE(Store().IsTutorialClear(kGROUP::HardStage));
    EXPECT_FALSE(Store().IsTutorialClear(kGROUP::Trigger1_3));
}

TEST_F(ProgressQueriesTest, MonthlyBoardsByEndAndTodaysCheckIn) {
    struct Case {
        int board;
        bool active, purchasePopup;
    };
    // Boards 1 and 2 are both running and differ in the day of the last check-in, which swaps the
    // two answers.
    const Case cases[] = {
        {1, true, false},   // running, not yet checked in today
        {2, false, true},   // running, checked in after today's reset
        {3, false, false},  // no end
        {4, false, false},  // ended
        {9, false, false},  // no record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(Store().IsActiveMonthlyAttendance(c.board), c.active);
        EXPECT_EQ(Store().IsActiveMonthlyPurchasePopup(c.board), c.purchasePopup);
    }
    // Starts at a value the call can't leave by chance, so the checks below show that it was
    // written.
    int remain = -1;
    EXPECT_FALSE(Store().IsLimitAttendanceEnd(1, 1, 3, remain));
    // Whole days, rounded down.
    EXPECT_EQ(remain, 2);  // 2 days 21 hours
    // With 2 days remaining, a limit of 3 gives false above and a limit of 2 gives true here.
    EXPECT_TRUE(Store().IsLimitAttendanceEnd(1, 1, 2, remain));
    EXPECT_FALSE(Store().IsLimitAttendanceEnd(9, 100, 0, remain));
    // Without a record the number is still written, so the 2 from the calls before doesn't linger.
    EXPECT_EQ(remain, 0);
}

TEST_F(ProgressQueriesTest, PurchaseAchievementAndMailRecords) {
    // The record has buyCount 2 and limitBuyCount 1; the answer is the latter.
    EXPECT_EQ(Store().PurchaseCount(30), 1);
    EXPECT_TRUE(Store().IsPurchasedOnce(30));
    // Product 31 has a record but no count, and a record alone doesn't make it bought.
    EXPECT_FALSE(Store().IsPurchasedOnce(31));
    EXPECT_EQ(Store().PurchaseCount(32), 0);
    std::shared_ptr<UserPurchaseInfo> info;
    EXPECT_FALSE(Store().TryGetPurchaseData(32, info));
    // A failed lookup leaves the caller with a null pointer.
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(Store().GetUserAchievementValue(8), 4);
    EXPECT_EQ(Store().GetUserAchievementValue(9), 0);
    struct Case {
        int listGroup, clearCount;
        float progress;
        bool rewardable;
    };
    // List group 8 has the value 4: against a goal of 5 that is 0.8 and no reward. A goal of 0
    // shows no progress instead of dividing by zero, yet counts as reached because 4 is not below
    // it. List group 9 has no record and reads as 0.
    for (Case c : {Case{8, 4, 1, true}, Case{8, 5, 0.8f, false}, Case{9, 1, 0, false}, Case{8, 0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.listGroup << " of " << c.clearCount);
        MissionData mission;
        mission.ListGroup = c.listGroup;
        mission.MissionClearCount = c.clearCount;
        EXPECT_FLOAT_EQ(Store().GetUserAchievementProgress(mission), c.progress);
        EXPECT_EQ(Store().IsUserAchievementRewardable(mission), c.rewardable);
    }
    // Same value as before, but with the reward marked as taken; that alone has to turn the answer
    // for 4 of 4 to false.
    Merge(R"({"achievementList": [{"listGroup": 8, "value": 4, "isReward": true}]})");
    MissionData taken;
    taken.ListGroup = 8;
    taken.MissionClearCount = 4;
    EXPECT_FALSE(Store().IsUserAchievementRewardable(taken));
    EXPECT_NE(Store().GetMailData("m1"), nullptr);
    EXPECT_EQ(Store().GetMailData("m2"), nullptr);
}

TEST_F(ProgressQueriesTest, StageRewardGroupsReceivedAndToCome) {
    // Star holds a mark per goal: 101 met both, 102 missed its second. 112 has marks but no
    // firstClearDate, so its first-clear reward is still to come.
    Merge(R"({"stageList": [{"tid": 101, "star": "11", "firstClearDate": 5}, {"tid": 102, "star": "10", "firstClearDate": 5},
                                {"tid": 112, "star": "11"}]})");
    using kG = kSTAGE_REWARD_GROUPS;
    struct Case {
        int stage;
        std::vector<kG> notYet, rewarded;
    };
    // Normal_Clear stays among the rewards to come for 101 and 102 even though both are cleared.
    // The groups are compared in order, with Purpose_Allclear ahead of First_Clear and
    // Normal_Clear.
    const Case cases[] = {
        {101, {kG::Normal_Clear}, {kG::Purpose_Allclear, kG::First_Clear}},
        {102, {kG::Purpose_Allclear, kG::Normal_Clear}, {kG::First_Clear}},
        // Not cleared, and without an all-goals reward: both groups still to come.
        {111, {kG::Purpose_Allclear, kG::First_Clear}, {}},
        // Fewer goal marks than goals: the marks there are decide.
        {112, {kG::First_Clear}, {kG::Purpose_Allclear}},
        {999, {}, {}},
    };
    // Both start with a leftover entry, so a call that adds without clearing first fails at once.
    // Stage 999, which has no row, shows that they are emptied even when there is nothing to
    // report.
    std::deque<kG> notYet{kG::Normal_Clear}, rewarded{kG::Normal_Clear};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Store().GetStageRewardGroups(c.stage, notYet, rewarded);
        EXPECT_EQ(std::vector<kG>(notYet.begin(), notYet.end()), c.notYet);
        EXPECT_EQ(std::vector<kG>(rewarded.begin(), rewarded.end()), c.rewarded);
    }
}

TEST_F(ProgressQueriesTest, LastClearedNormalAndHardSpots) {
    struct Case {
        const char* cleared;
        int level;
        std::vector<int> normal, hard;  // chapter, spot; {} for none
    };
    // At level 0 the hard stage 211 is locked, as it needs level 50, so the furthest open hard
    // spot is 112's, {1, 2}; at level 60 it is 211's, {2, 1}. Once a hard stage is cleared, its
    // own spot is used instead: 111 gives {1, 1} although 112 is open.
    const Case cases[] = {
        // Nothing cleared: the first spot; the furthest hard spot that is unlocked.
        {"[]", 0, {1, 1}, {1, 2}},
        {"[]", 60, {1, 1}, {2, 1}},
        // The prologue, a stage without a row and one without a spot do not count.
        {R"([{"tid": 100}, {"tid": 103}, {"tid": 300}])", 0, {1, 1}, {1, 2}},
        {R"([{"tid": 101}, {"tid": 102}, {"tid": 111}])", 0, {1, 2}, {1, 1}},
        {R"([{"tid": 101}, {"tid": 201}, {"tid": 112}])", 0, {2, 1}, {1, 2}},
        // A cleared hard stage also places the normal road at its spot.
        {R"([{"tid": 101}, {"tid": 211}])", 0, {2, 1}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cleared << " at level " << c.level);
        // Level and stages arrive in one answer, and both replace what the case before had set.
        Merge(std::string(R"({"userInfo": {"userId": "u1", "level": )") + std::to_string(c.level) + R"(}, "stageList": )" +
              c.cleared + "}");
        EXPECT_EQ(Spot(Store().GetLastClearNormalStageGroup()), c.normal);
        EXPECT_EQ(Spot(Store().GetLastClearHardStageGroup()), c.hard);
    }
    // Just the two stages of the last case, since every stageList replaced the one before it.
    EXPECT_EQ(Store().GetStageInfos().size(), 2u);
}

TEST_F(ProgressQueriesTest, DungeonStepsOpenUpToTheFirstUnclearedOne) {
    // Steps 1, 2 and 4 are cleared, so step 3 is the first open gap: stage 903 may be entered, 904
    // may not despite its own clear. Stage 911 is the first step of another dungeon and isn't held
    // back by this one; 999 belongs to no dungeon.
    Merge(R"({"stageList": [{"tid": 901}, {"tid": 902}, {"tid": 904}]})");
    struct Case {
        int stage;
        bool open;
    };
    // Step 4's clear does not open step 5 while step 3 is not cleared.
    for (Case c : {Case{901, true}, Case{902, true}, Case{903, true}, Case{904, false}, Case{905, false}, Case{911, true},
                   Case{999, false}})
        EXPECT_EQ(Store().IsOpenDungeonStage(c.stage), c.open) << c.stage;
}

TEST_F(ProgressQueriesTest, AlwaysAndMonthlyBoardsThatTakeACheckInNow) {
    // One queue serves all the calls below, so each result also shows that the earlier content was
    // removed.
    std::deque<const AttendanceGroupData*> queue;
    // 11 is finished, 14 was checked in today; 12 starts over, 13 has no record yet.
    EXPECT_TRUE(Store().GetAvailableAttendanceList(queue));
    // Boards 11 and 12 both stand at 3 of 3 days; RepeatType 1 is what lets 12 start over.
    EXPECT_EQ(Indexes(queue), (std::vector<int>{12, 13}));
    // 22's product was never bought, 23 ended, 25 has no record, 26 was checked in today.
    EXPECT_TRUE(Store().GetAvailableMonthlyList(queue));
    // Board 24 has endDate 0 and is still listed, whereas IsActiveMonthlyAttendance says false for
    // record 3, which has the same end.
    EXPECT_EQ(Indexes(queue), (std::vector<int>{21, 24}));
    EXPECT_TRUE(Store().IsAvailableAttendance());

    // Drops the player's records while the tables stay loaded, so the boards exist but there is no
    // player to check in.
    Store().ResetUserData();
    EXPECT_FALSE(Store().GetAvailableAttendanceList(queue));
    // The queue still held 21 and 24; a false result must empty it as well.
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(Store().IsAvailableAttendance());
}

TEST_F(ProgressQueriesTest, EventBoardsByWindowAndPlayerHistory) {
    struct Case {
        int64_t joinedAgo, lastAttendanceAgo;
        std::vector<int> boards;
    };
    // Board 33 has no record and takes a player who joined 2 days ago but not one of 30 days.
    // Boards 35 and 36 need a last check-in more than 14 days back. Floats near a millisecond time
    // of 2027 lie 131072 ms apart, so two times 60000 ms apart can round to the same value, while
    // 200000 ms always leaves a difference.
    const Case cases[] = {
        // 32's window closed, 37 was checked in today, 34's record is past its days.
        {2 * kDAY, kDAY, {31, 33}},
        {30 * kDAY, 20 * kDAY, {31, 35, 36}},
        // The day limits are compared in single precision: a minute past the
        // fourteen days is not yet past them, three minutes are.
        {30 * kDAY, 14 * kDAY + 60000, {31}},
        {30 * kDAY, 14 * kDAY + 200000, {31, 35, 36}},
    };
    std::deque<const AttendanceGroupData*> queue;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "joined " << c.joinedAgo << " ms ago, last check-in " << c.lastAttendanceAgo << " ms ago");
        // Changes just the join date and the overall last check-in. The attendance records from
        // SetUp stay, because the answer doesn't mention their list.
        Merge(R"({"userInfo": {"userId": "u1", "createDate": )" + Ms(kNOW - c.joinedAgo) + R"(}, "lastAttendanceDate": )" +
              Ms(kNOW - c.lastAttendanceAgo) + "}");
        // The return value has to agree with whether the queue holds anything.
        EXPECT_EQ(Store().GetAvailableEventList(queue), !c.boards.empty());
        EXPECT_EQ(Indexes(queue), c.boards);
    }
}

} // namespace
