#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class DailyDungeonRunTest : public BattleRunTest {
protected:
    DailyDungeonRunTest() : BattleRunTest("daily dungeon") {}
};

// The hub's daily page, two dungeons' stage screens, the ticket's charge page
// (left unbought) and a team's esper list are all drawn from the tables:
// nothing is asked of the server on the way.
TEST_F(DailyDungeonRunTest, TheDailyPageOpensTheGoldAndPromotionDungeonsAndATeamsEsperList) {
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("second_run.scn") + Scenario("daily_dungeon.scn") + "expect-clean-layout\n"), 0) << m_Out.str();
    EXPECT_TRUE(m_Server.RequestLog("stage/enter").empty());
    EXPECT_TRUE(Logged("screen created: DailyDungeonStage(Clone)"));
    EXPECT_TRUE(Logged("screen created: StageSteminaChargePopup_Design(Clone)"));
    EXPECT_TRUE(Logged("screen created: DailyDungeonCharacterListPopup(Clone)"));
}

// The sample battle team against season 1's boss, with 201003 cleared so that
// the challenge is open: the page, the rewards, the missions, the battle and
// its count-up, and the way back to the page; the season's missions rose.
TEST_F(DailyDungeonRunTest, TheChallengePageLeadsIntoTheBossBattleAndItsCountUpAndBack) {
    Team();
    ASSERT_TRUE(m_Server.SetPlayerMember(
        m_User, "stageList",
        platform::JSONNode::Parse(R"([{"tid": 201003, "star": "111", "starCount": 3, "firstClearDate": 1, "purposeAllClearDate": 1}])")));
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("second_run.scn") + Scenario("challenge.scn") + "expect-clean-layout\n"), 0) << m_Out.str();
    EXPECT_EQ(m_Server.RequestLog("achievement/getList").size(), 1u) << "the mission button asks for the list first";
    EXPECT_EQ(m_Server.RequestLog("battle/enterChallenge").size(), 1u);
    ASSERT_EQ(m_Server.RequestLog("battle/endChallenge").size(), 1u);
    EXPECT_EQ(m_Server.PlayerState(m_User)["challengeInfo"]["grade"].AsInt(), 4);
    int raised = 0;
    for (const platform::JSONNode& line : m_Server.PlayerState(m_User)["achievementList"].Children())
        if (line["listGroup"].AsInt() == 50001 || line["listGroup"].AsInt() == 50002) raised += line["value"].AsInt() > 0;
    EXPECT_EQ(raised, 2);
}

} // namespace
