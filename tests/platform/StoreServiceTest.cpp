#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/JSONNode.h"
#include "platform/store/StoreReceipt.h"
#include "platform/store/StoreService.h"
#include "support/EngineTest.h"

namespace {

using SS = platform::StoreService;
using platform::StorePurchaseFacts;
using platform::StoreReceipt;

TEST(StoreReceiptTest, OnlyATokenSignedUnderTheKeyGivesItsFactsBack) {
    const StorePurchaseFacts facts{"gem.60", "GPA.1", "com.brackwen.game", 1700000000000, 0};
    const std::string token = StoreReceipt::Sign(facts, "key-a");
    const std::optional<StorePurchaseFacts> read = StoreReceipt::Verify(token, "key-a");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ProductId, "gem.60");
    EXPECT_EQ(read->TransactionId, "GPA.1");
    EXPECT_EQ(read->PackageName, "com.brackwen.game");
    EXPECT_EQ(read->PurchaseTime, 1700000000000);

    std::string changed = token;
    changed[changed.size() - 1] = changed.back() == '0' ? '1' : '0';
    const std::string otherPayload = StoreReceipt::Sign({"gem.300", "GPA.1", "com.brackwen.game", 1, 0}, "key-a");
    const std::string swapped = otherPayload.substr(0, otherPayload.find('.')) + token.substr(token.find('.'));
    struct Case {
        const char* Name;
        std::string Token;
        std::string Key;
    };
    const Case cases[] = {
        {"another key", token, "key-b"}, {"a changed signature", changed, "key-a"}, {"another payload", swapped, "key-a"},
        {"no signature", "GPA.1", "key-a"}, {"no key", token, ""},            {"empty", "", "key-a"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(StoreReceipt::Verify(c.Token, c.Key, &why).has_value()) << c.Name;
        EXPECT_FALSE(why.empty()) << c.Name;
        EXPECT_EQ(why.find(token), std::string::npos) << c.Name << ": the reason never repeats the token";
    }
    EXPECT_EQ(StoreReceipt::Sign(facts, ""), "") << "nothing is signed without a key";
}

// A listener that confirms nothing itself and records what the store handed it.
class Recorder : public SS::Listener {
public:
    void OnInitialized(SS::Controller& controller) override { Controller = &controller; }
    void OnInitializeFailed(SS::kINITIALIZATION_FAILURE error) override { Failed.push_back(error); }
    void OnInitializeFailed(SS::kINITIALIZATION_FAILURE error, const std::string&) override { Failed.push_back(error); }
    SS::kPROCESSING_RESULT ProcessPurchase(const SS::Product& product) override {
        Processed.push_back(product.TransactionId);
        return Answer;
    }
    void OnPurchaseFailed(const SS::Product&, SS::kPURCHASE_FAILURE reason) override { Purchases.push_back(reason); }
    void OnPurchaseFailed(const SS::Product&, const SS::FailureDescription& description) override { Purchases.push_back(description.Reason); }

    SS::Controller* Controller = nullptr;
    std::vector<SS::kINITIALIZATION_FAILURE> Failed;
    std::vector<std::string> Processed;
    std::vector<SS::kPURCHASE_FAILURE> Purchases;
    SS::kPROCESSING_RESULT Answer = SS::kPROCESSING_RESULT::Pending;
};

class StoreServiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SS::Reset();
        std::string error;
        ASSERT_TRUE(SS::ApplySettings(platform::JSONNode::Parse(R"({"Key": "k", "Products": [{"Id": "gem.60", "Price": "$0.99",
            "Currency": "USD", "LocalizedPrice": 0.99}, {"Id": "pass", "Price": "$9.99"}], "Outcomes": {"pass": "AlreadyOwned"}})"),
                                      &error))
            << error;
    }
    void TearDown() override {
        SS::Reset();
        EngineTest::TearDown();
    }
    void Start(std::vector<SS::ProductDefinition> products) {
        SS::Initialize(m_Listener, std::move(products), nullptr);
        for (int i = 0; i < 3; ++i) Frame();
    }
    static void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) Frame();
    }
    std::shared_ptr<Recorder> m_Listener = std::make_shared<Recorder>();
};

TEST_F(StoreServiceTest, SettingsNameEveryOutcomeAndAnUnknownNameChangesNothing) {
    std::string error;
    EXPECT_FALSE(SS::ApplySettings(platform::JSONNode::Parse(R"({"Outcome": "Maybe", "Key": "changed"})"), &error));
    EXPECT_NE(error.find("Maybe"), std::string::npos);
    EXPECT_EQ(SS::GetSettings().Key, "k");
    EXPECT_FALSE(SS::ApplySettings(platform::JSONNode::Parse(R"({"Initialize": "Sometimes"})"), &error));
    ASSERT_TRUE(SS::ApplySettings(platform::JSONNode::Parse(R"({"Initialize": "NoProductsAvailable", "Outcome": "PendingFails"})"), &error));
    EXPECT_FALSE(SS::GetSettings().InitializeSucceeds);
    EXPECT_EQ(SS::GetSettings().InitializeFailure, SS::kINITIALIZATION_FAILURE::NoProductsAvailable);
    EXPECT_EQ(SS::GetSettings().Outcome, SS::kOUTCOME::PendingFails);
    EXPECT_EQ(SS::GetSettings().Outcomes.at("pass"), SS::kOUTCOME::AlreadyOwned);
    EXPECT_EQ(SS::GetSettings().Products.size(), 2u);
}

TEST_F(StoreServiceTest, TheStoreStartsOnlyWithAKeyAndAProductItSells) {
    Start({{"unknown", "unknown", SS::kPRODUCT_TYPE::Consumable}});
    EXPECT_EQ(m_Listener->Failed, std::vector<SS::kINITIALIZATION_FAILURE>{SS::kINITIALIZATION_FAILURE::NoProductsAvailable});
    SS::Settings keyless = SS::GetSettings();
    keyless.Key.clear();
    SS::SetSettings(keyless);
    Start({{"gem.60", "gem.60", SS::kPRODUCT_TYPE::Consumable}});
    EXPECT_EQ(m_Listener->Failed.size(), 2u);
    EXPECT_EQ(m_Listener->Controller, nullptr);
}

TEST_F(StoreServiceTest, APendingPurchaseStaysUntilConfirmedAndIsDeliveredAgainOnRestore) {
    Start({{"gem.60", "gem.60", SS::kPRODUCT_TYPE::Consumable}, {"pass", "pass", SS::kPRODUCT_TYPE::NonConsumable}});
    ASSERT_NE(m_Listener->Controller, nullptr);
    m_Listener->Controller->InitiatePurchase("gem.60", "payload-1");
    Frames();
    ASSERT_EQ(m_Listener->Processed.size(), 1u);
    EXPECT_TRUE(SS::IsPending("gem.60"));
    EXPECT_EQ(SS::Recorded().Payloads, std::vector<std::string>{"payload-1"});

    // Buying again while it is pending is refused; a restore hands it over again.
    m_Listener->Controller->InitiatePurchase("gem.60");
    Frames();
    EXPECT_EQ(m_Listener->Purchases, std::vector<SS::kPURCHASE_FAILURE>{SS::kPURCHASE_FAILURE::ExistingPurchasePending});
    bool restored = false;
    SS::RestoreTransactions([&restored](bool ok) { restored = ok; });
    Frames();
    EXPECT_TRUE(restored);
    EXPECT_EQ(m_Listener->Processed, (std::vector<std::string>{m_Listener->Processed[0], m_Listener->Processed[0]}));

    m_Listener->Controller->ConfirmPendingPurchase("gem.60");
    EXPECT_FALSE(SS::IsPending("gem.60"));
    EXPECT_TRUE(m_Listener->Controller->WithID("gem.60")->TransactionId.empty()) << "a consumable is used up";

    // Owning nothing, "already owned" fails; owning it, it hands the earlier purchase over again.
    m_Listener->Controller->InitiatePurchase("pass");
    Frames();
    EXPECT_EQ(m_Listener->Purchases.back(), SS::kPURCHASE_FAILURE::DuplicateTransaction);
    SS::Settings settings = SS::GetSettings();
    settings.Outcomes.clear();
    SS::SetSettings(settings);
    m_Listener->Answer = SS::kPROCESSING_RESULT::Complete;
    m_Listener->Controller->InitiatePurchase("pass");
    Frames();
    const std::string owned = m_Listener->Processed.back();
    EXPECT_FALSE(SS::IsPending("pass"));
    EXPECT_EQ(m_Listener->Controller->WithID("pass")->TransactionId, owned) << "a non-consumable stays owned";
    settings.Outcomes["pass"] = SS::kOUTCOME::AlreadyOwned;
    SS::SetSettings(settings);
    m_Listener->Controller->InitiatePurchase("pass");
    Frames();
    EXPECT_EQ(m_Listener->Processed.back(), owned);
    EXPECT_EQ(SS::Recorded().Purchases.size(), 5u);
}

TEST_F(StoreServiceTest, ASellerGoneReceivesNothing) {
    Start({{"gem.60", "gem.60", SS::kPRODUCT_TYPE::Consumable}});
    SS::Controller* controller = m_Listener->Controller;
    ASSERT_NE(controller, nullptr);
    controller->InitiatePurchase("gem.60");
    std::weak_ptr<Recorder> gone = m_Listener;
    m_Listener.reset();
    Frames();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(SS::IsPending("gem.60")) << "kept for the next start";
}

} // namespace
