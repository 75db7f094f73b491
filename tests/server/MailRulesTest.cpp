/*
 * Sends the mail requests through the fixture's Call and checks each result twice: in the answer,
 * and in the stored player through Member, Held and Ids. SetUp seeds one small mailbox, and two
 * tests replace it with their own through SetMember. The requests within a test build on each
 * other, since a claim, a lock or a removal changes what the next request finds. Gold and gems
 * start at zero, so a balance is the sum of what the mails paid.
 */
#include <set>

#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

// The seeded mails write these ids out as JSON literals, so a changed constant needs the same
// change there.
constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;

class MailRulesTest : public RuleFixture {
protected:
    // A mailbox of: two normal mails with gold and gems, a character mail with
    // gold, a rewardless notice, a locked claimed mail and an expired one.
    void SetUp() override {
        // The base class sets up first, because the seeding below works through its members.
        RuleFixture::SetUp();
        // Tab 0 covers types 1, 4 and 6 here, and tab 3 covers type 3. The gold quantities differ
        // (100, 1, 999), so a wrong total tells which mail was paid by mistake. The falling
        // startDate values match the order the list is expected in.
        SetMember("mailList", R"([
            {"mailId": "m-gold", "type": 1, "startDate": 5, "rewardData": [{"RewardType": 3, "ItemID": 1001001, "Qty": 100}]},
            {"mailId": "m-gem", "type": 6, "startDate": 4, "rewardData": [{"RewardType": 3, "ItemID": 1002001, "Qty": 7}]},
            {"mailId": "m-char", "type": 3, "startDate": 3, "rewardData": [{"RewardType": 3, "ItemID": 1001001, "Qty": 1}]},
            {"mailId": "m-note", "type": 4, "startDate": 2, "rewardData": []},
            {"mailId": "m-kept", "type": 4, "startDate": 1, "isLock": true, "isReward": true,
             "rewardData": [{"RewardType": 3, "ItemID": 1001001, "Qty": 1}]},
            {"mailId": "m-old", "type": 1, "endDate": 1, "rewardData": [{"RewardType": 3, "ItemID": 1001001, "Qty": 999}]}])");
        Give({{kGOLD, 0}, {kGEM, 0}});
    }
    // Reads the stored mailbox in its stored order, not an answer, so it also shows what a request
    // did to mails it did not return.
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const JSONNode& mail : Member("mailList").Children()) ids.push_back(mail["mailId"].Value());
        return ids;
    }
};

TEST_F(MailRulesTest, ClaimAllGrantsEachMailOfTheTabOnce) {
    Answer first = Call("mail/getRewardAll", R"({"mailTab":0})");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Rewarded(first, kGOLD), 100) << "not the character mail, not the expired one";
    EXPECT_EQ(Rewarded(first, kGEM), 7);
    EXPECT_EQ(Held(kGOLD), 100);
    // Claiming again with nothing left to claim still succeeds; it answers an empty reward list
    // and leaves the balances as they are.
    Answer second = Call("mail/getRewardAll", R"({"mailTab":0})");
    ASSERT_TRUE(second.Success());
    EXPECT_EQ(second.Data()["viewRewardList"].Count(), 0);
    EXPECT_EQ(Held(kGOLD), 100);
    EXPECT_EQ(Held(kGEM), 7);
    ASSERT_TRUE(Call("mail/getRewardAll", R"({"mailTab":3})").Success());
    // The character mail adds its single gold to the 100 from tab 0. The claimed mail m-kept holds
    // one gold too and must not add it.
    EXPECT_EQ(Held(kGOLD), 101);
    // Naming one claimed mail is refused, whereas claiming a whole tab passes over it.
    EXPECT_EQ(Call("mail/getReward", R"({"mailId":"m-gold"})").Code(), server::kERROR_ALREADY_RECEIVED);
}

TEST_F(MailRulesTest, ListDropsExpiredMail) {
    Answer list = Call("mail/getList");
    ASSERT_TRUE(list.Success());
    EXPECT_EQ(list.Data()["mailList"].Count(), 5);
    // The expired mail leaves the stored mailbox as well, not just the answer, so a claim by its
    // id then finds no such mail.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"m-gold", "m-gem", "m-char", "m-note", "m-kept"}));
    EXPECT_EQ(Call("mail/getReward", R"({"mailId":"m-old"})").Code(), server::kERROR_NOT_OWNED);
}

TEST_F(MailRulesTest, RemovalNeedsAnUnlockedMailWithoutAnUnclaimedReward) {
    EXPECT_EQ(Call("mail/remove", R"({"mailId":"m-gold"})").Code(), server::kERROR_NOT_AVAILABLE) << "unclaimed";
    EXPECT_EQ(Call("mail/remove", R"({"mailId":"m-kept"})").Code(), server::kERROR_NOT_AVAILABLE) << "locked";
    ASSERT_TRUE(Call("mail/remove", R"({"mailId":"m-note"})").Success()) << "rewardless";
    // Once its reward is claimed, m-gem may be removed; m-gold stays unclaimed on purpose.
    ASSERT_TRUE(Call("mail/read", R"({"mailId":"m-gem"})").Success());
    ASSERT_TRUE(Call("mail/getReward", R"({"mailId":"m-gem"})").Success());
    ASSERT_TRUE(Call("mail/lock", R"({"mailId":"m-kept"})").Success()) << "the lock toggles off";
    ASSERT_TRUE(Call("mail/removeAll", R"({"mailTab":0})").Success());
    // Removing tab 0 takes m-gem and the now unlocked m-kept. It passes over m-gold, whose reward
    // is still waiting, and does not reach m-char in the other tab.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"m-gold", "m-char"}));
    EXPECT_EQ(Call("mail/read", R"({"mailId":7})").Code(), server::kERROR_VALIDATION);
}

// 104 normal mails, each with 10 gold, against the tab's limit of 100, and 31
// character mails against 30: reading shows the newest, claiming and reading
// again loses none, and the older ones come into view once room is made.
TEST_F(MailRulesTest, AMailboxOverItsLimitLosesNoMailWhenReadOrClaimed) {
    std::string mails = "[";
    for (int i = 0; i < 135; ++i) {
        // Indexes 0 to 103 become the 104 normal mails and 104 to 134 the 31 character mails. The
        // start date grows with the index, so m-134 is the newest of all and m-0 the oldest.
        const bool character = i >= 104;
        if (i) mails += ",";
        mails += R"({"mailId":"m-)" + std::to_string(i) + R"(","type":)" + (character ? "3" : "1") + R"(,"startDate":)" +
                 std::to_string(1000 + i) + R"(,"rewardData":[{"RewardType":3,"ItemID":1001001,"Qty":10}]})";
    }
    SetMember("mailList", mails + "]");
    // Counts the mails of an answer as a pair: those of other types first, then the character
    // mails of type 3.
    auto shown = [](const Answer& answer) {
        int counts[2] = {0, 0};
        for (const JSONNode& mail : answer.Data()["mailList"].Children()) ++counts[mail["type"].AsInt() == 3 ? 1 : 0];
        return std::make_pair(counts[0], counts[1]);
    };
    // The second round would expose a first read that had trimmed the stored mailbox.
    for (int i = 0; i < 2; ++i) {
        const Answer list = Call("mail/getList");
        ASSERT_TRUE(list.Success()) << list.Response.Body;
        EXPECT_EQ(shown(list), std::make_pair(100, 30));
        EXPECT_EQ(list.Data()["mailList"][0]["mailId"].Value(), "m-134") << "the newest first";
        // Starts from all 135 ids and strikes out those shown, which leaves 104 - 100 = 4 normal
        // mails and 31 - 30 = 1 character mail.
        std::set<std::string> hidden;
        for (int m = 0; m < 135; ++m) hidden.insert("m-" + std::to_string(m));
        for (const JSONNode& mail : list.Data()["mailList"].Children()) hidden.erase(mail["mailId"].Value());
        EXPECT_EQ(hidden, (std::set<std::string>{"m-0", "m-1", "m-2", "m-3", "m-104"})) << "the oldest of each tab wait";
        EXPECT_EQ(Member("mailList").Count(), 135) << "reading dropped mail";
    }
    // The mail is still stored, yet while it is out of view it cannot be claimed even by its id.
    EXPECT_EQ(Call("mail/getReward", R"({"mailId":"m-0"})").Code(), server::kERROR_NOT_OWNED) << "out of view";
    const Answer claimed = Call("mail/getRewardAll", R"({"mailTab":0})");
    ASSERT_TRUE(claimed.Success());
    EXPECT_EQ(Rewarded(claimed, kGOLD), 1000) << "the hundred in view";
    ASSERT_TRUE(Call("mail/getRewardAll", R"({"mailTab":3})").Success());
    // Claimed mails keep their place in view, so claiming alone makes no room for the older ones.
    EXPECT_EQ(shown(Call("mail/getList")), std::make_pair(100, 30));
    EXPECT_EQ(Member("mailList").Count(), 135);

    const Answer removed = Call("mail/removeAll", R"({"mailTab":0})");
    ASSERT_TRUE(removed.Success());
    // The hundred claimed mails are gone, and the answer to the removal already carries the
    // refilled list.
    EXPECT_EQ(shown(removed), std::make_pair(4, 30)) << "the older four come into view";
    ASSERT_TRUE(Call("mail/getRewardAll", R"({"mailTab":0})").Success());
    ASSERT_TRUE(Call("mail/removeAll", R"({"mailTab":3})").Success());
    // The four normal mails are claimed but not yet removed; the one character mail is m-104,
    // which had been waiting.
    EXPECT_EQ(shown(Call("mail/getList")), std::make_pair(4, 1));
    ASSERT_TRUE(Call("mail/getRewardAll", R"({"mailTab":3})").Success());
    // The four claims paid 1000, 300, 40 and 10, which is 135 mails at 10 gold each.
    EXPECT_EQ(Held(kGOLD), 1350) << "every mail paid once";
}

// The storage-full mail this server sends with what a holding limit had no room
// for, here of item 120103 (kept to 9999), beside the fixture's gold and gem mails.
TEST_F(MailRulesTest, ClaimAllTakesTheMailsThatFitAndLeavesTheOthersWithTheirReason) {
    constexpr int64_t kCORE = 120103;
    // One row of the table: the stack held beforehand, the rewards of the full mail, and the ids
    // expected to stay unclaimed.
    struct Case {
        const char* Name;
        bool WithOthers;
        const char* FullRewards;
        int64_t Held;
        int Code;  // 0: answered
        std::vector<std::string> Left;
    };
    const std::string once = R"([{"RewardType":3,"ItemID":120103,"Qty":5}])";
    const std::string twice = R"([{"RewardType":3,"ItemID":120103,"Qty":5},{"RewardType":3,"ItemID":120103,"Qty":5}])";
    // Against the limit of 9999, 9998 + 5 is too much. 9992 + 5 = 9997 would fit, but both rows
    // make 10002, so the mail has to be judged as a whole. 9989 + 10 lands exactly on 9999 and is
    // taken.
    const Case cases[] = {
        {"nothing fits", false, once.c_str(), 9998, server::kERROR_LIMIT_REACHED, {"m-full"}},
        {"some fits", true, once.c_str(), 9998, 0, {"m-full"}},
        {"rows that fit only apart", true, twice.c_str(), 9992, 0, {"m-full"}},
        {"everything fits", true, twice.c_str(), 9989, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string full = R"({"mailId":"m-full","type":2,"startDate":9,"message":{"isTemplate":true,"mailIndex":2},"rewardData":)" +
                                 std::string(c.FullRewards) + "}";
        SetMember("mailList", "[" + full +
                                  (c.WithOthers ? R"(,{"mailId":"m-gold","type":1,"startDate":5,"rewardData":[{"RewardType":3,"ItemID":1001001,"Qty":100}]},)"
                                                  R"({"mailId":"m-gem","type":6,"startDate":4,"rewardData":[{"RewardType":3,"ItemID":1002001,"Qty":7}]})"
                                                : "") +
                                  "]");
        Give({{kGOLD, 0}, {kGEM, 0}, {kCORE, c.Held}});
        // Each reward row holds 5, so one row gives 5 and two give 10; a different Qty in the
        // strings above needs a change here.
        const int64_t inFull = JSONNode::Parse(c.FullRewards).Count() * 5;
        // Taken after the seeding, so that any difference comes from the claim itself.
        const JSONNode before = m_Server->PlayerState(m_UserId);
        Answer all = Call("mail/getRewardAll", R"({"mailTab":0})");
        // The request fails only when no mail could be claimed. If at least one was, it succeeds
        // and names the rest with an error code and a reason.
        if (c.Code != 0) {
            EXPECT_EQ(all.Code(), c.Code);
            EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before.ToString()) << "a refusal changes nothing";
        } else {
            ASSERT_TRUE(all.Success()) << all.Response.Body;
            std::vector<std::string> left;
            for (const JSONNode& mail : all.Data()["unclaimedMailList"].Children()) {
                left.push_back(mail["mailId"].Value());
                EXPECT_EQ(mail["errorCode"].AsInt(), server::kERROR_LIMIT_REACHED);
                EXPECT_FALSE(mail["reason"].Value().empty());
            }
            EXPECT_EQ(left, c.Left);
            EXPECT_EQ(Held(kGOLD), 100);
            EXPECT_EQ(Held(kGEM), 7);
            // With 9992 held the stack stays at 9992, not 9997, because the row that would fit is
            // not paid by itself.
            EXPECT_EQ(Held(kCORE), c.Held + (c.Left.empty() ? inFull : 0)) << "a mail is claimed whole or not at all";
            for (const JSONNode& mail : all.Data()["mailList"].Children())
                EXPECT_EQ(mail["isReward"].AsBool(), mail["mailId"].Value() != "m-full" || c.Left.empty()) << mail["mailId"].Value();
        }
        // Nothing is lost: once the player has made room, the mail left behind is claimed.
        Give({{kCORE, 0}});
        ASSERT_TRUE(Call("mail/getRewardAll", R"({"mailTab":0})").Success());
        // Where everything fitted, the mail was already claimed, so the emptied stack stays at 0;
        // otherwise the 5 or 10 arrive now.
        EXPECT_EQ(Held(kCORE), c.Left.empty() ? 0 : inFull);
        // Gold and gems are not reset before the second claim, so a mail paid twice would show
        // here.
        EXPECT_EQ(Held(kGOLD), c.WithOthers ? 100 : 0);
        EXPECT_EQ(Held(kGEM), c.WithOthers ? 7 : 0);
        for (const JSONNode& mail : Member("mailList").Children()) EXPECT_TRUE(mail["isReward"].AsBool()) << mail["mailId"].Value();
    }
}

// A tab is one the client has: Normal 0 or Character 3.
TEST_F(MailRulesTest, ATabOtherThanTheClientsIsRefused) {
    // Besides unknown tabs, the tab written as a string or as 0.0 and a body without it are
    // refused; none of them falls back to tab 0.
    for (const char* body : {R"({"mailTab":1})", R"({"mailTab":2})", R"({"mailTab":-1})", R"({"mailTab":"0"})", R"({"mailTab":0.0})", "{}"}) {
        for (const char* path : {"mail/getRewardAll", "mail/removeAll"}) {
            SCOPED_TRACE(std::string(path) + " " + body);
            EXPECT_EQ(Call(path, body).Code(), server::kERROR_VALIDATION);
        }
    }
    EXPECT_EQ(Held(kGOLD), 0);
    // Even the expired m-old is still stored, so a refused request leaves the mailbox as it was.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"m-gold", "m-gem", "m-char", "m-note", "m-kept", "m-old"}));
}

} // namespace
