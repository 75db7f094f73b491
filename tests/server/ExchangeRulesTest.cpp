// The currency exchange: "CurrencyExchange" pays value 1 of item value 0 per
// unit and grants the row's text of item value 2 per unit.
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kCRYSTAL = 1003001;   // paid, one a unit
constexpr int64_t kGEM = 1002001;       // got, one a unit

class ExchangeRulesTest : public RuleFixture {};

TEST_F(ExchangeRulesTest, TheCurrencyExchangePaysAndGrantsByUnits) {
    // Crystals are paid and gems granted one for one, so three units take 5 crystals to 2 and 100
    // gems to 103. The refused rows expect the starting balances back.
    struct Case {
        const char* Name;
        std::string Body;
        int64_t Crystals;
        int Code;           // 0: granted
        int64_t Gems;       // held after
        int64_t CrystalsLeft;
    };
    const Case cases[] = {
        {"three units", R"({"getItemId":1002001,"getCount":3})", 5, 0, 103, 2},
        {"every crystal", R"({"getItemId":1002001,"getCount":5})", 5, 0, 105, 0},
        {"one unit short", R"({"getItemId":1002001,"getCount":6})", 5, server::kERROR_NOT_ENOUGH, 100, 5},
        {"the paid item asked for", R"({"getItemId":1003001,"getCount":1})", 5, server::kERROR_VALIDATION, 100, 5},
        {"no units", R"({"getItemId":1002001,"getCount":0})", 5, server::kERROR_VALIDATION, 100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Sets both balances instead of adding to them, so a row does not depend on what the one
        // before it left: the second row starts from 100 gems again, not 103.
        Give({{kCRYSTAL, c.Crystals}, {kGEM, 100}});
        const Answer answer = Call("item/exchange", c.Body);
        ASSERT_TRUE(answer.IsEnvelope) << answer.Response.Body;
        if (c.Code == 0) {
            ASSERT_TRUE(answer.Success()) << answer.Response.Body;
            EXPECT_EQ(answer.Data()["getItem"]["tid"].AsLong(), kGEM);
            // The answer carries the amount granted, not the new balance: 103 held afterwards less
            // the 100 given is 3.
            EXPECT_EQ(answer.Data()["getItem"]["count"].AsLong(), c.Gems - 100);
        } else {
            EXPECT_EQ(answer.Code(), c.Code) << answer.Response.Body;
        }
        // Checked after a refusal too, which must neither pay nor grant.
        EXPECT_EQ(Held(kGEM), c.Gems);
        EXPECT_EQ(Held(kCRYSTAL), c.CrystalsLeft);
    }
}

} // namespace
