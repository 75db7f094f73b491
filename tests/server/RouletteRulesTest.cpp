#include "RuleFixture.h"

#include <map>

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGEM = 1002001;
constexpr int64_t kTICKET = 1006001;
constexpr int64_t kTOKEN = 9001001;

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
