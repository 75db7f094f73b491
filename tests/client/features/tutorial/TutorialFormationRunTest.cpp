/*
 * Plays a whole scenario script against the sample server and then judges it by the server's
 * request log and the run's own log. The player data is set before the run, and the log is cleared
 * in between so that only the scenario's requests are counted.
 */
#include <gtest/gtest.h>

#include "client/app/BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

// The game-start tutorial's first two stages played by the runner, for a new
// player who has cleared the naming and the prologue.
class TutorialFormationRunTest : public BattleRunTest {
protected:
    TutorialFormationRunTest() : BattleRunTest("tutorial formation") {}
};

TEST_F(TutorialFormationRunTest, TheFirstStoryStageIsSavedAndTheSecondStagesFormationLeadsStraightToTheBattle) {
    const platform::JSONNode player = platform::JSONNode::Parse(
        battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-growth-tutorial.json"));
    // Groups 1 and 2 are written here rather than taken from the sample file, so the run begins at
    // group 3.
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "tutorialList", platform::JSONNode::Parse(R"([{"groupId": 1}, {"groupId": 2}])")));
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "userInfo", player["userInfo"]));
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse("[]")));
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("tutorial_formation.scn")), 0) << m_Out.str();
    const auto saves = m_Server.RequestLog("tutorial/save");
    // Exactly one save is expected, for group 3: the script ends before group 4 is saved.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(saves.front().Body)["groupId"].AsInt(), 3);
    EXPECT_TRUE(StageRecord(101001).IsObject()) << "the story stage was cleared";
    const auto entries = m_Server.RequestLog("stage/enter");
    // Both stages are entered, and the later entry must be the second stage.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(platform::JSONNode::Parse(entries.back().Body)["stageId"].AsInt(), 101002);
    EXPECT_TRUE(m_Server.RequestLog("battle/changeFormation").empty()) << "the formation already held its esper and guide";
    for (const char* picture : {"tutorial-first-node", "tutorial-formation", "tutorial-battle-start"})
        EXPECT_TRUE(Logged(std::string("picture ") + picture + ".png")) << picture;
}

} // namespace
