/*
 * Checks how chat replies raise a group's level and how level rewards are claimed. Each test opens
 * group 1, then sends messages and moves the clock on until the replies are written, each worth 20
 * exp. The stored total decides the level, while the group record shows only the exp gained within
 * that level.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGEM = 1002001;
constexpr int64_t kCHAT_TICKET = 1015001;
// How far the clock is moved after a send or a retry so that the reply is due.
constexpr int64_t kREPLY_DELAY = 6000;

// Pair 1's affinity over the sample's levels (totals 0, 100, 300, 600, 1000; goals
// 100, 200, 300, 400 and none) and replies of 20 exp.
class ChatAffinityTest : public RuleFixture {
protected:
    void SetUp() override {
        RuleFixture::SetUp();
        ASSERT_TRUE(Call("aiChat/open", R"({"groupId":1,"userCharacterId":10101,"locale":"English"})").Success());
        Give({{kCHAT_TICKET, 30}});
    }
    // Sends and reads the list once the answer is due (retrying a turn the sample
    // withholds); the group's record as the list answered it.
    JSONNode Replied(int times) {
        JSONNode info;
        for (int i = 0; i < times; ++i) {
            EXPECT_TRUE(Call("aiChat/send", R"({"groupId":1,"message":"Hi","locale":"English"})").Success());
            Advance(kREPLY_DELAY);
            Answer list = Call("aiChat/getChatList", R"({"groupId":1,"page":0,"locale":"English"})");
            const JSONNode messages = list.Data()["messages"];
            // When the delay has passed and the newest message is still the user's, the turn was
            // withheld. The retry waits its own full delay before the list is read again.
            if (const JSONNode last = messages[messages.Count() - 1]; last["type"].Value() == "user") {
                EXPECT_TRUE(Call("aiChat/retry", R"({"groupId":1,"locale":"English","chatId":)" + std::to_string(last["id"].AsLong()) + "}")
                                .Success());
                Advance(kREPLY_DELAY);
                list = Call("aiChat/getChatList", R"({"groupId":1,"page":0,"locale":"English"})");
            }
            info = list.Data()["chatGroupInfo"];
        }
        return info;
    }
};

TEST_F(ChatAffinityTest, TheRecordCarriesTheExpWithinItsLevelAndKeepsTheTotalToItself) {
    struct Case {
        int Replies;
        int64_t Level;
        int64_t Exp;
    };
    int sent = 0;
    // Replies counts from the start of the test, so only the difference is sent each time: 4, 1, 1
    // and 9. Five replies make 100 exp, exactly the second level's start, so the exp shown falls
    // back to 0; six make 120 and show 20.
    for (const Case& c : {Case{4, 1, 80}, Case{5, 2, 0}, Case{6, 2, 20}, Case{15, 3, 0}}) {
        const JSONNode info = Replied(c.Replies - sent);
        sent = c.Replies;
        EXPECT_EQ(info["level"].AsLong(), c.Level) << c.Replies << " replies";
        EXPECT_EQ(info["exp"].AsLong(), c.Exp) << c.Replies << " replies";
        EXPECT_FALSE(info.HasKey("totalExp"));
        // The running total is kept outside the group record, under the player's own member.
        EXPECT_EQ(Member("_chatExp")["1"].AsLong(), 20 * c.Replies);
    }
    const JSONNode groups = Read(SendRaw("GET", "aiChat/getGroupList", std::nullopt, {{"access-token", m_Token}})).Data()["chatGroupList"];
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(groups[0]["exp"].AsLong(), 0);
    EXPECT_EQ(groups[0].ToString().find("_chatExp"), std::string::npos);
    // A reset keeps the affinity.
    Give({{kCHAT_TICKET, 30}, {kGEM, 100}});
    const JSONNode reset = Call("aiChat/init", R"({"groupId":1})").Data()["chatGroupInfo"];
    EXPECT_EQ(reset["level"].AsLong(), 3);
    EXPECT_EQ(Member("_chatExp")["1"].AsLong(), 300);
}

TEST_F(ChatAffinityTest, ARecordWithoutATotalGoesOnFromItsLevelAndRewardsAreTakenOncePerReachedLevel) {
    // The record has level 3 and 150 exp but no stored total, and its level 2 reward is already
    // taken.
    SetMember("chatGroupList", R"([{"groupId": 1, "sessionId": "chat-1", "exp": 150, "level": 3, "reward": [2], "isInit": false,
                                   "userCharacterId": 10101, "locale": "English"}])");
    // Level 3 starts at 300, so the total is taken as 450. One reply makes 470, shown as 170
    // within the level.
    JSONNode info = Replied(1);
    EXPECT_EQ(info["level"].AsLong(), 3);
    EXPECT_EQ(info["exp"].AsLong(), 170);
    // Seven more replies add 140: 470 becomes 610, which is level 4 with 10 left over.
    info = Replied(7);
    EXPECT_EQ(info["level"].AsLong(), 4) << "600 reached";
    EXPECT_EQ(info["exp"].AsLong(), 10);

    // Gems start from 0 so that the sum below is just what the rewards paid.
    Give({{kGEM, 0}});
    struct Case {
        int Level;
        int Code;
    };
    // The order matters, as level 3 is asked for twice and pays only the first time. Level 5
    // starts at 1000 and is not reached with 610. Level 1 is refused although it has been passed.
    for (const Case& c : {Case{2, server::kERROR_ALREADY_RECEIVED}, Case{3, 0}, Case{3, server::kERROR_ALREADY_RECEIVED}, Case{4, 0},
                          Case{5, server::kERROR_NOT_AVAILABLE}, Case{1, server::kERROR_NOT_AVAILABLE}}) {
        const Answer answer = Call("aiChat/getReward", R"({"groupId":1,"level":)" + std::to_string(c.Level) + "}");
        EXPECT_EQ(answer.Code(), c.Code) << "level " << c.Level << ": " << answer.Response.Body;
    }
    EXPECT_EQ(Held(kGEM), 60 + 80);
    EXPECT_EQ(Member("chatGroupList")[0]["reward"].ToString(), "[2,3,4]");
}

} // namespace
