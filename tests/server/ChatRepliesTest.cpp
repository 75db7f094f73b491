/*
 * Checks when the chat partner's answers appear and which messages are accepted. No reply is
 * written on sending: a list read at or after the due time adds it and marks the message as
 * succeeded. Until then the group takes no further message, so the tests move the clock and read
 * the list between sends.
 */
#include <regex>
#include <string>

#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kCHAT_TICKET = 1015001;
constexpr int64_t kREPLY_DELAY = 6000;

// The partner's answers come "replyDelaySeconds" after the message, by the server's clock.
class ChatRepliesTest : public RuleFixture {
protected:
    void SetUp() override {
        RuleFixture::SetUp();
        ASSERT_TRUE(Call("aiChat/open", R"({"groupId":1,"userCharacterId":10101,"locale":"English"})").Success());
        Give({{kCHAT_TICKET, 20}});
    }
    Answer Send(const std::string& text) {
        return Call("aiChat/send", R"({"groupId":1,"message":")" + text + R"(","locale":"English"})");
    }
    Answer Retry(int64_t chatId) {
        return Call("aiChat/retry", R"({"groupId":1,"chatId":)" + std::to_string(chatId) + R"(,"locale":"English"})");
    }
    Answer List() { return Call("aiChat/getChatList", R"({"groupId":1,"page":0,"locale":"English"})"); }
};

TEST_F(ChatRepliesTest, TheAnswerIsWrittenAtTheFirstListReadAfterTheDelay) {
    ASSERT_TRUE(Send("Hello there").Success());
    // One step short of the delay, so the list must still hold the message alone.
    Advance(kREPLY_DELAY - 1);
    Answer early = List();
    ASSERT_TRUE(early.Success()) << early.Response.Body;
    JSONNode messages = early.Data()["messages"];
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_FALSE(messages[0]["succeeded"].AsBool()) << "not yet answered";
    EXPECT_TRUE(std::regex_match(messages[0]["timestamp"].Value(), std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}\+00:00)")))
        << messages[0]["timestamp"].Value();
    EXPECT_EQ(early.Data()["serverTime"].AsLong(), m_Now.load()) << "the list's own data carries the server's time";
    EXPECT_EQ(Send("Again").Code(), server::kERROR_NOT_AVAILABLE) << "the last message still waits";

    // The last step reaches the delay exactly, and that already counts as due.
    Advance(1);
    messages = List().Data()["messages"];
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_TRUE(messages[0]["succeeded"].AsBool());
    EXPECT_EQ(messages[1]["type"].Value(), "ai");
    EXPECT_EQ(messages[1]["characterId"].AsLong(), 2101);
    EXPECT_EQ(messages[1]["face"].AsLong(), 3);
    EXPECT_EQ(messages[1]["emotion"].Value(), "Surprise");
    EXPECT_GT(messages[1]["id"].AsLong(), messages[0]["id"].AsLong());
    // Reading the list writes replies, so a second read must not add another one.
    EXPECT_EQ(List().Data()["messages"].Count(), 2) << "written once";
    EXPECT_TRUE(Send("Any news?").Success());
}

TEST_F(ChatRepliesTest, AWithheldTurnIsAnsweredOnlyAfterARetry) {
    // The script withholds group 1's sixth turn.
    for (int turn = 0; turn < 5; ++turn) {
        ASSERT_TRUE(Send("Hi").Success()) << turn;
        Advance(kREPLY_DELAY);
        // Every answered turn leaves two messages, the player's and the reply, which makes ten
        // after five turns.
        ASSERT_EQ(List().Data()["messages"].Count(), 2 * (turn + 1)) << turn;
    }
    ASSERT_TRUE(Send("Still there?").Success());
    // Sixty delays pass to show that waiting alone never answers a withheld turn.
    Advance(60 * kREPLY_DELAY);
    JSONNode messages = List().Data()["messages"];
    // Ten messages from the answered turns plus the new one, which therefore sits at index 10.
    ASSERT_EQ(messages.Count(), 11);
    const int64_t chatId = messages[10]["id"].AsLong();
    EXPECT_FALSE(messages[10]["succeeded"].AsBool());
    EXPECT_EQ(Send("Hello?").Code(), server::kERROR_NOT_AVAILABLE);
    EXPECT_EQ(Retry(chatId - 1).Code(), server::kERROR_NOT_OWNED) << "a reply is no message of the player";

    ASSERT_TRUE(Retry(chatId).Success());
    // The original message is long overdue by now, yet the wait counts from the retry.
    Advance(kREPLY_DELAY - 1);
    EXPECT_EQ(List().Data()["messages"].Count(), 11) << "the retry waits its own delay";
    Advance(1);
    messages = List().Data()["messages"];
    ASSERT_EQ(messages.Count(), 12);
    EXPECT_TRUE(messages[10]["succeeded"].AsBool());
    EXPECT_EQ(messages[11]["type"].Value(), "ai");
}

TEST_F(ChatRepliesTest, AMessageHoldsTheConfiguredUtf8Bytes) {
    // Each syllable takes three bytes in UTF-8, so 66 of them make 198 bytes.
    std::string syllables;
    for (int i = 0; i < 66; ++i) syllables += "가";
    struct Case {
        std::string Text;
        bool Accepted;
    };
    // The accepted lengths run from 2 to 200 bytes: 198 + 2 just fits, while 198 + 3 is refused
    // both as three letters and as one more syllable. The limit thus counts bytes, not characters.
    for (const Case& c : {Case{"a", false}, Case{"ab", true}, Case{syllables + "ab", true}, Case{syllables + "abc", false},
                          Case{syllables + "가", false}}) {
        Answer sent = Send(c.Text);
        EXPECT_EQ(sent.Success(), c.Accepted) << c.Text.size() << " bytes: " << sent.Response.Body;
        if (!c.Accepted) {
            EXPECT_EQ(sent.Code(), server::kERROR_VALIDATION) << c.Text.size();
        }
        // An accepted message has to be answered before the next case. Otherwise the next send
        // would be refused for the waiting message and not for its length.
        Advance(kREPLY_DELAY);
        List();
    }
}

} // namespace
