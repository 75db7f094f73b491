#include <filesystem>
#include <string>

#include "client/app/BattleRunFixture.h"
#include "engine/core/GameClock.h"

namespace {

class AIChatRunTest : public BattleRunTest {
protected:
    AIChatRunTest() : BattleRunTest("aichat") {}

    // A new server whose accounts start as new-player-chat.json has them (pair 1 opened, nothing
    // sent yet), as a second start of the device meets it.
    void ChatServer() {
        m_Server.Stop();
        server::GameServerOptions options = testsupport::InProcessServerOptions();
        options.NewPlayerFile = std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-chat.json";
        ASSERT_TRUE(m_Server.Start(std::move(options))) << m_Server.LastError();
    }
    platform::JSONNode Group(int64_t id) const {
        for (const platform::JSONNode& group : m_Server.PlayerState(m_User)["chatGroupList"].Children())
            if (group["groupId"].AsLong() == id) return group;
        return {};
    }
};

// The runner plays fast, and the in-process server keeps the game's time: the
// partner's answer comes "replyDelaySeconds" of it after the message, by the
// server's own stored dates, within the scenario's wait of game time.
TEST_F(AIChatRunTest, TheAnswerComesAfterTheServersDelayInTheGamesTime) {
    ChatServer();
    const platform::JSONNode replies =
        platform::JSONNode::Parse(battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/chat-replies.json"));
    const int64_t delay = replies["replyDelaySeconds"].AsLong() * 1000;
    ASSERT_GT(delay, 0);
    ASSERT_EQ(Run(battlerun::Scenario("chat_send.scn")), 0) << m_Out.str();
    m_User = m_Server.UserIdOfPublisher("vt-user-0001").value_or("");
    ASSERT_FALSE(m_User.empty());

    const platform::JSONNode group = Group(1);
    const int64_t sent = group["lastSendDate"].AsLong();
    const int64_t answered = group["lastUpdateDate"].AsLong();
    ASSERT_GT(sent, 0);
    EXPECT_GE(answered - sent, delay) << "the answer waited out the delay";
    // The scenario waits ten seconds of the game after sending, then finds the answer shown.
    EXPECT_LE(answered - sent, 10'000 + 1'000);
    // The server's clock is the game's, at least as far on as every date it stored.
    EXPECT_EQ(m_Server.Now(), engine::GameClock::NowMilliseconds());
    EXPECT_LE(answered, m_Server.Now());
}

TEST_F(AIChatRunTest, TheBannerOpensTheChatThroughContactViewChangeAndReset) {
    ASSERT_EQ(Run(battlerun::Scenario("aichat.scn")), 0) << m_Out.str();
    for (const char* shot : {"chat-notice", "chat-ticket-charge", "chat-contact", "chat-view", "chat-change", "chat-cooldown", "chat-contact-again"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
}

} // namespace
