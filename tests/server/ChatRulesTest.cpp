/*
 * Drives the aiChat calls against a test server and checks both their answers and the state it
 * stores. The fixture opens group 1 before each test, and a reply is looked at only after the
 * clock has been moved on and the list read, so the order is send, advance, read. Expected replies
 * come from the sample content, picked by turn. Long histories are written straight into the
 * stored _chatMessages member, so paging and trimming can be tested without sending hundreds of
 * messages.
 */
#include <fstream>
#include <sstream>

#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGEM = 1002001;
constexpr int64_t kCHAT_TICKET = 1015001;
constexpr int64_t kMINUTE = 60000;
// Milliseconds the clock is moved after a send or a retry, so that the partner's answer is due at
// the next read.
constexpr int64_t kREPLY_DELAY = 6000;

class ChatRulesTest : public RuleFixture {
protected:
    // The base set-up comes first because the open call relies on what it prepares. Group 1 is
    // opened with 10101 as the player's side, which makes 2101 the partner.
    void SetUp() override {
        RuleFixture::SetUp();
        ASSERT_TRUE(Call("aiChat/open", R"({"groupId":1,"userCharacterId":10101,"locale":"English"})").Success());
    }
    // The text is pasted into the JSON body as it stands, so a quote or a backslash in it would
    // have to come already escaped.
    Answer Send(const std::string& text, int group = 1) {
        return Call("aiChat/send", R"({"groupId":)" + std::to_string(group) + R"(,"message":")" + text + R"(","locale":"English"})");
    }
    // A send, then the list read once its answer is due.
    Answer SendAnswered(const std::string& text) {
        // The answer handed back is the send's own, taken before the clock moves; the partner's
        // reply has to be looked up in the list afterwards.
        Answer sent = Send(text);
        Advance(kREPLY_DELAY);
        Messages();
        return sent;
    }
    // Reads page 0 alone, so at most the newest thirty messages: after a long log the last send
    // and its reply sit at indexes 28 and 29.
    JSONNode Messages() { return Call("aiChat/getChatList", R"({"groupId":1,"page":0,"locale":"English"})").Data()["messages"]; }
    // The sample's replies of group 1, turn by turn.
    static JSONNode Replies() {
        // Group 1 is taken by position, as the first entry of groups, so the sample has to keep it
        // there.
        std::ifstream in(server::SampleContentFolder() + "/server/chat-replies.json");
        std::stringstream text;
        text << in.rdbuf();
        return JSONNode::Parse(text.str())["groups"][0]["replies"];
    }
    // A reply is either a bare array of lines or an object holding that array under lines; both
    // come out as the same JSON text, ready to compare with a stored message.
    static std::string Lines(const JSONNode& reply) { return (reply.IsArray() ? reply : reply["lines"]).ToString(); }
    // Group 1's stored log of `count` messages, the player's (odd ids) and the partner's by turns.
    void SetLog(int count) {
        // The whole member is replaced, so no other group's log survives this. Tests work out
        // turns from the parity: a count of 3 gives ids 1 and 3 to 10101 and id 2 to 2101.
        std::string log = R"({"1":[)";
        for (int id = 1; id <= count; ++id)
            log += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"characterId":)" +
                   (id % 2 ? "10101" : "2101") + R"(,"message":["Line )" + std::to_string(id) + R"("],"type":")" + (id % 2 ? "user" : "ai") +
                   R"(","succeeded":true})";
        SetMember("_chatMessages", log + "]}");
    }
    // The page is passed as JSON text and the ids come back in the order of the answer, so a
    // comparison also checks the sorting.
    std::vector<int64_t> PageIds(const std::string& number) {
        std::vector<int64_t> read;
        for (const JSONNode& message : Call("aiChat/getChatList", R"({"groupId":1,"page":)" + number + R"(,"locale":"English"})").Data()["messages"].Children())
            read.push_back(message["id"].AsLong());
        return read;
    }
};

TEST_F(ChatRulesTest, ASendPaysAndStoresTheReplyOfItsTurn) {
    // Two tickets cover exactly two sends at one each, so the third send below is refused.
    Give({{kCHAT_TICKET, 2}});
    Answer sent = SendAnswered("Hello there");
    ASSERT_TRUE(sent.Success()) << sent.Response.Body;
    EXPECT_EQ(Held(kCHAT_TICKET), 1);
    JSONNode messages = Messages();
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages[0]["message"].ToString(), R"(["Hello there"])");
    EXPECT_EQ(messages[0]["type"].Value(), "user");
    EXPECT_EQ(messages[1]["message"].ToString(), Lines(Replies()[0]));
    EXPECT_EQ(messages[1]["characterId"].AsLong(), 2101) << "the partner answers";

    ASSERT_TRUE(SendAnswered("Any news?").Success());
    messages = Messages();
    ASSERT_EQ(messages.Count(), 4);
    EXPECT_EQ(messages[3]["message"].ToString(), Lines(Replies()[1]));
    EXPECT_EQ(Held(kCHAT_TICKET), 0);

    // Three refusals, for no ticket left, a closed group and an empty text; the log has to stay at
    // four messages after them.
    EXPECT_EQ(Send("One more").Code(), server::kERROR_NOT_ENOUGH);
    EXPECT_EQ(Send("Hi", 2).Code(), server::kERROR_NOT_AVAILABLE) << "group 2 is not open";
    EXPECT_EQ(Send("").Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Messages().Count(), 4);
    const JSONNode groups = Read(SendRaw("GET", "aiChat/getGroupList", std::nullopt, {{"access-token", m_Token}})).Data()["chatGroupList"];
    ASSERT_EQ(groups.Count(), 1);
    // Each answered send is worth 20, so the refused ones must have added nothing.
    EXPECT_EQ(groups[0]["exp"].AsLong(), 2 * 20);
}

TEST_F(ChatRulesTest, ResetSwapRetryAndAffinityRewards) {
    // The gems go from 100 to 140 with the level 2 reward, then to 90 once the first swap has cost
    // 50.
    Give({{kCHAT_TICKET, 10}, {kGEM, 100}});
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(SendAnswered("Hi").Success());
    Answer retried = Call("aiChat/retry", R"({"groupId":1,"chatId":1,"locale":"English"})");
    ASSERT_TRUE(retried.Success()) << retried.Response.Body;
    Advance(kREPLY_DELAY);
    EXPECT_EQ(Messages().Count(), 10) << "the answer is replaced, not added";
    EXPECT_EQ(Call("aiChat/retry", R"({"groupId":1,"chatId":2,"locale":"English"})").Code(), server::kERROR_NOT_OWNED) << "a reply";

    // Five replies of 20 reach level 2 (100); level 3 needs 300.
    EXPECT_EQ(retried.Data()["chatGroupInfo"]["level"].AsLong(), 2);
    Answer reward = Call("aiChat/getReward", R"({"groupId":1,"level":2})");
    ASSERT_TRUE(reward.Success()) << reward.Response.Body;
    EXPECT_EQ(Held(kGEM), 140);
    EXPECT_EQ(Call("aiChat/getReward", R"({"groupId":1,"level":2})").Code(), server::kERROR_ALREADY_RECEIVED);
    EXPECT_EQ(Call("aiChat/getReward", R"({"groupId":1,"level":3})").Code(), server::kERROR_NOT_AVAILABLE);

    Answer swapped = Call("aiChat/swap", R"({"groupId":1})");
    ASSERT_TRUE(swapped.Success()) << swapped.Response.Body;
    EXPECT_EQ(swapped.Data()["chatGroupInfo"]["userCharacterId"].AsLong(), 2101);
    EXPECT_EQ(Held(kGEM), 90);
    EXPECT_EQ(Call("aiChat/swap", R"({"groupId":1})").Code(), server::kERROR_NOT_AVAILABLE) << "within the cooldown";
    Advance(60 * kMINUTE);
    ASSERT_TRUE(Call("aiChat/swap", R"({"groupId":1})").Success());

    // Kept from the swap's answer to show that the reset begins a new session and does not merely
    // empty the log.
    const std::string session = swapped.Data()["chatGroupInfo"]["sessionId"].Value();
    Answer reset = Call("aiChat/init", R"({"groupId":1})");
    ASSERT_TRUE(reset.Success()) << reset.Response.Body;
    EXPECT_NE(reset.Data()["chatGroupInfo"]["sessionId"].Value(), session);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(Held(kCHAT_TICKET), 5) << "six spent of ten, and one refilled over the hour's wait";
    EXPECT_EQ(reset.Data()["chatGroupInfo"]["level"].AsLong(), 2) << "the affinity stays";
}

TEST_F(ChatRulesTest, OpeningAfterAResetClearsItAndAPairWithoutItsEsperStaysShut) {
    Give({{kCHAT_TICKET, 1}});
    // The set-up has already opened the group, so it is this reset that raises isInit; the open
    // that follows lowers it and picks the other side, 2101.
    Answer reset = Call("aiChat/init", R"({"groupId":1})");
    ASSERT_TRUE(reset.Success()) << reset.Response.Body;
    EXPECT_TRUE(reset.Data()["chatGroupInfo"]["isInit"].AsBool());
    Answer reopened = Call("aiChat/open", R"({"groupId":1,"userCharacterId":2101,"locale":"English"})");
    ASSERT_TRUE(reopened.Success()) << reopened.Response.Body;
    EXPECT_FALSE(reopened.Data()["chatGroupInfo"]["isInit"].AsBool()) << "the contact choice is made";
    EXPECT_EQ(reopened.Data()["chatGroupInfo"]["userCharacterId"].AsLong(), 2101);

    // Group 2 pairs 10105, whom the new player lacks, whichever member is chosen.
    for (const char* member : {"10105", "2104"})
        EXPECT_EQ(Call("aiChat/open", std::string(R"({"groupId":2,"userCharacterId":)") + member + R"(,"locale":"English"})").Code(),
                  server::kERROR_NOT_OWNED)
            << member;
    const JSONNode groups = Read(SendRaw("GET", "aiChat/getGroupList", std::nullopt, {{"access-token", m_Token}})).Data()["chatGroupList"];
    EXPECT_EQ(groups.Count(), 1) << "nothing was opened";
}

// Forty-five messages: page 0 holds the newest thirty, page 1 the fifteen
// before, each in the log's order; past the last page nothing, and a page
// below 0 or not a number is refused.
TEST_F(ChatRulesTest, TheChatLogIsAnsweredAPageAtATime) {
    SetLog(45);
    auto page = [&](const std::string& number) {
        return Call("aiChat/getChatList", R"({"groupId":1,"page":)" + number + R"(,"locale":"English"})");
    };
    auto ids = [&](const std::string& number) { return PageIds(number); };
    // Ids start at 1, so of 45 messages the newest thirty are 16 to 45 and the older ones 1 to 15.
    std::vector<int64_t> newest(30), before(15);
    for (int i = 0; i < 30; ++i) newest[i] = 16 + i;
    for (int i = 0; i < 15; ++i) before[i] = 1 + i;
    EXPECT_EQ(ids("0"), newest);
    EXPECT_EQ(ids("1"), before);
    EXPECT_TRUE(ids("2").empty());
    // The largest signed 64-bit number: multiplied by the page size it no longer fits, yet it has
    // to answer empty like other pages past the last.
    EXPECT_TRUE(ids("9223372036854775807").empty());
    EXPECT_EQ(page("0").Data()["messages"][29]["message"].ToString(), R"(["Line 45"])");
    for (const char* number : {"-1", R"("0")", "0.5"}) EXPECT_EQ(page(number).Code(), server::kERROR_VALIDATION) << number;
    EXPECT_EQ(Member("_chatMessages")["1"].Count(), 45) << "reading keeps the whole log";
}

// A group keeps its newest ten pages: a log of 364 messages is cut to the
// newest 300 when it is next read, and stays there as the chat goes on; the
// turns and ids go on from the whole log, so a send and a retry are answered
// as their turns in it.
TEST_F(ChatRulesTest, AGroupKeepsTenPagesAndCountsOnFromItsWholeLog) {
    // Of 364 messages the oldest 64 go, leaving 65 to 364, so page 0 begins at 335 and page 9 at
    // 65. A page is read before the member is looked at, because the reading does the cutting.
    SetLog(364);
    EXPECT_EQ(PageIds("0").front(), 335);
    const JSONNode kept = Member("_chatMessages")["1"];
    ASSERT_EQ(kept.Count(), 300);
    EXPECT_EQ(kept[0]["id"].AsLong(), 65);
    EXPECT_EQ(PageIds("9").front(), 65);
    EXPECT_TRUE(PageIds("10").empty());

    Give({{kCHAT_TICKET, 1}});
    ASSERT_TRUE(SendAnswered("Still there?").Success());
    JSONNode messages = Messages();
    ASSERT_EQ(messages.Count(), 30);
    // The new pair continues the old numbering and pushes out 65 and 66, which keeps the count at
    // 300.
    EXPECT_EQ(messages[28]["id"].AsLong(), 365);
    EXPECT_EQ(messages[29]["id"].AsLong(), 366);
    // Turns count from 0 and the player's ids are odd, so id 365 is turn (365 - 1) / 2 = 182.
    // Turns beyond the sample's replies wrap around to its first.
    const int replies = Replies().Count();
    EXPECT_EQ(messages[29]["message"].ToString(), Lines(Replies()[182 % replies])) << "the player's 183rd message is turn 182";
    EXPECT_EQ(Member("_chatMessages")["1"].Count(), 300);

    // Message 301 is turn (301 - 1) / 2 = 150. Counted from the kept log, which now begins at 67,
    // it would wrongly be turn 117.
    ASSERT_TRUE(Call("aiChat/retry", R"({"groupId":1,"chatId":301,"locale":"English"})").Success());
    Advance(kREPLY_DELAY);
    Messages();
    std::string answered;
    // The reply to 301 is 302, well before page 0 with its ids 337 to 366, so it is searched for
    // by id in the stored log.
    for (const JSONNode& message : Member("_chatMessages")["1"].Children())
        if (message["id"].AsLong() == 302) answered = message["message"].ToString();
    EXPECT_EQ(answered, Lines(Replies()[150 % replies])) << "message 301 is turn 150";
}

} // namespace
