/*
 * Plays the achievements scenario against the in-process server and checks the requests it sent,
 * the claims the server stored and the pictures taken on the way.
 */
#include "BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

// The achievements played by the runner for the sample achiever.
class AchievementRunTest : public BattleRunTest {
protected:
    AchievementRunTest() : BattleRunTest("achievements") {}
    // Reads the server's own state, not the client's view; a line without a record counts as
    // unclaimed.
    bool Claimed(int64_t listGroup) {
        for (const platform::JSONNode& record : m_Server.PlayerState(m_User)["achievementList"].Children())
            if (record["listGroup"].AsLong() == listGroup) return record["isReward"].AsBool();
        return false;
    }
};

TEST_F(AchievementRunTest, OneLineIsClaimedThenTheItemsAllAtOnce) {
    const platform::JSONNode player = platform::JSONNode::Parse(
        battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-achiever.json"));
    // The fixture's player gets the achiever's progress before the run, so the scenario finds
    // lines ready to claim.
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "achievementList", player["achievementList"]));
    // Empties the log so that the exact counts below cover the scenario's requests alone.
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("achievements.scn")), 0) << m_Out.str();

    const auto claims = m_Server.RequestLog("achievement/getReward");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(claims[0].Body)["listGroup"].AsLong(), 35001);
    const auto all = m_Server.RequestLog("achievement/getRewardAll");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(all[0].Body)["contentsType"].AsLong(), 13);
    for (int64_t line : {35001, 33001, 35004}) EXPECT_TRUE(Claimed(line)) << line;
    // The claim of all must pass over a line whose goal is not reached.
    EXPECT_FALSE(Claimed(35002)) << "3 of 10";
    EXPECT_GE(m_Server.RequestLog("achievement/getList").size(), 1u);
    for (const char* picture : {"achievement-menu", "achievement-list", "achievement-reward", "achievement-claim-all", "achievement-lobby"})
        EXPECT_TRUE(Logged(std::string("picture ") + picture + ".png")) << picture;
}

} // namespace
