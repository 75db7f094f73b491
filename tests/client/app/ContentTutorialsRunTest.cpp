/*
 * Gives the player the tutorial, esper, guide and exploration data of a sample file, plays the
 * scenario and checks which explanation groups the server was asked to save. The request log shows
 * the order and number of the saves, and the player state shows that they were kept.
 */
#include "BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

using battlerun::Scenario;

// The first-visit explanations played by the runner for a player who has seen none of them.
class ContentTutorialsRunTest : public BattleRunTest {
protected:
    ContentTutorialsRunTest() : BattleRunTest("content tutorials") {}

    std::vector<int> Cleared() const {
        std::vector<int> groups;
        for (const platform::JSONNode& record : m_Server.PlayerState(m_User)["tutorialList"].Children()) groups.push_back(record["groupId"].AsInt());
        return groups;
    }
};

TEST_F(ContentTutorialsRunTest, TheExplorationAndTheChatExplainThemselvesOnceAndSaveTheirGroups) {
    const platform::JSONNode player = platform::JSONNode::Parse(
        battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-content-tutorial.json"));
    for (const char* member : {"tutorialList", "esperList", "guideList", "explorationList"})
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, member, player[member])) << member;
    // The exploration opens at level 3.
    platform::JSONNode info = m_Server.PlayerState(m_User)["userInfo"].Clone();
    // The info is written back as a whole, so a copy of the current one is changed and only its
    // level replaced.
    info.Set("level", player["userInfo"]["level"].AsLong());
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "userInfo", info));
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("content_tutorials.scn")), 0) << m_Out.str();
    const auto saves = m_Server.RequestLog("tutorial/save");
    // The stop also protects the two indexed reads below, which expect the exploration's group
    // before the chat's.
    ASSERT_EQ(saves.size(), 2u) << "the chat opened again saves nothing";
    EXPECT_EQ(platform::JSONNode::Parse(saves[0].Body)["groupId"].AsInt(), 1400);
    EXPECT_EQ(platform::JSONNode::Parse(saves[1].Body)["groupId"].AsInt(), 1500);
    const std::vector<int> cleared = Cleared();
    // Only membership is checked, because the list may hold groups besides these two.
    for (int group : {1400, 1500}) EXPECT_NE(std::find(cleared.begin(), cleared.end(), group), cleared.end()) << group;
    EXPECT_EQ(m_Server.RequestLog("aiChat/open").size(), 1u) << "the contact popup's confirm opened the chat";
    for (const char* picture : {"tutorial-exploration", "tutorial-chat-toggle", "tutorial-chat-contact", "tutorial-chat-saved"})
        EXPECT_TRUE(Logged(std::string("picture ") + picture + ".png")) << picture;
}

} // namespace
