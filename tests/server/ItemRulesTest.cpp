/*
 * Checks stamina and ticket refills, paid charges, exchanges, crafting and the breaking down of
 * guides against a clock that the tests move themselves. Stamina refills depend on the time passed
 * since a stored date, so a test sets that date or moves the clock with Advance and then sends a
 * request that brings the stock up to date. Time and stock carry over from call to call within a
 * test, which makes the order of the steps part of what is checked. Several refusals are followed
 * by a look at the stored state, to show that nothing was taken.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
constexpr int64_t kCRYSTAL = 1003001;
constexpr int64_t kSTAMINA = 1011001;
// In milliseconds, like the clock and the stored dates; Advance(1) is therefore one millisecond.
constexpr int64_t kMINUTE = 60 * 1000;

class ItemRulesTest : public RuleFixture {};

TEST_F(ItemRulesTest, StaminaComesBackByWholePeriodsUpToTheRefillMaximum) {
    // Six minutes a point; the refill maximum is 120.
    struct Case {
        int64_t Held, MinutesAgo, Gets, DateMinutesAgo;
    };
    // 13 minutes hold two whole periods of 6, so the date moves up 12 minutes and the spare minute
    // keeps counting. 5 minutes hold none and the date stays. From 118 only two of ten points fit,
    // and the date becomes now. 130 is above the maximum: it is neither refilled nor cut back, and
    // the date still moves to now.
    const Case cases[] = {{60, 13, 2, 1}, {60, 5, 0, 5}, {118, 60, 2, 0}, {130, 60, 0, 0}};
    for (const Case& c : cases) {
        Give({{kSTAMINA, c.Held}});
        // The state is read first and written back with only the date changed, so the other values
        // in it are kept.
        JSONNode state = Member("userState");
        state.Set("staminaUpdateDate", m_Now.load() - c.MinutesAgo * kMINUTE);
        ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, "userState", state));
        Answer answer = Call("item/autoChargeState");
        ASSERT_TRUE(answer.Success()) << answer.Response.Body;
        EXPECT_EQ(Held(kSTAMINA), c.Held + c.Gets) << c.Held << " after " << c.MinutesAgo;
        EXPECT_EQ(answer.Data()["userState"]["staminaUpdateDate"].AsLong(), m_Now.load() - c.DateMinutesAgo * kMINUTE);
    }
}

TEST_F(ItemRulesTest, TheDaysChargeCountersStartOverAtTheDailyResetTime) {
    // The sample resets at 05:00 Korean time: 20:00 UTC, twenty hours after the start.
    const int64_t untilReset = 20 * 60 * kMINUTE;
    Give({{kGEM, 1000}, {kSTAMINA, 0}});
    // Measures what the next charge costs by the drop in gems, and empties the stamina again so
    // that each measured charge starts from 0.
    auto priceOfNextCharge = [&] {
        const int64_t before = Held(kGEM);
        Answer answer = Call("item/charge", R"({"chargeGroup":1})");
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a lambda that
        // returns one cannot do.
        EXPECT_TRUE(answer.Success()) << answer.Response.Body;
        Give({{kSTAMINA, 0}});
        return before - Held(kGEM);
    };
    EXPECT_EQ(priceOfNextCharge(), 50);
    EXPECT_EQ(priceOfNextCharge(), 100);
    Advance(untilReset - kMINUTE);
    EXPECT_EQ(priceOfNextCharge(), 150) << "a minute before the reset it is still the same day";
    EXPECT_EQ(Member("userState")["chargeCountStamina"].AsInt(), 3);

    // Now exactly twenty hours after the start: the reset moment itself already belongs to the new
    // day.
    Advance(kMINUTE);
    Answer start = Call("users/startGameInit");
    ASSERT_TRUE(start.Success()) << start.Response.Body;
    EXPECT_EQ(start.Data()["userState"]["chargeCountStamina"].AsInt(), 0) << "the new day's state reaches the client";
    EXPECT_FALSE(start.Data().HasKey("_dayStart"));
    EXPECT_EQ(priceOfNextCharge(), 50) << "the first charge of the new day";
    EXPECT_EQ(Member("userState")["chargeCountStamina"].AsInt(), 1);
    // One hour short of the next reset, so the counter still stands at 1 and the second price
    // applies.
    Advance(23 * 60 * kMINUTE);
    EXPECT_EQ(priceOfNextCharge(), 100) << "the same day until the next reset";
}

TEST_F(ItemRulesTest, ChargesExchangesAndCraftingPayTheirRows) {
    Give({{kGEM, 300}, {kSTAMINA, 0}, {120103, 6}, {kGOLD, 1000}});
    ASSERT_TRUE(Call("item/charge", R"({"chargeGroup":1})").Success());
    ASSERT_TRUE(Call("item/charge", R"({"chargeGroup":1})").Success());
    EXPECT_EQ(Held(kSTAMINA), 120);
    EXPECT_EQ(Held(kGEM), 150) << "the second purchase of the day costs 100";
    EXPECT_EQ(Member("userState")["chargeCountStamina"].AsInt(), 2);
    EXPECT_EQ(Call("item/charge", R"({"chargeGroup":4})").Code(), server::kERROR_VALIDATION) << "no charge rows";

    // The 150 gems left by the two charges are exactly the price of one exchange, so the repeat is
    // refused as short.
    Answer exchange = Call("item/exchange", R"({"getItemId":1006001,"getCount":1})");
    ASSERT_TRUE(exchange.Success()) << exchange.Response.Body;
    EXPECT_EQ(Held(kGEM), 0);
    EXPECT_EQ(exchange.Data()["getItem"]["tid"].AsLong(), 1006001);
    EXPECT_EQ(Call("item/exchange", R"({"getItemId":1006001,"getCount":1})").Code(), server::kERROR_NOT_ENOUGH);

    // Two pieces use up all six 120103 and all 1000 gold, three and 500 apiece, so not even one
    // more can be made.
    Answer made = Call("item/make", R"({"makeItemId":120108,"count":2})");
    ASSERT_TRUE(made.Success()) << made.Response.Body;
    EXPECT_EQ(made.Data()["getItem"]["count"].AsInt(), 2);
    EXPECT_EQ(Held(120108), 2);
    EXPECT_EQ(Held(120103), 0);
    EXPECT_EQ(Held(kGOLD), 0);
    EXPECT_EQ(Call("item/make", R"({"makeItemId":120108,"count":1})").Code(), server::kERROR_NOT_ENOUGH);
}

TEST_F(ItemRulesTest, AMixedDecompositionIsRefusedWhole) {
    SetMember("guideList", R"([
        {"guideId":"G0001","tid":20101,"isLock":false,"level":1,"exp":0,"equipEsperId":"E0001"},
        {"guideId":"G0002","tid":20104,"isLock":false,"level":1,"exp":0,"equipEsperId":""},
        {"guideId":"G0003","tid":20105,"isLock":false,"level":1,"exp":0,"equipEsperId":""}])");
    const std::string guides = Member("guideList").ToString(), chipsets = Member("chipsetList").ToString();
    struct Case {
        const char* Body;
        int Code;
    };
    // Four rows begin with G0002, which could be resolved by itself, so taking the ids one by one
    // would lose it before the bad one is met. G0001 is refused because it is paired, G0404
    // because it is not in the list, and a repeated id or an empty list as invalid.
    const Case refused[] = {
        {R"({"itemType":1111,"resolveItemList":["G0002","C0001"]})", server::kERROR_VALIDATION},
        {R"({"itemType":1101,"resolveItemList":["C0001","G0002"]})", server::kERROR_VALIDATION},
        {R"({"itemType":1111,"resolveItemList":["G0002","G0001"]})", server::kERROR_NOT_OWNED},
        {R"({"itemType":1111,"resolveItemList":["G0002","G0404"]})", server::kERROR_NOT_OWNED},
        {R"({"itemType":1111,"resolveItemList":["G0002","G0002"]})", server::kERROR_VALIDATION},
        {R"({"itemType":1111,"resolveItemList":[]})", server::kERROR_VALIDATION},
    };
    for (const Case& c : refused) EXPECT_EQ(Call("item/resolve", c.Body).Code(), c.Code) << c.Body;
    EXPECT_EQ(Member("guideList").ToString(), guides);
    EXPECT_EQ(Member("chipsetList").ToString(), chipsets);

    // Two fresh R guides are worth their resolve bonus, 500 each: two of the
    // 500-experience material and nothing of the smaller ones.
    const int held = Held(120113);
    Answer resolved = Call("item/resolve", R"({"itemType":1111,"resolveItemList":["G0002","G0003"]})");
    ASSERT_TRUE(resolved.Success()) << resolved.Response.Body;
    EXPECT_EQ(Member("guideList").Count(), 1);
    ASSERT_EQ(resolved.Data()["getItemList"].Count(), 1);
    EXPECT_EQ(resolved.Data()["getItemList"][0]["tid"].AsLong(), 120113);
    EXPECT_EQ(resolved.Data()["getItemList"][0]["count"].AsInt(), 2);
    EXPECT_EQ(Held(120113), held + 2);
}

// Six minutes a point up to 120: a stock full for hours starts its first period when it is spent.
TEST_F(ItemRulesTest, TheStaminaRefillPeriodStartsWhenTheStockFallsBelowItsMaximum) {
    Give({{kSTAMINA, 120}});
    JSONNode state = Member("userState");
    state.Set("staminaUpdateDate", m_Now.load() - 5 * 60 * kMINUTE);
    ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, "userState", state));
    // Entering costs 6, which takes the stock from 120 to 114. Had the date of five hours ago
    // stayed, 50 periods would count at once and the next refill would fill the stock again.
    Answer enter = Call("stage/enter", R"({"stageId":101002,"formationNum":0,"isNPC":false})");
    ASSERT_TRUE(enter.Success()) << enter.Response.Body;
    EXPECT_EQ(Held(kSTAMINA), 114);
    EXPECT_EQ(enter.Data()["userState"]["staminaUpdateDate"].AsLong(), m_Now.load()) << "the client's countdown starts from the entry";

    ASSERT_TRUE(Call("item/autoChargeState").Success());
    EXPECT_EQ(Held(kSTAMINA), 114) << "no period has passed since the stock fell";
    Advance(6 * kMINUTE - 1);
    ASSERT_TRUE(Call("item/autoChargeState").Success());
    EXPECT_EQ(Held(kSTAMINA), 114);
    Advance(1);
    ASSERT_TRUE(Call("item/autoChargeState").Success());
    EXPECT_EQ(Held(kSTAMINA), 115);

    // Spent again below the maximum, the running period goes on.
    ASSERT_TRUE(Call("stage/enter", R"({"stageId":101002,"formationNum":0,"isNPC":false})").Success());
    // The date is now because the period that gave the 115th point ended at this very moment.
    EXPECT_EQ(Member("userState")["staminaUpdateDate"].AsLong(), m_Now.load());
    Advance(3 * kMINUTE);
    ASSERT_TRUE(Call("stage/enter", R"({"stageId":101002,"formationNum":0,"isNPC":false})").Success());
    Advance(3 * kMINUTE);
    ASSERT_TRUE(Call("item/autoChargeState").Success());
    // 115 - 6 - 6 + 1 = 104. If the second of these entries had restarted the period, only three
    // minutes would have passed and 103 would be held.
    EXPECT_EQ(Held(kSTAMINA), 104) << "115, less two entries, and one period";
}

// Three stamina charges a day, priced 50, 100 and 150 gems.
TEST_F(ItemRulesTest, ChargesPastTheDaysCountAreRefusedUntilTheGameDayTurns) {
    const int64_t untilReset = 20 * 60 * kMINUTE;
    Give({{kGEM, 1000}, {kSTAMINA, 0}});
    for (int charge = 0; charge < 3; ++charge) {
        ASSERT_TRUE(Call("item/charge", R"({"chargeGroup":1})").Success()) << charge;
        Give({{kSTAMINA, 0}});
    }
    EXPECT_EQ(Held(kGEM), 1000 - 300);
    // The whole player state is kept for comparison, so the refused charge may change neither gems
    // nor counters.
    const JSONNode before = m_Server->PlayerState(m_UserId);
    EXPECT_EQ(Call("item/charge", R"({"chargeGroup":1})").Code(), server::kERROR_LIMIT_REACHED) << "the fourth of the day";
    EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before.ToString());
    // Gems are refilled first, so the refusals that follow come from the day's counts. Group 3 has
    // a count of its own: its charge goes through while group 1 is used up.
    Give({{kGEM, 1000}});
    ASSERT_TRUE(Call("item/charge", R"({"chargeGroup":3})").Success()) << "the chat group's one charge";
    EXPECT_EQ(Call("item/charge", R"({"chargeGroup":3})").Code(), server::kERROR_LIMIT_REACHED);

    Advance(untilReset - kMINUTE);
    EXPECT_EQ(Call("item/charge", R"({"chargeGroup":1})").Code(), server::kERROR_LIMIT_REACHED) << "04:59 is the same day";
    Advance(kMINUTE);
    ASSERT_TRUE(Call("item/charge", R"({"chargeGroup":1})").Success()) << "05:00 starts a new day";
    EXPECT_EQ(Held(kGEM), 1000 - 50 - 50) << "the chat charge and the day's first stamina charge";
    EXPECT_EQ(Member("userState")["chargeCountStamina"].AsInt(), 1);
}

// Daily dungeon tickets: five at each game day's start, up to five. Chat tickets:
// one an hour from the moment the stock fell below thirty.
TEST_F(ItemRulesTest, TicketsRefillByTheirChargingRows) {
    constexpr int64_t kDUNGEON_TICKET = 1012001, kCHAT_TICKET = 1015001;
    const int64_t untilReset = 20 * 60 * kMINUTE;
    Give({{kDUNGEON_TICKET, 1}, {kCHAT_TICKET, 30}});
    ASSERT_TRUE(Call("aiChat/open", R"({"groupId":1,"userCharacterId":10101,"locale":"English"})").Success());
    Advance(3 * 60 * kMINUTE);
    // A chat reset spends one ticket of a stock full for hours: the period starts then.
    ASSERT_TRUE(Call("aiChat/init", R"({"groupId":1})").Success());
    EXPECT_EQ(Held(kCHAT_TICKET), 29);

    // The hour runs from the moment of spending, so a millisecond less gives nothing.
    Advance(60 * kMINUTE - 1);
    ASSERT_TRUE(Call("item/autoChargeState").Success());
    EXPECT_EQ(Held(kCHAT_TICKET), 29);
    Advance(1);
    ASSERT_TRUE(Call("item/autoChargeState").Success());
    EXPECT_EQ(Held(kCHAT_TICKET), 30);
    Advance(5 * 60 * kMINUTE);
    ASSERT_TRUE(Call("item/autoChargeState").Success());
    EXPECT_EQ(Held(kCHAT_TICKET), 30) << "never past the refill maximum";

    // 3 + 1 + 5 = 9 hours have passed; this goes on to one minute before the reset.
    Advance(untilReset - 9 * 60 * kMINUTE - kMINUTE);
    ASSERT_TRUE(Call("item/autoChargeState").Success());
    EXPECT_EQ(Held(kDUNGEON_TICKET), 1) << "04:59";
    Advance(kMINUTE);
    Answer start = Call("users/startGameInit");
    ASSERT_TRUE(start.Success()) << start.Response.Body;
    // One ticket plus five would be six; the stock stops at five.
    EXPECT_EQ(Held(kDUNGEON_TICKET), 5) << "05:00: topped up to five";
    // Stays 0 if the answer lists no such ticket, and the check below then fails.
    int64_t answered = 0;
    for (const JSONNode& item : start.Data()["itemList"].Children())
        if (item["tid"].AsLong() == kDUNGEON_TICKET) answered = item["count"].AsLong();
    EXPECT_EQ(answered, 5);
    Advance(3 * 24 * 60 * kMINUTE);
    ASSERT_TRUE(Call("item/autoChargeState").Success());
    EXPECT_EQ(Held(kDUNGEON_TICKET), 5) << "three days later, still five";
}

// The currency exchange: "CurrencyExchange" pays value 1 of item value 0 per
// unit and grants the row's text of item value 2 per unit; the sample's pays
// one crystal and grants one gem a unit.
class ExchangeRulesTest : public RuleFixture {};

TEST_F(ExchangeRulesTest, TheCurrencyExchangePaysAndGrantsByUnits) {
    struct Case {
        const char* Name;
        std::string Body;
        int64_t Crystals;
        int Code;           // 0: granted
        int64_t Gems;       // held after
        int64_t CrystalsLeft;
    };
    // Three units take 3 of 5 crystals and bring 100 + 3 = 103 gems; five take the last crystal.
    // The refused rows list the starting 100 and 5, so the two checks at the end of the loop serve
    // granted and refused rows alike.
    const Case cases[] = {
        {"three units", R"({"getItemId":1002001,"getCount":3})", 5, 0, 103, 2},
        {"every crystal", R"({"getItemId":1002001,"getCount":5})", 5, 0, 105, 0},
        {"one unit short", R"({"getItemId":1002001,"getCount":6})", 5, server::kERROR_NOT_ENOUGH, 100, 5},
        {"the paid item asked for", R"({"getItemId":1003001,"getCount":1})", 5, server::kERROR_VALIDATION, 100, 5},
        {"no units", R"({"getItemId":1002001,"getCount":0})", 5, server::kERROR_VALIDATION, 100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Give({{kCRYSTAL, c.Crystals}, {kGEM, 100}});
        const Answer answer = Call("item/exchange", c.Body);
        ASSERT_TRUE(answer.IsEnvelope) << answer.Response.Body;
        if (c.Code == 0) {
            ASSERT_TRUE(answer.Success()) << answer.Response.Body;
            EXPECT_EQ(answer.Data()["getItem"]["tid"].AsLong(), kGEM);
            // The answer tells the amount granted, not the new total: 3 for the first row, while
            // 103 are held.
            EXPECT_EQ(answer.Data()["getItem"]["count"].AsLong(), c.Gems - 100);
        } else {
            EXPECT_EQ(answer.Code(), c.Code) << answer.Response.Body;
        }
        EXPECT_EQ(Held(kGEM), c.Gems);
        EXPECT_EQ(Held(kCRYSTAL), c.CrystalsLeft);
    }
}

} // namespace
