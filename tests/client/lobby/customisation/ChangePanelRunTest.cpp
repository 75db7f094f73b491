#include "client/app/BattleRunFixture.h"
#include "client/data/player/UserLobbyData.h"

namespace {

using battlerun::Scenario;

class ChangePanelRunTest : public BattleRunTest {
protected:
    ChangePanelRunTest() : BattleRunTest("customise") {}

    // The lobby settings are the process's own: each run starts from its player's state, as a new process would.
    void SetUp() override {
        ForgetLobbySettings();
        BattleRunTest::SetUp();
    }
    void TearDown() override {
        ForgetLobbySettings();
        BattleRunTest::TearDown();
    }
    static void ForgetLobbySettings() {
        UserLobbyData::SetOrigin(nullptr);
        UserLobbyData::SetEditing(nullptr);
        UserLobbyData::SetEditingTab(UserLobbyData::kTAB::None);
    }

    static std::vector<int> Ints(const platform::JSONNode& array) {
        std::vector<int> values;
        for (const platform::JSONNode& value : array.Children()) values.push_back(value.AsInt());
        return values;
    }
};

// The lobby of a second start, past its arrival popups.
constexpr const char* kSECOND_VISIT = R"(wait-for UICanvas/Title(Clone)/Start 30
tap UICanvas/Title(Clone)/Start
wait-scene Lobby 20
wait 1
back
wait 1
back
wait 1
back
wait 1
back
wait 1
back
wait 1
back
wait 1
back
wait 1
back
wait 1
back
wait 1
back
wait 1
wait-for UICanvas/LobbyUI(Clone)/ViewModeRoot/Deco 10
expect UICanvas/LobbyUI(Clone)/Character1
expect-dump "Background [image Book_5009]"
)";

TEST_F(ChangePanelRunTest, TheGuideTheStoryBackgroundAndTheBattleThemeAreSavedAndTheNextVisitShowsThem) {
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("customise.scn")), 0) << m_Out.str();
    for (const char* shot : {"lobby-change", "lobby-background", "lobby-music", "lobby-custom"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;

    // One save from the standing tab, one from the music tab carrying the background chosen before it.
    const auto updates = m_Server.RequestLog("game/updateLobby");
    ASSERT_EQ(updates.size(), 2u);
    const platform::JSONNode standing = platform::JSONNode::Parse(updates[0].Body);
    EXPECT_EQ(Ints(standing["lobbyCharacter"]), (std::vector<int>{0, 1, 10101, 0, 2, 20101}));
    EXPECT_EQ(Ints(standing["lobbyBackground"]), (std::vector<int>{0, 5008}));
    const platform::JSONNode music = platform::JSONNode::Parse(updates[1].Body);
    EXPECT_EQ(Ints(music["lobbyBackground"]), (std::vector<int>{0, 5009}));
    EXPECT_EQ(music["lobbyBGM"].AsInt(), 2003);

    const platform::JSONNode state = m_Server.PlayerState(m_User)["userState"];
    EXPECT_EQ(Ints(state["lobbyCharacter"]), (std::vector<int>{0, 1, 10101, 0, 2, 20101}));
    EXPECT_EQ(Ints(state["lobbyBackground"]), (std::vector<int>{0, 5009}));
    EXPECT_EQ(state["lobbyBGM"].AsInt(), 2003);

    // A new start: the lobby rebuilds its setting from what the server answers.
    ForgetLobbySettings();
    ASSERT_EQ(Run(kSECOND_VISIT), 0) << m_Out.str();
}

} // namespace
