#include <string>
#include <vector>

#include "StoreQueryFixture.h"

namespace {

using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
using kTRIGGER = TutorialDialogueData::kTRIGGER_TYPE;

// One small player: exploration slots, attendance records, tutorials and purchases,
// against a day that resets at 05:00 Korean time (now is 12:00 Korean time).
class ProgressQueriesTest : public StoreQueryTest {
protected:
    static constexpr const char* kTUTORIAL = "Scripts/Table/TutorialDialogue";

    static std::string Config() {
        return R"([{"ConfigKey": "ExploreMin", "ConfigValue": [{"Value": 3}]},
                   {"ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}]}])";
    }

    void SetUp() override {
        StoreQueryTest::SetUp();
        LoadBundles({{kCONFIG, Config()},
                     {kTUTORIAL, R"([{"Index": 1, "Group": 1, "Trigger": 1}, {"Index": 2, "Group": 1, "Trigger": 2},
                                     {"Index": 3, "Group": 2, "Trigger": 1}, {"Index": 4, "Group": 100, "Trigger": 2},
                                     {"Index": 5, "Group": 0, "Trigger": 2}])"}});
        const int64_t yesterday = kNOW - kDAY;
        const int64_t thisMorning = kNOW - 5 * kHOUR;  // 07:00 Korean time, after today's reset
        Merge(R"({"esperList": [{"esperId": "a", "tid": 11}, {"esperId": "b", "tid": 14}],
                  "explorationList": [
                      {"step": 1, "timeStep": 2, "form": [11, 12], "endDate": )" + std::to_string(kNOW - 1000) + R"(},
                      {"step": 2, "form": [13], "endDate": )" + std::to_string(kNOW + 2 * kHOUR) + R"(},
                      {"step": 3, "restartDate": )" + std::to_string(kNOW + 90000) + R"(},
                      {"step": 4, "form": [5, 6, 7], "restartDate": )" + std::to_string(kNOW - 1) + R"(}],
                  "attendanceList": [
                      {"groupId": 1, "endDate": )" + std::to_string(kNOW + 2 * kDAY + 21 * kHOUR) + R"(, "lastAttendanceDate": )" + std::to_string(yesterday) + R"(},
                      {"groupId": 2, "endDate": )" + std::to_string(kNOW + kDAY) + R"(, "lastAttendanceDate": )" + std::to_string(thisMorning) + R"(},
                      {"groupId": 3, "endDate": 0, "lastAttendanceDate": )" + std::to_string(yesterday) + R"(},
                      {"groupId": 4, "endDate": )" + std::to_string(kNOW - 1) + R"(, "lastAttendanceDate": )" + std::to_string(yesterday) + R"(}],
                  "purchaseList": [{"shopId": 30, "buyCount": 2, "limitBuyCount": 1}, {"shopId": 31}],
                  "achievementList": [{"listGroup": 8, "value": 4}],
                  "mailList": [{"mailId": "m1"}]})");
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
        EXPECT_FLOAT_EQ(Store().GetExploreBlockTime(c.slot), c.blockSeconds);
        EXPECT_EQ(Store().IsReadyNewExplore(c.slot), c.ready);
        EXPECT_EQ(Store().GetExploreRestTime(c.slot), c.restMs);
    }
    EXPECT_EQ(Store().GetExploringCount(), 2);
    EXPECT_EQ(Store().GetExplorationTimeIndex(1), 2);
    EXPECT_EQ(Store().GetExploreFormation(4), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(Store().GetExploreFormation(5), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(Store().IsExploringEsper(12));
    EXPECT_FALSE(Store().IsExploringEsper(14));
    auto idle = Store().NoExploringEspers();
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0]->tid, 14);
}

TEST_F(ProgressQueriesTest, TutorialProgressByGroupAndTrigger) {
    struct Case {
        const char* cleared;
        bool gameStartDone, onContentDone;
        kGROUP last;
    };
    const Case cases[] = {
        {"[]", false, false, kGROUP::None},
        {R"([{"groupId": 100}])", false, true, kGROUP::None},
        {R"([{"groupId": 1}])", false, false, kGROUP::Trigger1_1},
        {R"([{"groupId": 1}, {"groupId": 2}, {"groupId": 100}])", true, true, kGROUP::Trigger1_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        Merge(std::string(R"({"tutorialList": )") + c.cleared + "}");
        EXPECT_EQ(Store().IsTutorialClear(kTRIGGER::GameStart), c.gameStartDone);
        EXPECT_EQ(Store().IsTutorialClear(kTRIGGER::OnContent), c.onContentDone);
        EXPECT_EQ(Store().GetLastTutorialClear(), c.last);
    }
    EXPECT_TRUE(Store().IsTutorialClear(kGROUP::HardStage));
    EXPECT_FALSE(Store().IsTutorialClear(kGROUP::Trigger1_3));
}

TEST_F(ProgressQueriesTest, MonthlyBoardsByEndAndTodaysCheckIn) {
    struct Case {
        int board;
        bool active, purchasePopup;
    };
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
    int remain = -1;
    EXPECT_FALSE(Store().IsLimitAttendanceEnd(1, 1, 3, remain));
    EXPECT_EQ(remain, 2);  // 2 days 21 hours
    EXPECT_TRUE(Store().IsLimitAttendanceEnd(1, 1, 2, remain));
    EXPECT_FALSE(Store().IsLimitAttendanceEnd(9, 100, 0, remain));
    EXPECT_EQ(remain, 0);
}

TEST_F(ProgressQueriesTest, PurchaseAchievementAndMailRecords) {
    EXPECT_EQ(Store().PurchaseCount(30), 1);
    EXPECT_TRUE(Store().IsPurchasedOnce(30));
    EXPECT_FALSE(Store().IsPurchasedOnce(31));
    EXPECT_EQ(Store().PurchaseCount(32), 0);
    std::shared_ptr<UserPurchaseInfo> info;
    EXPECT_FALSE(Store().TryGetPurchaseData(32, info));
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(Store().GetUserAchievementValue(8), 4);
    EXPECT_EQ(Store().GetUserAchievementValue(9), 0);
    EXPECT_NE(Store().GetMailData("m1"), nullptr);
    EXPECT_EQ(Store().GetMailData("m2"), nullptr);
}

} // namespace
