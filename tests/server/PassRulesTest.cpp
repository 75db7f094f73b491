#include "RuleFixture.h"

#include <map>

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
constexpr int64_t kTICKET = 1006001;
constexpr int64_t kTOKEN = 9001001;

class PassRulesTest : public RuleFixture {
protected:
    // Pass 1 with levels 1 and 2 reached (100 + 150 experience) and nothing claimed.
    void SetUp() override {
        RuleFixture::SetUp();
        SetMember("_passInfo", R"({"1": {"tid": 1, "exp": 250, "expWeekly": 0, "weekStart": 0, "paidDate": 0, "rewardList": []}})");
        Give({{kGOLD, 0}, {kGEM, 0}, {kTICKET, 0}});
    }
    Answer Claim(int level, int payType) {
        return Call("pass/getReward", R"({"passId":1,"level":)" + std::to_string(level) + R"(,"payType":)" + std::to_string(payType) + "}");
    }
};

TEST_F(PassRulesTest, PaidRewardsNeedThePremiumProduct) {
    Answer free = Claim(1, 0);
    ASSERT_TRUE(free.Success()) << free.Response.Body;
    EXPECT_EQ(Rewarded(free, kGOLD), 500);
    EXPECT_EQ(free.Data()["passInfo"]["rewardList"].ToString(), "[[1,0]]");
    EXPECT_EQ(Claim(1, 0).Code(), server::kERROR_ALREADY_RECEIVED);
    EXPECT_EQ(Claim(1, 1).Code(), server::kERROR_NOT_OWNED) << "no premium product";
    EXPECT_EQ(Claim(3, 0).Code(), server::kERROR_NOT_AVAILABLE) << "level 3 is not reached";
    EXPECT_EQ(Claim(1, 2).Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Held(kGEM), 0);

    ASSERT_TRUE(Post("shop/purchase", R"({"index":3002,"count":1,"platform":"Vantrel","receipt":{"platform":"Vantrel","productId":null,"purchaseToken":"p-1"}})",
                     {{"access-token", m_Token}, {"vt-access-token", "vt-token-user-0001"}})
                    .Success());
    Answer paid = Claim(1, 1);
    ASSERT_TRUE(paid.Success()) << paid.Response.Body;
    EXPECT_GT(paid.Data()["passInfo"]["paidDate"].AsLong(), 0);
    EXPECT_EQ(Held(kGEM), 50);
    EXPECT_EQ(Held(kTICKET), 1);

    Answer all = Call("pass/getRewardAll", R"({"passId":1})");
    ASSERT_TRUE(all.Success()) << all.Response.Body;
    EXPECT_EQ(Rewarded(all, kGOLD), 1000) << "the free reward of level 2";
    EXPECT_EQ(Rewarded(all, kGEM), 50) << "the paid reward of level 2";
    EXPECT_EQ(all.Data()["passInfo"]["rewardList"].ToString(), "[[1,1],[1,1]]");
    EXPECT_EQ(Call("pass/getRewardAll", R"({"passId":1})").Data()["viewRewardList"].Count(), 0);
}

TEST_F(PassRulesTest, LevelsAreBoughtAtTheLevelPrice) {
    Give({{kGEM, 250}});
    Answer bought = Call("pass/buyLevel", R"({"passId":1,"level":2})");
    ASSERT_TRUE(bought.Success()) << bought.Response.Body;
    EXPECT_EQ(bought.Data()["passInfo"]["exp"].AsLong(), 100 + 150 + 200 + 250) << "level 4 reached";
    EXPECT_EQ(Held(kGEM), 50);
    EXPECT_EQ(Call("pass/buyLevel", R"({"passId":1,"level":1})").Code(), server::kERROR_NOT_ENOUGH);
    Give({{kGEM, 1000}});
    EXPECT_EQ(Call("pass/buyLevel", R"({"passId":1,"level":2})").Code(), server::kERROR_LIMIT_REACHED) << "five levels";
    EXPECT_EQ(Call("pass/buyLevel", R"({"passId":1,"level":0})").Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Call("pass/getList", R"({"passId":2})").Code(), server::kERROR_NOT_AVAILABLE) << "locked";
    EXPECT_EQ(Held(kGEM), 1000);
}

class RouletteRulesTest : public RuleFixture {
protected:
    Answer Spin(int count, bool isPity = false) {
        return Call("roulette/spin", R"({"rouletteId":1,"isPity":)" + std::string(isPity ? "true" : "false") + R"(,"rouletteCount":)" +
                                         std::to_string(count) + "}");
    }
    JSONNode Info() { return Member("rouletteList")[0]; }
};

TEST_F(RouletteRulesTest, TenSpinsReachTheTenSpinReward) {
    Give({{kTOKEN, 10}, {kTICKET, 0}});
    EXPECT_EQ(Spin(1, true).Code(), server::kERROR_PITY_NOT_READY);
    Answer ten = Spin(10);
    ASSERT_TRUE(ten.Success()) << ten.Response.Body;
    EXPECT_EQ(ten.Data()["viewRewardList"].Count(), 10);
    EXPECT_EQ(Held(kTOKEN), 0);
    EXPECT_EQ(Info()["spinCount"].AsLong(), 10);
    const int64_t tickets = Held(kTICKET);

    Answer pity = Spin(1, true);
    ASSERT_TRUE(pity.Success()) << pity.Response.Body;
    EXPECT_EQ(Rewarded(pity, kTICKET), 1);
    EXPECT_EQ(Held(kTICKET), tickets + 1);
    EXPECT_EQ(Spin(1, true).Code(), server::kERROR_PITY_NOT_READY) << "the next reward is at 30";
    EXPECT_EQ(Spin(1).Code(), server::kERROR_NOT_ENOUGH);
    EXPECT_EQ(Spin(3).Code(), server::kERROR_VALIDATION);

    const JSONNode log = Call("roulette/spinRecord", R"({"rouletteId":1})").Data()["spinLog"];
    ASSERT_EQ(log.Count(), 2);
    EXPECT_TRUE(log[0]["isPity"].AsBool()) << "newest first";
    EXPECT_EQ(log[1]["rouletteList"].Count(), 10);
    const JSONNode received = Call("roulette/getReceivedRewardInfo", R"({"rouletteId":1})").Data()["receivedRewardInfo"];
    int64_t wins = 0;
    for (const JSONNode& entry : received["receivedRewardInfo"].Children()) wins += entry["count"].AsLong();
    EXPECT_EQ(wins, 10);
    EXPECT_EQ(received["pityCount"].AsLong(), 1);
}

TEST_F(RouletteRulesTest, LimitedPrizesPayOutTheirQuantityAtMost) {
    Give({{kTOKEN, 100}, {kGEM, 60}});
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Spin(10).Success());
    std::map<int64_t, int64_t> wins;
    for (const JSONNode& entry : Call("roulette/getReceivedRewardInfo", R"({"rouletteId":1})").Data()["receivedRewardInfo"]["receivedRewardInfo"].Children())
        wins[entry["index"].AsLong()] += entry["count"].AsLong();
    EXPECT_LE(wins[101], 1);
    EXPECT_LE(wins[102], 3);

    const int64_t gems = Held(kGEM);
    Answer exchange = Call("roulette/exchange", R"({"rouletteId":1,"getCount":2})");
    ASSERT_TRUE(exchange.Success()) << exchange.Response.Body;
    EXPECT_EQ(Held(kTOKEN), 2);
    EXPECT_EQ(Held(kGEM), gems - 2 * 30);
}

TEST_F(RouletteRulesTest, ASoldOutPrizeIsNeverDrawn) {
    // The sample board's stocks: 1 + 3 + 20 + 30 + 50 prizes.
    const std::map<int64_t, int64_t> stock{{101, 1}, {102, 3}, {103, 20}, {104, 30}, {105, 50}};
    Give({{kTOKEN, 105}});
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Spin(10).Success());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Spin(1).Success());
    std::map<int64_t, int64_t> wins;
    for (const JSONNode& entry : Info()["received"].Children()) wins[entry["index"].AsLong()] += entry["count"].AsLong();
    EXPECT_EQ(wins, stock) << "every prize paid out its whole stock and no more";
    EXPECT_EQ(Spin(1).Code(), server::kERROR_NOT_AVAILABLE) << "nothing is left to draw";
    EXPECT_EQ(Held(kTOKEN), 1) << "a refused spin costs nothing";
}

TEST_F(RouletteRulesTest, ARepeatedSpinIdChargesOnce) {
    Give({{kTOKEN, 11}});
    const std::string body = R"({"rouletteId":1,"isPity":false,"rouletteCount":10,"requestId":"spin-1"})";
    Answer first = Call("roulette/spin", body);
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    Answer again = Call("roulette/spin", body);
    ASSERT_TRUE(again.Success()) << again.Response.Body;
    EXPECT_EQ(again.Data()["viewRewardList"].ToString(), first.Data()["viewRewardList"].ToString());
    EXPECT_EQ(Held(kTOKEN), 1);
    EXPECT_EQ(Info()["spinCount"].AsLong(), 10);
    EXPECT_EQ(Call("roulette/spin", R"({"rouletteId":1,"isPity":false,"rouletteCount":1,"requestId":"spin-1"})").Code(),
              server::kERROR_VALIDATION)
        << "the id names another request";
    ASSERT_TRUE(Call("roulette/spin", R"({"rouletteId":1,"isPity":false,"rouletteCount":1,"requestId":"spin-2"})").Success());
    EXPECT_EQ(Held(kTOKEN), 0);
}

} // namespace
