/*
 * Plays groups 8 and 9 from start to end through a scenario script, then checks what reached the
 * server. Four parts of the player's data come from the sample file, and the request log is
 * cleared after they are set. The counts matter as much as the contents: one draw, two saves in
 * order, one level-up and one promotion show that each guided action was sent once.
 */
#include <gtest/gtest.h>

#include "client/app/BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

// The game-start tutorial's draw group played by the runner, for a player who
// has cleared the first seven groups and holds ten tickets of banner 2.
class TutorialGrowthRunTest : public BattleRunTest {
protected:
    TutorialGrowthRunTest() : BattleRunTest("tutorial growth") {}
};

TEST_F(TutorialGrowthRunTest, TheDrawGroupSavesAfterTenDrawsOnBannerTwoAndTheGrowthGroupLeadsThroughLevelTwentyAndAPromotionToTheFirstGuidingStory) {
    const platform::JSONNode player = platform::JSONNode::Parse(
        battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-growth-tutorial.json"));
    // Only these members are replaced; the rest of the server's player stays as the base test set
    // it up. A member that fails is named in the message.
    for (const char* member : {"tutorialList", "userInfo", "stageList", "itemList"})
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, member, player[member])) << member;
    m_Server.ClearRequestLog();
    // A run that returns anything but 0 stops the test here, with the script's output as the
    // message.
    ASSERT_EQ(Run(battlerun::Scenario("tutorial_growth.scn")), 0) << m_Out.str();
    const auto draws = m_Server.RequestLog("gacha/draw");
    // The ten draws go out as a single request, so one entry is expected rather than ten.
    ASSERT_EQ(draws.size(), 1u);
    const platform::JSONNode draw = platform::JSONNode::Parse(draws.front().Body);
    EXPECT_EQ(draw["gachaId"].AsInt(), 2) << draws.front().Body;
    const auto saves = m_Server.RequestLog("tutorial/save");
    // The size is asserted before the entries are indexed, and their order shows that group 8 was
    // saved before group 9.
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(platform::JSONNode::Parse(saves[0].Body)["groupId"].AsInt(), 8);
    EXPECT_EQ(platform::JSONNode::Parse(saves[1].Body)["groupId"].AsInt(), 9) << "the first guiding story's play ends the game-start tutorial";
    EXPECT_EQ(m_Server.RequestLog("esper/levelUp").size(), 1u) << "the level-up inside the hole went through";
    EXPECT_EQ(m_Server.RequestLog("esper/promotionUp").size(), 1u) << "the promotion inside the hole went through";
    // Each picture is taken at a point along the script, so a missing name tells how far the
    // guided path got.
    for (const char* picture : {"tutorial-lobby-gacha", "tutorial-gacha-buttons", "tutorial-gacha-result", "tutorial-gacha-pity",
                                "tutorial-character-stats", "tutorial-levelup", "tutorial-promotion-line", "tutorial-promotion-chart",
                                "tutorial-promotion", "tutorial-promoted", "tutorial-story-button", "tutorial-guiding-story",
                                "tutorial-guiding-play", "tutorial-guiding-story-play"})
        EXPECT_TRUE(Logged(std::string("picture ") + picture + ".png")) << picture;
}

} // namespace
