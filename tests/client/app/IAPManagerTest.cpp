/*
 * Checks the receipts and the purchase manager against a scripted store. A purchase takes this
 * path: ProcessPurchase checks the product's signed receipt and hands a Receipt with a confirm
 * action to OnPurchaseComplete, and calling that action writes the record. The records in turn
 * feed the limits of IsValidProduct and mark a repeated transaction as complete. The manager is a
 * singleton with static events, so the fixture sets up the store before each test and takes the
 * listeners away after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/IAPManager.h"
#include "client/services/net/Receipt.h"
#include "platform/DeviceClock.h"
#include "platform/store/StoreReceipt.h"
#include "support/EngineTest.h"
#include "support/ScopedZone.h"

namespace {

using SS = platform::StoreService;

// Whole strings are compared, so a change in the order of the keys fails here just like a wrong
// value.
TEST(ReceiptTest, EachKindWritesPlatformProductIdAndItsOwnKeysInOrder) {
    struct Case {
        const char* Name;
        // Held by the base type, so one loop can call ToJSONNode on all the kinds.
        std::shared_ptr<Receipt> Made;
        const char* Json;
    };
    // The App Store kind takes Payload out of the store's JSON text. Text that is not a JSON
    // object still makes a receipt, with an empty receipt-data. The publisher coin is made without
    // a product id, which is written as null and not left out.
    const Case cases[] = {
        {"Google", std::make_shared<ReceiptGooglePlay>("gem.60", "tok-1"), R"({"platform":"Google","productId":"gem.60","purchaseToken":"tok-1"})"},
        {"App Store", std::make_shared<ReceiptAppStore>("ios.gem", R"({"Store":"AppleAppStore","TransactionID":"t","Payload":"MIIT"})"),
         R"({"platform":"AppStore","productId":"ios.gem","receipt-data":"MIIT"})"},
        {"App Store, not JSON", std::make_shared<ReceiptAppStore>("ios.gem", "MIIT-raw"),
         R"({"platform":"AppStore","productId":"ios.gem","receipt-data":""})"},
        {"App Store, a JSON array", std::make_shared<ReceiptAppStore>("ios.gem", R"(["Payload"])"),
         R"({"platform":"AppStore","productId":"ios.gem","receipt-data":""})"},
        {"publisher coin", std::make_shared<ReceiptVantrel>("pt-9"), R"({"platform":"Vantrel","productId":null,"purchaseToken":"pt-9"})"},
        {"desktop store", std::make_shared<ReceiptSteam>("steam.gem", "tx-4", "tok-4"),
         R"({"platform":"Steam","productId":"steam.gem","purchaseToken":"tok-4","transactionId":"tx-4"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Made->ToJSONNode().ToString(), c.Json) << c.Name;
}

class IAPManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SS::Reset();
        SS::Settings settings;
        settings.Key = "store-key";
        settings.Products = {{"gem.60", "$0.99", "USD", 0.99}};
        SS::SetSettings(settings);
        Manager().SetStorePlatform(kSTORE_PLATFORM::Google);
    }
    // DisposeObject leaves OnPurchaseReady subscribed, so it is cleared by hand; its listener
    // captures this fixture, which is gone after the test.
    void TearDown() override {
        Manager().DisposeObject();
        IAPManager::OnPurchaseReady.Clear();
        SS::Reset();
        EngineTest::TearDown();
    }
    static IAPManager& Manager() { return *IAPManager::Instance(); }
    // Builds a product as the store would hand it over: a token signed over id, transaction, app,
    // time and state, wrapped as the Payload of the store's JSON. Passing another key or app gives
    // a receipt that is well formed but must fail the check.
    static SS::Product Bought(const std::string& transaction, int state, const std::string& key = "store-key",
                              const std::string& app = "com.brackwen.game") {
        SS::Product product;
        product.Definition.Id = "gem.60";
        product.TransactionId = transaction;
        const std::string token = platform::StoreReceipt::Sign({"gem.60", transaction, app, 1700000000000, state}, key);
        product.Receipt = R"({"Store":"GooglePlay","TransactionID":")" + transaction + R"(","Payload":")" + token + R"("})";
        return product;
    }
    // Subscribes both store events; what the completion event was handed.
    void Listen() {
        IAPManager::OnPurchaseReady.Add(this, [this](bool error, SS::kINITIALIZATION_FAILURE reason) { m_Ready.push_back({error, reason}); });
        IAPManager::OnPurchaseComplete.Add(this, [this](const std::string& pid, int count, const Receipt& receipt, IAPManager::ConfirmAction confirm) {
            m_Sent.push_back(pid + "x" + std::to_string(count) + " " + receipt.ToJSONNode()["platform"].Value());
            // Kept and not called, so the test itself decides when the server's answer arrives.
            m_Confirm = std::move(confirm);
        });
        IAPManager::OnPurchaseFailure.Add(this, [this](SS::kPURCHASE_FAILURE reason) { m_Failures.push_back(reason); });
    }

    std::vector<std::pair<bool, SS::kINITIALIZATION_FAILURE>> m_Ready;
    std::vector<std::string> m_Sent;
    std::vector<SS::kPURCHASE_FAILURE> m_Failures;
    IAPManager::ConfirmAction m_Confirm;
};

TEST_F(IAPManagerTest, RecordsKeepOneRecordPerTransactionAndLimitByTotalOrByDay) {
    // Pins the zone, so that what counts as today does not hang on the machine running the test.
    ScopedZone zone("UTC");
    constexpr int64_t kNOW = 1767225600000 + 15 * 3600000; // 2026-01-01 15:00 UTC
    constexpr int64_t kDAY = 86400000;
    IAPManager& records = Manager();
    records.AddReceipt("gem.60", "GPA.1", kNOW);
    records.AddReceipt("gem.60", "GPA.1", kNOW);
    EXPECT_EQ(records.GetPurchasedCount("gem.60"), 1) << "one transaction, one record";
    records.AddReceipt("gem.60", IAPData{"", kNOW, ""});
    records.AddReceipt("gem.60", std::vector<IAPData>{{"", kNOW - kDAY, ""}});
    EXPECT_EQ(records.GetPurchasedCount("gem.60"), 3) << "records without a transaction are all kept";
    // Of the three records, GPA.1 and the first one without a transaction are from today; the
    // third is from the day before.
    EXPECT_EQ(records.GetDailyPurchaseCount("gem.60", kNOW), 2);
    records.AddReceipt("pass", "GPA.2", 0);
    records.AddReceipt("monthly", "GPA.3", kNOW - kDAY);
    EXPECT_EQ(records.GetPurchasedCount(), 5);
    // The ids come back sorted and without repeats: pass was added before monthly.
    EXPECT_EQ(records.GetPurchasedID(), (std::vector<std::string>{"gem.60", "monthly", "pass"}));
    EXPECT_TRUE(records.HasReceipt("gem.60", "GPA.1"));
    EXPECT_FALSE(records.HasReceipt("pass", "GPA.1"));

    struct Case {
        const char* Name;
        const char* Id;
        int Max, Daily;
        bool Valid;
    };
    // A Max above zero decides alone: with 3 bought, at most 4 passes although two today exceed a
    // Daily of 1. A Max of 0 leaves it to Daily, where 2 today fail a limit of 1 and pass a limit
    // of 3. Both at 0 mean no limit.
    const Case cases[] = {
        {"three of at most three, whatever the day allows", "gem.60", 3, 9, false},
        {"fewer than the total", "gem.60", 4, 1, true},
        {"two today of one a day", "gem.60", 0, 1, false},
        {"two today of three a day", "gem.60", 0, 3, true},
        {"one yesterday of one a day", "monthly", 0, 1, true},
        {"a record at time 0 is never today", "pass", 0, 1, true},
        {"no limits", "gem.60", 0, 0, true},
        {"never bought", "starter", 1, 1, true},
        {"no id", "", 1, 1, true},
    };
    for (const Case& c : cases) EXPECT_EQ(records.IsValidProduct(c.Id, c.Max, c.Daily, kNOW), c.Valid) << c.Name;
    records.Clear();
    EXPECT_EQ(records.GetPurchasedCount(), 0);
}

TEST_F(IAPManagerTest, WithoutTheStoreNothingIsPricedOrBought) {
    EXPECT_EQ(Manager().GetProductPriceString("gem.60"), "");
    EXPECT_FALSE(Manager().Purchase("gem.60"));
    // Registration needs both subscribers; without them the store is not started.
    Manager().InitProductIds({});
    // A few frames give a start the chance to happen, so that the zero below means something.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(SS::Recorded().Initialize, 0);
    EXPECT_FALSE(Manager().IsInitialized());
}

// Frames of 0.1 s pace the back-off: 0.5 s sees the first attempt, 2 s in all is past the 1 s
// wait, and 5 s in all is past the further 2 s. The last 10 s would show a fourth attempt.
TEST_F(IAPManagerTest, AFailedStoreStartIsRetriedTwiceWithBackOffThenReportedOnce) {
    Listen();
    // Starts from the fixture's settings, so the key and products stay and the failing start is
    // the one difference.
    SS::Settings settings = SS::GetSettings();
    settings.InitializeSucceeds = false;
    settings.InitializeFailure = SS::kINITIALIZATION_FAILURE::AppNotKnown;
    SS::SetSettings(settings);
    Manager().InitProductIds({});
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(SS::Recorded().Initialize, 1);
    EXPECT_TRUE(m_Ready.empty()) << "not reported while retries remain";
    for (int i = 0; i < 15; ++i) Frame(0.1f);
    EXPECT_EQ(SS::Recorded().Initialize, 2) << "after 1 s";
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    EXPECT_EQ(SS::Recorded().Initialize, 3) << "after 2 s more";
    // One report for three attempts, carrying the store's own reason.
    ASSERT_EQ(m_Ready.size(), 1u);
    EXPECT_TRUE(m_Ready[0].first);
    EXPECT_EQ(m_Ready[0].second, SS::kINITIALIZATION_FAILURE::AppNotKnown);
    for (int i = 0; i < 100; ++i) Frame(0.1f);
    EXPECT_EQ(SS::Recorded().Initialize, 3) << "no retry without end";
    EXPECT_FALSE(Manager().Purchase("gem.60"));
}

// The result and the events are checked together, since Pending alone does not tell a purchase
// sent to the server from one held back or refused.
TEST_F(IAPManagerTest, ProcessingSendsOnlyANewPaidPurchaseWhoseReceiptChecks) {
    Listen();
    struct Case {
        const char* Name;
        SS::Product Product;
        SS::kPROCESSING_RESULT Result;
        bool Sent;
        bool Failure;
    };
    // Puts GPA.9 on record beforehand, which makes the last case a repeat of a granted purchase.
    Manager().AddReceipt("gem.60", "GPA.9", 1);
    // Complete is the answer just for the transaction already on record; the others stay Pending,
    // refused ones included. A deferred payment is neither sent nor reported as a failure.
    const Case cases[] = {
        {"a new paid purchase", Bought("GPA.1", 0), SS::kPROCESSING_RESULT::Pending, true, false},
        {"a deferred payment", Bought("GPA.2", 4), SS::kPROCESSING_RESULT::Pending, false, false},
        {"signed with another key", Bought("GPA.3", 0, "forged"), SS::kPROCESSING_RESULT::Pending, false, true},
        {"another app's receipt", Bought("GPA.4", 0, "store-key", "com.example.other"), SS::kPROCESSING_RESULT::Pending, false, true},
        {"no receipt at all", SS::Product{}, SS::kPROCESSING_RESULT::Pending, false, true},
        {"granted before", Bought("GPA.9", 0), SS::kPROCESSING_RESULT::Complete, false, false},
    };
    for (const Case& c : cases) {
        // The listeners append, so both lists are emptied to count one case at a time.
        m_Sent.clear();
        m_Failures.clear();
        EXPECT_EQ(Manager().ProcessPurchase(c.Product), c.Result) << c.Name;
        EXPECT_EQ(m_Sent.size(), c.Sent ? 1u : 0u) << c.Name;
        EXPECT_EQ(m_Failures.size(), c.Failure ? 1u : 0u) << c.Name;
    }
    // The store edition's platform decides the receipt's kind; another has none to send.
    Manager().SetStorePlatform(kSTORE_PLATFORM::AppStore);
    m_Sent.clear();
    m_Failures.clear();
    // The receipt is as good as that of the first case; the changed platform alone turns it into a
    // failure.
    EXPECT_EQ(Manager().ProcessPurchase(Bought("GPA.5", 0)), SS::kPROCESSING_RESULT::Pending);
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_EQ(m_Failures, std::vector<SS::kPURCHASE_FAILURE>{SS::kPURCHASE_FAILURE::Unknown});
}

TEST_F(IAPManagerTest, TheConfirmationRecordsRaisesRevenueAndConfirmsOnce) {
    Listen();
    std::vector<std::string> revenue;
    // The listener refers to a local of this test; the disposal at the end drops it while the
    // local still lives.
    IAPManager::OnRevenue.Add(this, [&revenue](const IAPManager::Product& product, bool isImmediate) {
        revenue.push_back(product.TransactionId + (isImmediate ? " now" : " queued"));
    });
    ASSERT_EQ(Manager().ProcessPurchase(Bought("GPA.1", 0)), SS::kPROCESSING_RESULT::Pending);
    ASSERT_EQ(m_Sent, std::vector<std::string>{"gem.60x1 Google"});
    EXPECT_EQ(Manager().GetPurchasedCount(), 0) << "nothing is recorded before the server's answer";
    ASSERT_TRUE(m_Confirm);
    // The second call must do nothing: there is still one revenue entry and one record afterwards.
    m_Confirm();
    m_Confirm();
    EXPECT_EQ(revenue, std::vector<std::string>{"GPA.1 queued"});
    EXPECT_TRUE(Manager().HasReceipt("gem.60", "GPA.1"));
    EXPECT_EQ(Manager().GetPurchasedCount(), 1);
    // Disposal drops the subscribers and the records.
    Manager().DisposeObject();
    EXPECT_TRUE(IAPManager::OnPurchaseComplete.Empty());
    EXPECT_TRUE(IAPManager::OnRevenue.Empty());
    EXPECT_FALSE(IAPManager::OnPurchaseReady.Empty()) << "kept across a restart";
    EXPECT_EQ(Manager().GetPurchasedCount(), 0);
}

} // namespace
