/*
 * Seeds the server's player from the sample profile, plays the profile scenario, and separates
 * what reaches the server from what does not. The guide choice must arrive as one request and be
 * stored, while the frame choice must leave the stored player as it was seeded.
 */
#include "BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

// The profile played by the runner for the sample profile player.
class ProfileRunTest : public BattleRunTest {
protected:
    ProfileRunTest() : BattleRunTest("profile") {}
};

TEST_F(ProfileRunTest, TheGuideGroupIsSentByItsFirstGuideAndTheFramesStayOnTheDevice) {
    const platform::JSONNode player = platform::JSONNode::Parse(
        battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-profile.json"));
    for (const char* member : {"userState", "guideList", "itemList"})
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, member, player[member])) << member;
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("profile.scn")), 0) << m_Out.str();

    const auto changes = m_Server.RequestLog("game/changeProfile");
    ASSERT_EQ(changes.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(changes.front().Body);
    EXPECT_EQ(body["profileCharacterIndex"].AsInt(), 20101) << "the group's first guide";
    EXPECT_EQ(body["profileCharacterType"].AsInt(), 2);
    const platform::JSONNode state = m_Server.PlayerState(m_User)["userState"];
    EXPECT_EQ(state["profileCharacterIndex"].AsInt(), 20101);
    // Compared with the seeded value instead of a fixed number, so the check still holds if the
    // sample profile gets another frame.
    EXPECT_EQ(state["profileFrameIndex"].AsInt(), player["userState"]["profileFrameIndex"].AsInt()) << "frames never reach the server";
    for (const char* picture : {"profile", "profile-frames", "profile-illust-frame", "profile-home"})
        EXPECT_TRUE(Logged(std::string("picture ") + picture + ".png")) << picture;
}

} // namespace
