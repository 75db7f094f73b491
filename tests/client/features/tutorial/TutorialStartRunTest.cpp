/*
 * Plays the opening of the game from a scenario file, from the naming to the first stage after the
 * prologue, for a player set up on the sample server. The checks read the server's request log,
 * where a refused step shows as a missing request, and the client's own log for battle actions,
 * the story and the pictures taken.
 */
#include <gtest/gtest.h>

#include "client/app/BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

// The game-start tutorial's first naming played by the runner, for a player
// without a name who has cleared nothing.
class TutorialStartRunTest : public BattleRunTest {
protected:
    TutorialStartRunTest() : BattleRunTest("tutorial start") {}
};

TEST_F(TutorialStartRunTest, ARefusedNameSendsNothingTheGoodOneSavesTheFirstGroupAndThePrologueIsGuidedToItsClear) {
    const platform::JSONNode player = platform::JSONNode::Parse(
        battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-tutorial.json"));
    // The lists of cleared groups and the user data both come from the player file, since the run
    // must begin at group 1 with no name set.
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "tutorialList", player["tutorialList"]));
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "userInfo", player["userInfo"]));
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("tutorial_start.scn")), 0) << m_Out.str();
    const auto names = m_Server.RequestLog("game/setName");
    ASSERT_EQ(names.size(), 1u) << "the one-letter name was never sent";
    EXPECT_EQ(platform::JSONNode::Parse(names.front().Body)["name"].Text(), "Sorrel");
    const auto saves = m_Server.RequestLog("tutorial/save");
    // The order matters as well as the count: group 1 is saved after the naming, group 2 only
    // after the prologue's battle.
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(platform::JSONNode::Parse(saves[0].Body)["groupId"].AsInt(), 1);
    EXPECT_EQ(platform::JSONNode::Parse(saves[1].Body)["groupId"].AsInt(), 2) << "the prologue's group is saved after its clear";
    // The trainee lent for the prologue pays its skill attack with the point its normal attack earned.
    const auto ends = m_Server.RequestLog("stage/end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(platform::JSONNode::Parse(ends.front().Body)["isClear"].AsBool());
    EXPECT_TRUE(Logged("[Battle] action esper 10190#30381 skill 101902"));
    // A single entry shows that the guided battle was entered once and not started again on the
    // way to its clear.
    const auto entries = m_Server.RequestLog("stage/enter");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(platform::JSONNode::Parse(entries.front().Body)["isNPC"].AsBool()) << "the prologue is played in experience mode";
    EXPECT_EQ(platform::JSONNode::Parse(entries.front().Body)["stageId"].AsInt(), 1000000) << "the prologue is a battle stage of its own";
    EXPECT_TRUE(Logged("story: Story_Prologue_01 of stage 1000000 entered"));
    // Each picture is taken at one point of the scenario, so a missing name tells how far the
    // guided run came.
    for (const char* picture : {"tutorial-naming", "tutorial-prologue", "tutorial-weakness", "tutorial-normal-attack", "tutorial-skill-points",
                                "tutorial-skill-attack", "tutorial-prologue-end", "tutorial-first-stage"})
        EXPECT_TRUE(Logged(std::string("picture ") + picture + ".png")) << picture;
}

} // namespace
