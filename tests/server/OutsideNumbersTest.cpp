// Counts and prices the body names: refused, or charged exactly, never free
// and never wrapped past 64 bits.
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGEM = 1002001;
constexpr int64_t kTICKET = 1006001;   // 150 gems each, 9999 at most
constexpr int64_t kTOKEN = 9001001;    // the roulette's currency: 30 gems each, no holding limit
constexpr int64_t k2_62 = int64_t(1) << 62;
// 30 times it wraps to 14 in 64 bits.
constexpr int64_t kWRAPS = 614891469123651721;

class OutsideNumbersTest : public RuleFixture {};

TEST_F(OutsideNumbersTest, ExchangesAreRefusedOrChargedExactly) {
    struct Exchange {
        const char* Path;
        std::string Body;   // the count goes after it
        int64_t Got;
        int64_t Price;
        int64_t Most;       // the holding limit, or what the gems given pay for
        int OverMost;       // the refusal one past it
        int64_t Gems;
    };
    const Exchange exchanges[] = {
        {"roulette/exchange", R"({"rouletteId":1,"getCount":)", kTOKEN, 30, 1000, server::kERROR_NOT_ENOUGH, 30 * 1000},
        {"item/exchange", R"({"getItemId":1006001,"getCount":)", kTICKET, 150, 9999, server::kERROR_LIMIT_REACHED, 150 * 10000},
    };
    for (const Exchange& exchange : exchanges) {
        const int64_t gems = exchange.Gems;
        struct Case {
            std::string Count;
            int Code;
        };
        const Case cases[] = {
            {"0", server::kERROR_VALIDATION},
            {"-1", server::kERROR_VALIDATION},
            {"1", 0},
            {std::to_string(exchange.Most), 0},
            {std::to_string(exchange.Most + 1), exchange.OverMost},
            {std::to_string(k2_62), -1},
            {std::to_string(kWRAPS), -1},
            {"9223372036854775807", -1},
            {"1.5", server::kERROR_VALIDATION},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(exchange.Path) + " " + c.Count);
            Give({{kGEM, gems}, {exchange.Got, 0}});
            const Answer answer = Call(exchange.Path, exchange.Body + c.Count + "}");
            ASSERT_TRUE(answer.IsEnvelope) << answer.Response.Body;
            if (c.Code == 0) {
                ASSERT_TRUE(answer.Success()) << answer.Response.Body;
                const int64_t count = std::stoll(c.Count);
                EXPECT_EQ(Held(exchange.Got), count);
                EXPECT_EQ(Held(kGEM), gems - exchange.Price * count);
                EXPECT_EQ(answer.Data()["getItem"]["count"].AsLong(), count);
                continue;
            }
            EXPECT_FALSE(answer.Success()) << answer.Response.Body;
            if (c.Code > 0) {
                EXPECT_EQ(answer.Code(), c.Code) << answer.Response.Body;
            }
            EXPECT_EQ(Held(exchange.Got), 0) << "nothing granted";
            EXPECT_EQ(Held(kGEM), gems) << "nothing paid";
        }
    }
}

// Other counts a rule multiplies or adds: the pass levels bought, the products
// bought at once, the materials spent.
TEST_F(OutsideNumbersTest, OtherCountsNeverWrap) {
    SetMember("_passInfo", R"({"1": {"tid": 1, "exp": 250, "expWeekly": 0, "weekStart": 0, "paidDate": 0, "rewardList": []}})");
    Give({{kGEM, 1000000}});
    const std::string before = m_Server->PlayerState(m_UserId).ToString();
    const std::pair<const char*, std::string> bodies[] = {
        {"pass/buyLevel", R"({"passId":1,"level":9223372036854775807})"},
        {"pass/buyLevel", R"({"passId":1,"level":-9223372036854775808})"},
        {"shop/purchase", R"({"index":1002,"count":9223372036854775807,"platform":"Vantrel","receipt":"{}"})"},
        {"shop/purchase", R"({"index":1002,"count":-1,"platform":"Vantrel","receipt":"{}"})"},
        {"item/make", R"({"makeItemId":120108,"count":4611686018427387904})"},
        {"roulette/spin", R"({"rouletteId":1,"isPity":false,"rouletteCount":-10})"},
    };
    for (const auto& [path, body] : bodies) {
        const Answer answer = Call(path, body);
        EXPECT_TRUE(answer.IsEnvelope && !answer.Success()) << path << " " << body << ": " << answer.Response.Body;
    }
    EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before);
}

} // namespace
