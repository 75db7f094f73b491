/*
 * Seeds the server's player with parts of a sample profile, plays the rename and title scenario,
 * and checks what was sent against what the server stored. The seeding has to come before the run,
 * because the client gets its player from that server.
 */
#include "BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

// The nickname and title popups played by the runner for the sample profile player.
class ProfileEditRunTest : public BattleRunTest {
protected:
    ProfileEditRunTest() : BattleRunTest("profile edit") {}
};

TEST_F(ProfileEditRunTest, OneRenameIsTakenAndTheTitlesEndAsChosen) {
    const platform::JSONNode player = platform::JSONNode::Parse(
        battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-profile.json"));
    for (const char* member : {"userState", "guideList", "itemList"})
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, member, player[member])) << member;
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("profile_edit.scn")), 0) << m_Out.str();

    const auto renames = m_Server.RequestLog("game/changeName");
    ASSERT_EQ(renames.size(), 1u) << "refused names and the cool-down send nothing";
    EXPECT_EQ(platform::JSONNode::Parse(renames.front().Body)["name"].Text(), "Sorrel");
    const platform::JSONNode state = m_Server.PlayerState(m_User);
    EXPECT_EQ(state["userInfo"]["nickname"].Text(), "Sorrel");
    // The count starts at -1 so that a missing gem row reads differently from a row with a count
    // of zero.
    int gems = -1;
    for (const platform::JSONNode& item : state["itemList"].Children())
        if (item["tid"].AsInt() == 1002001) gems = item["count"].AsInt();
    EXPECT_EQ(gems, 300) << "one rename paid";

    // Each pair is title id and slot number in the order sent: 1401001 into slot 0, then 1401007
    // into slot 1. The stored titleList below has to show the same two ids in slot order.
    std::vector<std::pair<int, int>> titles;
    for (const auto& request : m_Server.RequestLog("game/changeTitle")) {
        const platform::JSONNode body = platform::JSONNode::Parse(request.Body);
        titles.emplace_back(body["titleId"].AsInt(), body["slotNumber"].AsInt());
    }
    EXPECT_EQ(titles, (std::vector<std::pair<int, int>>{{1401001, 0}, {1401007, 1}}));
    EXPECT_EQ(state["userState"]["titleList"].ToString(), "[1401001,1401007]");
    for (const char* picture : {"name-change", "name-changed", "titles", "profile-titles"})
        EXPECT_TRUE(Logged(std::string("picture ") + picture + ".png")) << picture;
}

} // namespace
