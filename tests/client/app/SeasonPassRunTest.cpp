/*
 * Sets the account's pass 1 to a known state, runs the season pass script against the local
 * server, and checks in the request log and the stored pass that each step was made once.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

// The season pass over the local server, from a main road account whose pass 1
// stands at level 1 (100 experience) with nothing claimed.
class SeasonPassRunTest : public BattleRunTest {
protected:
    SeasonPassRunTest() : BattleRunTest("season pass") {}

    platform::JSONNode Pass() const { return m_Server.PlayerState(m_User)["_passInfo"]["1"].Clone(); }
};

TEST_F(SeasonPassRunTest, AClaimALevelThePremiumPassAndClaimAllLeaveEveryReachedLevelClaimed) {
    // paidDate starts at 0 and rewardList empty, so a later paidDate above 0 and the claimed
    // entries must come from the script.
    ASSERT_TRUE(m_Server.SetPlayerMember(
        m_User, "_passInfo",
        platform::JSONNode::Parse(R"({"1": {"tid": 1, "exp": 100, "expWeekly": 0, "weekStart": 0, "paidDate": 0, "rewardList": []}})")));
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("season_pass.scn")), 0) << m_Out.str();
    EXPECT_EQ(m_Server.RequestLog("pass/getReward").size(), 1u);
    EXPECT_EQ(m_Server.RequestLog("pass/buyLevel").size(), 1u);
    EXPECT_EQ(m_Server.RequestLog("shop/purchase").size(), 1u);
    EXPECT_EQ(m_Server.RequestLog("pass/getRewardAll").size(), 1u);
    const platform::JSONNode pass = Pass();
    EXPECT_EQ(pass["exp"].AsLong(), 100 + 150) << "one level bought";
    EXPECT_GT(pass["paidDate"].AsLong(), 0);
    // One pair for each of the two reached levels, 1 and 2, with both marks set.
    EXPECT_EQ(pass["rewardList"].ToString(), "[[1,1],[1,1]]");
}

} // namespace
