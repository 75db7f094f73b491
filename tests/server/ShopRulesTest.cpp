/*
 * Checks what the server's shop grants, charges and refuses, by sending purchases over HTTP and
 * comparing the answers with the state stored on the server. Buy builds one purchase request; the
 * tests then read the goods with Held, the coins with Coins and the stored records with Counter
 * and Board. Some products cost publisher coins and need a purchase token in the receipt, while
 * others are free or cost items the player holds and take a plain receipt. Time stands still until
 * a test calls Advance, and the day and week sums count from Thursday 09:00 Korean time.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"
#include "support/MonthlyRebuyCases.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
constexpr int64_t kCRYSTAL = 1003001;
constexpr int64_t kTICKET = 1006001;
constexpr int64_t kHOUR = 3600000;
constexpr const char* kPUBLISHER = "vt-user-0001";
constexpr int64_t kDAY = 86400000;

class ShopRulesTest : public RuleFixture {
protected:
    // receipt is pasted into the body as raw JSON, so the caller chooses its type: the default is
    // a string holding {}, CoinReceipt gives an object, and the 7 in the refusal cases gives a
    // number.
    Answer Buy(int index, int count, const std::string& receipt = R"("{}")", const std::string& publisherToken = "vt-token-user-0001") {
        const std::string body = R"({"index":)" + std::to_string(index) + R"(,"count":)" + std::to_string(count) +
                                 R"(,"platform":"Vantrel","receipt":)" + receipt + "}";
        return Post("shop/purchase", body, {{"access-token", m_Token}, {"vt-access-token", publisherToken}});
    }
    // The token makes a purchase repeatable: the same token for the same product gets the first
    // answer again instead of a second purchase.
    static std::string CoinReceipt(const std::string& token) {
        return R"({"platform":"Vantrel","productId":null,"purchaseToken":")" + token + R"("})";
    }
    int64_t Coins() { return m_Server->GetPublisherAccount(kPUBLISHER)->Coins; }
    // The player's stored purchase record for one product, or an empty node when there is none.
    // buyCount counts on across windows, while limitBuyCount starts again with the product's day
    // or week.
    JSONNode Counter(int64_t shopId) {
        for (const JSONNode& record : Member("purchaseList").Children())
            if (record["shopId"].AsLong() == shopId) return record;
        return {};
    }
    JSONNode Board(int64_t group) {
        for (const JSONNode& record : Member("attendanceList").Children())
            if (record["groupId"].AsLong() == group) return record;
        return {};
    }
};

TEST_F(ShopRulesTest, ACoinPurchaseRetriedWithItsTokenGrantsOnceAndNothingPastTheBalance) {
    // Give sets the amount held rather than adding to it, so the 330 gems read later all come from
    // the purchase.
    Give({{kGEM, 0}});
    ASSERT_EQ(Coins(), 500);
    Answer first = Buy(1005, 1, CoinReceipt("pt-1"));
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Rewarded(first, kGEM), 330);
    EXPECT_EQ(first.Data()["coinInfo"]["coins"].AsLong(), 200);
    EXPECT_EQ(Coins(), 200);

    // Same token, same product: the answer still shows 330 gems, but the player holds 330 and not
    // 660, and 200 coins are left of 500 after a single price of 300.
    Answer retry = Buy(1005, 1, CoinReceipt("pt-1"));
    ASSERT_TRUE(retry.Success()) << retry.Response.Body;
    EXPECT_EQ(Rewarded(retry, kGEM), 330) << "the first result again";
    EXPECT_EQ(Held(kGEM), 330) << "granted once";
    EXPECT_EQ(Coins(), 200) << "paid once";
    EXPECT_EQ(Counter(1005)["buyCount"].AsLong(), 1);

    EXPECT_EQ(Buy(1005, 1, CoinReceipt("pt-2")).Code(), server::kERROR_NOT_ENOUGH) << "300 coins needed, 200 held";
    EXPECT_EQ(Buy(1005, 1, CoinReceipt("pt-3"), "vt-token-user-0002").Code(), server::kERROR_PUBLISHER);
    EXPECT_EQ(Buy(1005, 1, R"("{}")").Code(), server::kERROR_VALIDATION) << "a coin purchase needs its token";
    // pt-1 was spent on product 1005; offered for 3003 it is neither replayed nor charged.
    EXPECT_EQ(Buy(3003, 1, CoinReceipt("pt-1")).Code(), server::kERROR_VALIDATION) << "the token of another product";
    EXPECT_EQ(Held(kGEM), 330);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Call("shop/getVcoinInfo").Code(), server::kERROR_PUBLISHER) << "no publisher token";
    Answer balance = Post("shop/getVcoinInfo", "{}", {{"access-token", m_Token}, {"vt-access-token", "vt-token-user-0001"}});
    EXPECT_EQ(balance.Data()["coinInfo"]["coins"].AsLong(), 200);
}

// Each token's first answer is kept for the refund window of 30 days and
// forgotten after it, so that the kept answers stay few however much is bought.
TEST_F(ShopRulesTest, PurchaseTokensArePrunedPastTheirWindow) {
    ASSERT_TRUE(m_Server->SetPublisherCoins(kPUBLISHER, 3000));
    auto kept = [&] { return Member("_purchaseTokens").Keys(); };
    // One kept without its date: its window starts with the next purchase.
    SetMember("_purchaseTokens", R"({"pt-0":{"index":1005,"viewRewardList":[]}})");
    ASSERT_TRUE(Buy(1005, 1, CoinReceipt("pt-1")).Success());
    // Day 29: pt-0, dated by the first purchase, and pt-1 are both 29 days old and stay.
    Advance(29 * kDAY);
    ASSERT_TRUE(Buy(1005, 1, CoinReceipt("pt-2")).Success());
    EXPECT_EQ(kept(), (std::vector<std::string>{"pt-0", "pt-1", "pt-2"})) << "within the window";
    // Day 31: pt-0 and pt-1 are 31 days old and are gone once pt-3 is bought, while pt-2 is 2 days
    // old and stays.
    Advance(2 * kDAY);
    ASSERT_TRUE(Buy(1005, 1, CoinReceipt("pt-3")).Success());
    EXPECT_EQ(kept(), (std::vector<std::string>{"pt-2", "pt-3"}));
    const int64_t coins = Coins();
    ASSERT_TRUE(Buy(1005, 1, CoinReceipt("pt-2")).Success());
    EXPECT_EQ(Coins(), coins) << "a token within its window is still answered once";
}

// Coins move in the purchase's own transaction: a commit that fails takes the
// debit back with the goods, and the purchase tried again is paid and granted once.
TEST_F(ShopRulesTest, AFailedCommitKeepsTheCoinsAndTheRetryGrantsOnce) {
    Give({{kGEM, 0}});
    const std::string before = m_Server->PlayerState(m_UserId).ToString();
    ASSERT_EQ(m_Server->CoinLedger(kPUBLISHER).size(), 1u) << "the seed";
    // Makes one commit of this request fail; the loop below then finds the server working again.
    m_Server->SetFailCommit("shop/purchase", 1);
    EXPECT_EQ(Buy(1005, 1, CoinReceipt("pt-1")).Code(), server::kERROR_INTERNAL);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(m_Server->CoinLedger(kPUBLISHER).size(), 1u);
    EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before) << "no goods, no counter, no token";

    // The failed try left no token behind, so the first round pays 300 and grants the goods; the
    // second replays it and answers the same 200 coins.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Answer bought = Buy(1005, 1, CoinReceipt("pt-1"));
        ASSERT_TRUE(bought.Success()) << bought.Response.Body;
        EXPECT_EQ(bought.Data()["coinInfo"]["coins"].AsLong(), 200);
    }
    EXPECT_EQ(Held(kGEM), 330);
    EXPECT_EQ(Coins(), 200);
    const std::vector<server::CoinMovement> ledger = m_Server->CoinLedger(kPUBLISHER);
    // Two entries in all: the opening 500 and one debit of 300. A debit taken twice, or one left
    // over from the failed commit, would add a third.
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[0].Reason, "seed");
    EXPECT_EQ(ledger[0].Balance, 500);
    EXPECT_EQ(ledger[1].Change, -300);
    EXPECT_EQ(ledger[1].Balance, 200);
    EXPECT_EQ(ledger[1].Reason, "shop/purchase 1005");
}

TEST_F(ShopRulesTest, RefusedPurchasesChangeNothing) {
    Give({{kGEM, 100}});
    // One snapshot serves all the cases: none may change the player, so each starts from the same
    // state, and a change left by any of them shows in the last check.
    const std::string before = m_Server->PlayerState(m_UserId).ToString();
    struct Case {
        const char* Name;
        int Index, Count;
        std::string Receipt;
        int Code;
    };
    const Case cases[] = {
        {"a store payment this edition cannot complete", 1003, 1, CoinReceipt("store-1"), server::kERROR_PAYMENT},
        {"a product of another platform", 1004, 1, R"("{}")", server::kERROR_NOT_AVAILABLE},
        {"more than one purchase may take", 1002, 11, R"("{}")", server::kERROR_VALIDATION},
        {"too few gems", 1002, 1, R"("{}")", server::kERROR_NOT_ENOUGH},
        {"a step before its prerequisite", 2002, 1, CoinReceipt("step-2"), server::kERROR_NOT_AVAILABLE},
        {"a flash sale that is not open", 3004, 1, R"("{}")", server::kERROR_NOT_AVAILABLE},
        {"no such product", 9999, 1, R"("{}")", server::kERROR_NOT_AVAILABLE},
        {"a receipt of the wrong type", 1001, 1, "7", server::kERROR_VALIDATION},
    };
    for (const Case& c : cases) EXPECT_EQ(Buy(c.Index, c.Count, c.Receipt).Code(), c.Code) << c.Name;
    EXPECT_EQ(Call("shop/purchase", R"({"index":1001,"count":1,"platform":"Google","receipt":"{}"})").Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before);
}

TEST_F(ShopRulesTest, InGamePricesAndLimitsFollowTheirWindows) {
    // 300 gems pay for exactly two tickets at 150 each, and 20 crystals for two weekly offers, so
    // both holdings must end at 0.
    Give({{kGOLD, 0}, {kGEM, 300}, {kTICKET, 0}, {kCRYSTAL, 20}});
    ASSERT_TRUE(Buy(1002, 2).Success());
    EXPECT_EQ(Held(kGEM), 0);
    EXPECT_EQ(Held(kTICKET), 2);

    // Once a day, the day turning at 05:00 Korean time (20:00 UTC).
    ASSERT_TRUE(Buy(1001, 1).Success());
    EXPECT_EQ(Buy(1001, 1).Code(), server::kERROR_LIMIT_REACHED);
    // 09:00 plus 19 hours is 04:00 the next morning, still the same game day; two hours more is
    // 06:00, past the turn.
    Advance(19 * kHOUR);
    EXPECT_EQ(Buy(1001, 1).Code(), server::kERROR_LIMIT_REACHED) << "04:00 Korean time";
    Advance(2 * kHOUR);
    ASSERT_TRUE(Buy(1001, 1).Success());
    EXPECT_EQ(Held(kGOLD), 2000);
    EXPECT_EQ(Counter(1001)["buyCount"].AsLong(), 2);
    EXPECT_EQ(Counter(1001)["limitBuyCount"].AsLong(), 1);

    // Once a week, weeks turning on Mondays.
    ASSERT_TRUE(Buy(2101, 1).Success());
    // Friday 06:00 plus one day is Saturday, in the same week; five days more is Thursday, past
    // Monday's turn.
    Advance(24 * kHOUR);
    EXPECT_EQ(Buy(2101, 1).Code(), server::kERROR_LIMIT_REACHED);
    Advance(5 * 24 * kHOUR);
    ASSERT_TRUE(Buy(2101, 1).Success());
    EXPECT_EQ(Held(kCRYSTAL), 0);

    // Purchases count for the missions that count them.
    int64_t counted = -1;
    for (const JSONNode& record : Member("achievementList").Children())
        if (record["listGroup"].AsLong() == 33001) counted = record["value"].AsLong();
    // Units are counted, not requests: the two tickets came in one purchase with a count of 2.
    EXPECT_EQ(counted, 6) << "two tickets, two gifts, two weekly offers";
}

// 1001 is a free gift once a game day; 2101 an offer once a game week, weeks turning on Mondays.
TEST_F(ShopRulesTest, TheGameStartAnswersTodaysPurchaseCountersBeforeAnyShopRequest) {
    // EXPECT and not ASSERT, which returns without a value and cannot stand in a lambda that
    // returns one. The result -1 means no record, as against 0 for a window with no purchase yet.
    auto counterOf = [](const Answer& answer, int64_t shopId) {
        EXPECT_TRUE(answer.Success()) << answer.Response.Body;
        for (const JSONNode& record : answer.Data()["purchaseList"].Children())
            if (record["shopId"].AsLong() == shopId) return record["limitBuyCount"].AsLong();
        return int64_t{-1};
    };
    auto startCounter = [&](int64_t shopId) { return counterOf(Call("users/startGameInit"), shopId); };
    Give({{kCRYSTAL, 20}});
    ASSERT_TRUE(Buy(1001, 1).Success());
    ASSERT_TRUE(Buy(2101, 1).Success());
    Advance(20 * kHOUR - 60000);
    EXPECT_EQ(startCounter(1001), 1) << "04:59 Korean time, the same game day";
    Advance(60000);
    EXPECT_EQ(counterOf(Call("achievement/getList"), 1001), 0) << "05:00: a client running across the turn hears of it with any answer";
    EXPECT_EQ(startCounter(1001), 0) << "and the game's start answers it";
    EXPECT_EQ(Counter(1001)["limitBuyCount"].AsLong(), 0) << "stored as the day starts";
    EXPECT_EQ(Counter(1001)["buyCount"].AsLong(), 1) << "the purchases ever made stay";
    EXPECT_EQ(startCounter(2101), 1) << "the week has not turned";
    ASSERT_TRUE(Buy(1001, 1).Success());
    EXPECT_EQ(Buy(1001, 1).Code(), server::kERROR_LIMIT_REACHED);
    // 2026-01-01 is a Thursday: from Friday 05:00, Monday 05:00 is three days on.
    Advance(3 * 24 * kHOUR - 60000);
    EXPECT_EQ(startCounter(2101), 1) << "Monday 04:59";
    Advance(60000);
    EXPECT_EQ(startCounter(2101), 0) << "Monday 05:00";
}

TEST_F(ShopRulesTest, FlashSalesOpenOnTheirConditionsForTheirDuration) {
    Give({{kGEM, 600}});
    EXPECT_EQ(Call("shop/openFlashSale", R"({"index":3})").Code(), server::kERROR_NOT_AVAILABLE) << "chapter 1 is not cleared";
    Answer open = Call("shop/openFlashSale", R"({"index":2})");
    ASSERT_TRUE(open.Success()) << open.Response.Body;
    EXPECT_EQ(Counter(3004)["endDate"].AsLong(), m_Now.load() + 24 * kHOUR);
    Answer bought = Buy(3004, 1);
    ASSERT_TRUE(bought.Success()) << bought.Response.Body;
    EXPECT_EQ(bought.Data()["viewRewardList"][0]["tid"].AsLong(), 20104);
    EXPECT_FALSE(Record("guideList", "tid", "20104").IsNone());
    // One purchase per opening, even though 300 of the 600 gems and the whole 24 hours are left.
    EXPECT_EQ(Buy(3004, 1).Code(), server::kERROR_LIMIT_REACHED);

    // A repeating sale opens again once its window has passed.
    Advance(25 * kHOUR);
    ASSERT_TRUE(Call("shop/openFlashSale", R"({"index":2})").Success());
    ASSERT_TRUE(Buy(3004, 1).Success());
    EXPECT_EQ(Held(kGEM), 0);
}

TEST_F(ShopRulesTest, TheMonthlyPackageOpensItsBoardUpToItsLimit) {
    Give({{kGEM, 0}});
    ASSERT_TRUE(Buy(3003, 1, CoinReceipt("m-1")).Success());
    const int64_t end = Board(2)["endDate"].AsLong();
    // The end need not be exactly 30 times 24 hours away, so a range of one day is accepted.
    EXPECT_GE(end, m_Now.load() + 29 * 24 * kHOUR);
    EXPECT_LE(end, m_Now.load() + 30 * 24 * kHOUR);
    EXPECT_EQ(Held(kGEM), 300);
    ASSERT_TRUE(Buy(3003, 1, CoinReceipt("m-2")).Success());
    // A renewal adds to the old end, not to the present time, so no paid day is lost.
    EXPECT_EQ(Board(2)["endDate"].AsLong(), end + 30 * 24 * kHOUR);
    ASSERT_TRUE(Buy(3003, 1, CoinReceipt("m-3")).Success()) << "59 days left, under the limit of 60";
    // The limit looks at the days left before the purchase: 59 passes and grows to 89, which is
    // refused.
    EXPECT_EQ(Buy(3003, 1, CoinReceipt("m-4")).Code(), server::kERROR_LIMIT_REACHED) << "89 days left";
    EXPECT_EQ(Coins(), 500 - 3 * 55);
}

TEST_F(ShopRulesTest, TheMonthlyPackageIsRefusedWhileItsRebuyLimitOfDaysIsLeft) {
    // Package 3003 sells board 2 by 30 days with a rebuy limit of 60, as the shared cases assume.
    const testsupport::MonthlyRebuyCases shared = testsupport::ReadMonthlyRebuyCases();
    // Guards the test itself: if the shared cases assumed other numbers than the product's, their
    // expected results would mean nothing here.
    ASSERT_EQ(shared.Basic, 30);
    ASSERT_EQ(shared.Limited, 60);
    ASSERT_FALSE(shared.Cases.empty());
    // Gives each case a new receipt token; a repeated one would be answered from the earlier
    // purchase and test nothing.
    int receipt = 0;
    for (const testsupport::MonthlyRebuyCase& c : shared.Cases) {
        // Empty Days means no board at all. Otherwise the board's end comes from the case, counted
        // from the present test time.
        SetMember("attendanceList", c.Days ? R"([{"groupId":2,"rewardCount":1,"nowCount":1,"endDate":)" +
                                                 std::to_string(c.EndDate(m_Now.load())) + R"(,"lastAttendanceDate":1,"createDate":1}])"
                                           : std::string("[]"));
        const std::string before = m_Server->PlayerState(m_UserId).ToString();
        // Coins are not topped up between cases: at 55 each, 500 pay for nine accepted purchases.
        const int64_t coins = Coins();
        Answer bought = Buy(3003, 1, CoinReceipt("rebuy-" + std::to_string(++receipt)));
        if (c.Refused) {
            EXPECT_EQ(bought.Code(), server::kERROR_LIMIT_REACHED) << c.Name;
            EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before) << c.Name;
            EXPECT_EQ(Coins(), coins) << c.Name;
        } else {
            EXPECT_TRUE(bought.Success()) << c.Name << ": " << bought.Response.Body;
            // With a board of zero or more days the new end is the old one plus 30 days; with no
            // board or a past one, just the success is checked.
            if (c.Days && *c.Days >= 0) {
                EXPECT_EQ(Board(2)["endDate"].AsLong(), c.EndDate(m_Now.load()) + 30 * 24 * kHOUR) << c.Name;
            }
        }
    }
}

TEST_F(ShopRulesTest, APurchaseSentAgainWithItsRequestIdIsPaidOnce) {
    // Product 1002: one standard ticket for 150 gems; the sample player holds 300.
    auto buy = [this](const std::string& requestId) {
        return Post("shop/purchase",
                    R"({"index":1002,"count":1,"platform":"Vantrel","receipt":"{}","requestId":")" + requestId + R"("})",
                    {{"access-token", m_Token}, {"vt-access-token", "vt-token-user-0001"}});
    };
    const int64_t gems = Held(1002001), tickets = Held(1006001);
    Answer first = buy("buy-1");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    Answer again = buy("buy-1");
    ASSERT_TRUE(again.Success()) << again.Response.Body;
    EXPECT_EQ(again.Data().ToString(), first.Data().ToString());
    EXPECT_EQ(Held(1002001), gems - 150);
    EXPECT_EQ(Held(1006001), tickets + 1);
    // Spends the last 150 of the 300 gems; had the repeat been charged, this purchase would find
    // none left.
    ASSERT_TRUE(buy("buy-2").Success());
    EXPECT_EQ(Held(1002001), gems - 300) << "a new id is a new purchase";
}

} // namespace
