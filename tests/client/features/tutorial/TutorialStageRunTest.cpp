/*
 * Sets up a player on the sample server, plays a whole scenario file through the client and then
 * judges the run by the requests the server logged and the lines the client printed. The scenario
 * drives the taps, so the expectations here depend on its steps and on the player file's cleared
 * lists.
 */
#include <gtest/gtest.h>

#include "client/app/BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

// The stage tutorial of chapter 1 played by the runner: a player who has cleared
// the game-start groups up to 5 and the stages of nodes 101 to 103.
class TutorialStageRunTest : public BattleRunTest {
protected:
    TutorialStageRunTest() : BattleRunTest("tutorial stage") {}
};

TEST_F(TutorialStageRunTest, GroupSixLeadsThroughNodeOneHundredFourAndGroupSevenIntoTheNextNode) {
    const platform::JSONNode player = platform::JSONNode::Parse(
        battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-stage-tutorial.json"));
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "tutorialList", player["tutorialList"]));
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", player["stageList"]));
    // The log is emptied after the player is set up, so the counts and the first entry below come
    // from the run alone.
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("tutorial_stage.scn")), 0) << m_Out.str();
    const auto entries = m_Server.RequestLog("stage/enter");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(platform::JSONNode::Parse(entries.front().Body)["stageId"].AsInt(), 101004) << "the tap on node 103 did nothing";
    const auto saves = m_Server.RequestLog("tutorial/save");
    // Exactly one save is expected: group 6 is finished within the scenario, while group 7 is
    // started but not saved.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(saves.front().Body)["groupId"].AsInt(), 6);
    EXPECT_TRUE(StageRecord(101004).IsObject()) << "the story stage was cleared";
    EXPECT_TRUE(Logged("picture tutorial-node.png"));
    EXPECT_TRUE(Logged("picture tutorial-enter.png"));
}

} // namespace
