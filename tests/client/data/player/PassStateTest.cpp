#include <set>
#include <utility>
#include <vector>

#include "StoreQueryFixture.h"

namespace {

// Pass 1: three levels of 100 (2, 3 and 0 paid rewards), a weekly limit of
// 500 and an event opening at 13:00 Korean time today; pass 2: a level that
// needs nothing and one of 5, no group row, an event closing at 12:30 today.
class PassStateTest : public StoreQueryTest {
protected:
    void SetUp() override {
        StoreQueryTest::SetUp();
        LoadBundles({{"Scripts/Table/PassList", R"([
                         {"Index": 1, "PassGroup": 1, "Level": 1, "NeedExp": 100, "PaidReward": [{"ItemID": 1}, {"ItemID": 2}]},
                         {"Index": 2, "PassGroup": 1, "Level": 2, "NeedExp": 100,
                          "PaidReward": [{"ItemID": 1}, {"ItemID": 2}, {"ItemID": 3}]},
                         {"Index": 3, "PassGroup": 1, "Level": 3, "NeedExp": 100},
                         {"Index": 4, "PassGroup": 2, "Level": 1, "NeedExp": 0},
                         {"Index": 5, "PassGroup": 2, "Level": 2, "NeedExp": 5}])"},
                     {"Scripts/Table/PassGroup", R"([{"Index": 1, "PassGroup": 1, "WeeklyEXPLimit": 500}])"},
                     {"Scripts/Table/EventList", R"([
                         {"Index": 1, "EventType": 2, "EventTypeValue": 1, "OpenDate": "202703011300", "CloseDate": "202703020000"},
                         {"Index": 2, "EventType": 2, "EventTypeValue": 2, "OpenDate": "202702280000", "CloseDate": "202703011230"},
                         {"Index": 3, "EventType": 2, "EventTypeValue": 4, "OpenDate": "202702010000", "CloseDate": "202702281200"},
                         {"Index": 4, "EventType": 2, "EventTypeValue": 6, "OpenDate": "2027-03-01", "CloseDate": "202703020000"},
                         {"Index": 5, "EventType": 1, "EventTypeValue": 7, "OpenDate": "202702010000", "CloseDate": "202704010000"}])"}});
    }
    static void SetExp(int group, int totalExp) { Store().GetOrCreatePass(group)->totalExp = totalExp; }
};

TEST_F(PassStateTest, LevelAndProgressFollowTheGroupsRows) {
    std::vector<std::pair<int, int>> raised;
    Store().OnPassChanged.Add(this, [&](int group, DataManager::PassInfoPtr info) { raised.emplace_back(group, info->level); });
    struct Case {
        int group, totalExp;
        int level, expInLevel, needInLevel;
        float progress;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 100, 0},       {1, 99, 0, 99, 100, 0.99f}, {1, 100, 1, 0, 100, 0},
        {1, 150, 1, 50, 100, 0.5f}, {1, 250, 2, 50, 100, 0.5f}, {1, 300, 3, 100, 100, 1},
        {1, 5000, 3, 100, 100, 1},  {1, -20, 0, 0, 100, 0},
        // A level that needs nothing counts as needing 1.
        {2, 0, 0, 0, 1, 0},         {2, 3, 1, 2, 5, 0.4f},      {2, 6, 2, 5, 5, 1},
        // No rows: nothing is reached.
        {3, 150, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ", exp " << c.totalExp);
        raised.clear();
        SetExp(c.group, c.totalExp);
        Store().RecalcPass(c.group, nullptr);
        EXPECT_EQ(Store().GetPassLevel(c.group), c.level);
        EXPECT_EQ(Store().GetPassExpInLevel(c.group), c.expInLevel);
        EXPECT_EQ(Store().GetPassNeedInLevel(c.group), c.needInLevel);
        EXPECT_FLOAT_EQ(Store().GetPassProgress01(c.group), c.progress);
        EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{c.group, c.level}}));
    }

    // Asking about a group without a record makes an empty one, dated now.
    EXPECT_EQ(Store().GetPassLevel(9), 0);
    ASSERT_TRUE(User().pass->passList->contains(9));
    EXPECT_EQ(User().pass->passList->at(9)->groupId, 9);
    EXPECT_EQ(User().pass->passList->at(9)->updateDate, kNOW);
    Store().OnPassChanged.Remove(this);
}

TEST_F(PassStateTest, ClaimsAndPremiumAreRestatedByEachPassInfo) {
    Store().MarkFreeClaimed(1, 3);
    Store().MarkPaidClaimed(1, 1);
    Store().UpsertPassInfo(J(R"({"tid": 1, "exp": 150, "expWeekly": 20, "paidDate": 9, "rewardList": [[1, 0], [1, 1], [0]]})"));
    EXPECT_EQ(Store().GetPassTotalExp(1), 150);
    EXPECT_EQ(Store().GetPassWeeklyExp(1), 20);
    EXPECT_EQ(Store().GetPassLevel(1), 1);
    struct Claim {
        int level, paidIndex;
        bool free, paid;
    };
    // Earlier claims of the group are forgotten; level 2's paid rewards are all taken.
    for (Claim c : {Claim{1, 0, true, false}, Claim{2, 0, true, true}, Claim{2, 2, true, true}, Claim{2, 3, true, false},
                    Claim{3, 0, false, false}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Store().IsFreeClaimed(1, c.level), c.free);
        EXPECT_EQ(Store().IsPaidClaimed(1, c.level, c.paidIndex), c.paid);
    }
    EXPECT_TRUE(Store().HasPremium(1));

    // Marking again adds nothing; a level without paid rewards gets an empty list.
    Store().MarkPaidClaimed(1, 2);
    Store().MarkFreeClaimed(1, 2);
    EXPECT_EQ(User().pass->claimMap.at(1)->paidClaimedByLevel.at(2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(User().pass->claimMap.at(1)->freeClaimedLevels, (std::vector<int>{1, 2}));
    Store().MarkPaidClaimed(1, 3);
    EXPECT_TRUE(User().pass->claimMap.at(1)->paidClaimedByLevel.at(3).empty());

    // Premium is kept once while paid, dropped when not; no reward list claims nothing.
    Store().UpsertPassInfo(J(R"({"tid": 1, "exp": 150, "paidDate": "12"})"));
    EXPECT_EQ(User().pass->premiumOwnedGroups, (std::vector<int>{1}));
    EXPECT_FALSE(Store().IsFreeClaimed(1, 1));
    Store().UpsertPassInfo(J(R"({"tid": 1, "paidDate": 0})"));
    EXPECT_FALSE(Store().HasPremium(1));
    Store().ApplyPassFromGetList(J(R"({"passInfo": {"tid": 2, "paidDate": 1}})"));
    EXPECT_TRUE(Store().HasPremium(2));
    Store().SetPremiumOwned(2, false);
    EXPECT_TRUE(User().pass->premiumOwnedGroups.empty());
}

TEST_F(PassStateTest, AllClaimedMeansEveryReachedLevelsFreeReward) {
    struct Case {
        int group, totalExp;
        std::vector<int> freeClaimed;
        bool allClaimed;
    };
    const Case cases[] = {
        {1, 0, {}, true},  // nothing reached yet
        {1, 150, {}, false},
        {1, 150, {1}, true},
        {1, 250, {1}, false},
        {1, 250, {2, 1}, true},
        {1, 300, {1, 2}, false},
        {3, 0, {}, false},  // no rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exp " << c.totalExp << ", " << c.freeClaimed.size() << " claimed");
        Store().GetOrCreateClaimState(c.group)->freeClaimedLevels = c.freeClaimed;
        SetExp(c.group, c.totalExp);
        Store().RecalcPass(c.group, nullptr);
        EXPECT_EQ(Store().IsPassAllClaimed(c.group), c.allClaimed);
    }
}

TEST_F(PassStateTest, WeeklyCapAndEventRestTime) {
    EXPECT_EQ(Store().GetWeeklyPassCap(1), 500);
    Store().GetOrCreatePass(1)->expWeekly = 499;
    EXPECT_FALSE(Store().IsPassWeeklyCapped(1));
    Store().GetOrCreatePass(1)->expWeekly = 500;
    EXPECT_TRUE(Store().IsPassWeeklyCapped(1));
    // Without a group row the limit is 0, so the pass reads as capped.
    EXPECT_EQ(Store().GetWeeklyPassCap(2), 0);
    EXPECT_TRUE(Store().IsPassWeeklyCapped(2));

    struct Case {
        int group;
        int64_t restMs;
    };
    const Case cases[] = {
        {1, kHOUR},      // opens at 13:00
        {2, kHOUR / 2},  // open, closes at 12:30
        {4, 0},          // closed
        {6, 0},          // a date that does not read
        {7, 0},          // only an attendance event has that value
        {8, 0},          // no event
    };
    for (const Case& c : cases) EXPECT_EQ(Store().GetPassRestTime(c.group), c.restMs) << c.group;
}

} // namespace
