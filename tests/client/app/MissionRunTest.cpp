/*
 * Plays the mission scenario through the runner, then reads three kinds of evidence: the server's
 * request log, the runner's own log of created screens, and the screenshots under the run's save
 * folder. The player's state on the server is checked last.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class MissionRunTest : public BattleRunTest {
protected:
    MissionRunTest() : BattleRunTest("mission") {}
};

TEST_F(MissionRunTest, TheDaysLogInIsClaimedAndTheRowsLeadToTheirPlaces) {
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("mission.scn")), 0) << m_Out.str();
    const auto claims = m_Server.RequestLog("achievement/getReward");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(claims[0].Body)["listGroup"].AsLong(), 10001);
    EXPECT_GE(m_Server.RequestLog("achievement/getList").size(), 2u) << "opened, then asked again after the claim";
    EXPECT_TRUE(Logged("screen created: StageChapterListFullPopup(Clone)")) << "the weekly row's Go";
    EXPECT_TRUE(Logged("screen created: DailyDungeonStage(Clone)")) << "gold's first obtain place";
    for (const char* shot : {"mission-obtain-place", "mission-movement"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;

    // One record of group 10001 with isReward set is enough; the flag stays false if the group is
    // missing altogether.
    bool claimed = false;
    for (const platform::JSONNode& record : m_Server.PlayerState(m_User)["achievementList"].Children())
        claimed = claimed || (record["listGroup"].AsLong() == 10001 && record["isReward"].AsBool());
    EXPECT_TRUE(claimed);
}

} // namespace
