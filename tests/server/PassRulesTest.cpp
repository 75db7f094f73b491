/*
 * Checks the pass rules through a server's HTTP calls: claiming one reward, claiming all that is
 * left and buying levels with gems. Before each test the account is put at 250 experience with its
 * three items at zero, so a count read later shows what the calls gave or took. The first test is
 * one chain whose steps need their order: free claim, refusals, purchase, paid claim, claim of the
 * rest. The other two write their own gems, and the last its own experience too.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
constexpr int64_t kTICKET = 1006001;

class PassRulesTest : public RuleFixture {
protected:
    // Pass 1 with levels 1 and 2 reached (100 + 150 experience) and nothing claimed.
    void SetUp() override {
        RuleFixture::SetUp();
        SetMember("_passInfo", R"({"1": {"tid": 1, "exp": 250, "expWeekly": 0, "weekStart": 0, "paidDate": 0, "rewardList": []}})");
        Give({{kGOLD, 0}, {kGEM, 0}, {kTICKET, 0}});
    }
    // `payType` 0 is the free track and 1 the paid one; the first test sends 2 to see it refused.
    // The level goes out unchecked, so a test can also ask for one not reached.
    Answer Claim(int level, int payType) {
        return Call("pass/getReward", R"({"passId":1,"level":)" + std::to_string(level) + R"(,"payType":)" + std::to_string(payType) + "}");
    }
};

TEST_F(PassRulesTest, PaidRewardsNeedThePremiumProduct) {
    Answer free = Claim(1, 0);
    ASSERT_TRUE(free.Success()) << free.Response.Body;
    EXPECT_EQ(Rewarded(free, kGOLD), 500);
    // The list holds one pair per level, free flag first and paid flag second, so level 1 with
    // only its free part taken reads [1,0].
    EXPECT_EQ(free.Data()["passInfo"]["rewardList"].ToString(), "[[1,0]]");
    EXPECT_EQ(Claim(1, 0).Code(), server::kERROR_ALREADY_RECEIVED);
    EXPECT_EQ(Claim(1, 1).Code(), server::kERROR_NOT_OWNED) << "no premium product";
    EXPECT_EQ(Claim(3, 0).Code(), server::kERROR_NOT_AVAILABLE) << "level 3 is not reached";
    EXPECT_EQ(Claim(1, 2).Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Held(kGEM), 0);

    // The purchase carries a second token header besides the access token. It has to come after
    // the kERROR_NOT_OWNED check above, which needs an account without the product.
    ASSERT_TRUE(Post("shop/purchase", R"({"index":3002,"count":1,"platform":"Vantrel","receipt":{"platform":"Vantrel","productId":null,"purchaseToken":"p-1"}})",
                     {{"access-token", m_Token}, {"vt-access-token", "vt-token-user-0001"}})
                    .Success());
    Answer paid = Claim(1, 1);
    ASSERT_TRUE(paid.Success()) << paid.Response.Body;
    EXPECT_GT(paid.Data()["passInfo"]["paidDate"].AsLong(), 0);
    EXPECT_EQ(Held(kGEM), 50);
    EXPECT_EQ(Held(kTICKET), 1);

    // Level 1 is claimed on both tracks and level 3 is not reached, so this call can pay for level
    // 2 alone. Sent again below, it has an empty reward list.
    Answer all = Call("pass/getRewardAll", R"({"passId":1})");
    ASSERT_TRUE(all.Success()) << all.Response.Body;
    EXPECT_EQ(Rewarded(all, kGOLD), 1000) << "the free reward of level 2";
    EXPECT_EQ(Rewarded(all, kGEM), 50) << "the paid reward of level 2";
    EXPECT_EQ(all.Data()["passInfo"]["rewardList"].ToString(), "[[1,1],[1,1]]");
    EXPECT_EQ(Call("pass/getRewardAll", R"({"passId":1})").Data()["viewRewardList"].Count(), 0);
}

TEST_F(PassRulesTest, LevelsAreBoughtAtTheLevelPrice) {
    // Give sets the count and does not add to it. At 100 gems a level, two levels leave 50 of the
    // 250, which is too little for the next one.
    Give({{kGEM, 250}});
    Answer bought = Call("pass/buyLevel", R"({"passId":1,"level":2})");
    ASSERT_TRUE(bought.Success()) << bought.Response.Body;
    EXPECT_EQ(bought.Data()["passInfo"]["exp"].AsLong(), 100 + 150 + 200 + 250) << "level 4 reached";
    EXPECT_EQ(Held(kGEM), 50);
    EXPECT_EQ(Call("pass/buyLevel", R"({"passId":1,"level":1})").Code(), server::kERROR_NOT_ENOUGH);
    Give({{kGEM, 1000}});
    // Level 4 is reached, so two more would make six. The gems would pay for both, and the full
    // 1000 at the end shows that the one level that fits was not sold either.
    EXPECT_EQ(Call("pass/buyLevel", R"({"passId":1,"level":2})").Code(), server::kERROR_LIMIT_REACHED) << "five levels";
    EXPECT_EQ(Call("pass/buyLevel", R"({"passId":1,"level":0})").Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Call("pass/getList", R"({"passId":2})").Code(), server::kERROR_NOT_AVAILABLE) << "locked";
    EXPECT_EQ(Held(kGEM), 1000);
}

// Pass 1 needs 100, 150, 200, 250 and 300 experience for its levels 1 to 5.
TEST_F(PassRulesTest, ABoughtLevelKeepsTheExperienceGatheredInTheCurrentLevel) {
    struct Case {
        int64_t Exp, Levels, After;
    };
    // 150: level 1 done and 50 of level 2's 150: one level bought completes level 2 and keeps the 50 in level 3.
    // 820 is 120 into the last level: buying it fills the pass, 1000, and no more.
    const Case cases[] = {{150, 1, 300}, {150, 2, 500}, {0, 1, 100}, {820, 1, 1000}};
    // With 150 experience and two levels bought, the needs of levels 2 and 3 are added: 150 + 150
    // + 200 = 500. The price stays 100 a level, even when the pass fills up before the whole level
    // is added.
    for (const Case& c : cases) {
        SetMember("_passInfo", R"({"1": {"tid": 1, "exp": )" + std::to_string(c.Exp) +
                                   R"(, "expWeekly": 40, "weekStart": )" + std::to_string(m_Now.load()) + R"(, "paidDate": 0, "rewardList": []}})");
        Give({{kGEM, 1000}});
        Answer bought = Call("pass/buyLevel", R"({"passId":1,"level":)" + std::to_string(c.Levels) + "}");
        ASSERT_TRUE(bought.Success()) << c.Exp << " " << bought.Response.Body;
        EXPECT_EQ(bought.Data()["passInfo"]["exp"].AsLong(), c.After) << c.Exp << " + " << c.Levels;
        EXPECT_EQ(bought.Data()["passInfo"]["expWeekly"].AsLong(), 40) << "the week's earned experience is left alone";
        EXPECT_EQ(Held(kGEM), 1000 - 100 * c.Levels);
    }
}

} // namespace
