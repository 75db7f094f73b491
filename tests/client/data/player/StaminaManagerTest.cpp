#include <gtest/gtest.h>

#include "client/data/player/StaminaManager.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/foundation/core/ServerClock.h"
#include "engine/core/Log.h"
#include "client/data/tables/StaminaTables.h"

namespace {

constexpr int kSTAMINA = 1011001;
constexpr int64_t kNOW = 1767225600000; // 2026-01-01 00:00 UTC
constexpr int64_t kPERIOD = 6 * 60000;

// Stamina refills one point every 6 minutes up to 120.
class StaminaManagerTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        LoadBundles({{kCONFIG, R"([{"ConfigKey": "MaxStamina", "ConfigValue": [{"Value": 1011001}, {"Value": 999}, {"Value": 120}]}])"},
                     {kCHARGING_PERIOD, R"([{"Index": 1, "ItemID": 1011001, "PeriodType": 2, "PeriodValue": 6, "ChargeAmount": 2}])"},
                     {kSTAMINA_CHARGE, R"([{"Index": 1, "Group": 1, "Count": 1}, {"Index": 2, "Group": 1, "Count": 5},
                                           {"Index": 3, "Group": 1, "Count": 3}, {"Index": 4, "Group": 1, "Count": 5},
                                           {"Index": 5, "Group": 2, "Count": 1, "ReturnItemID": 1012001}])"}});
        DataManager::Instance()->SetServerDT(kNOW);
    }

    StaminaManager& Manager() {
        StaminaManager* manager = StaminaManager::Instance();
        Frame(0.0f); // Start
        return *manager;
    }
    // Fixed steps of 20 ms.
    static void Steps(int count) { engine::Engine::StepFrames(count, 0.02f); }
    int AutoCharges() const {
        int count = 0;
        for (const platform::HttpRequest& request : Pending()) count += Path(request) == "/api/v1/item/autoChargeState";
        return count;
    }
    // The server applied one refill: the quantity and the refill time move on.
    static std::string Refilled(int count, int64_t updateDate) {
        return R"({"itemList": [{"tid": 1011001, "count": )" + std::to_string(count) +
               R"(}], "userState": {"staminaUpdateDate": )" + std::to_string(updateDate) + "}}";
    }
};

TEST_F(StaminaManagerTest, ReadsItsSettingsWhenItStarts) {
    StaminaManager& manager = Manager();
    EXPECT_EQ(manager.StaminaItemId(), kSTAMINA);
    EXPECT_EQ(manager.MaxStamina(), 120);
    EXPECT_EQ(manager.ChargeTime(), kPERIOD);
}

TEST_F(StaminaManagerTest, AtTheCapNothingIsSentAndTheGapKeepsItsValue) {
    SetItem(kSTAMINA, 119);
    SetStaminaUpdateDate(kNOW - 60000);
    StaminaManager& manager = Manager();
    int raised = 0;
    manager.OnUpdateGapTime.Add([&](int64_t) { ++raised; });
    Steps(1);
    const int64_t gap = manager.ChargeGap();
    EXPECT_GT(gap, 0);
    EXPECT_LE(gap, kPERIOD - 60000);
    EXPECT_GT(raised, 0);

    SetItem(kSTAMINA, 120);
    SetStaminaUpdateDate(kNOW - 10 * kPERIOD);
    raised = 0;
    Steps(50);
    EXPECT_EQ(AutoCharges(), 0);
    EXPECT_EQ(manager.ChargeGap(), gap);
    EXPECT_EQ(raised, 0);
}

TEST_F(StaminaManagerTest, OneRefillRequestIsInFlightAtATime) {
    SetItem(kSTAMINA, 10);
    SetStaminaUpdateDate(kNOW - kPERIOD);
    StaminaManager& manager = Manager();
    Steps(100);
    EXPECT_EQ(manager.ChargeGap(), 0);
    ASSERT_EQ(AutoCharges(), 1);
    EXPECT_FALSE(Network().NetworkProgress()->IsShown()) << "sent without the wait overlay";
    EXPECT_EQ(*Pending().front().Content, "{}");
    EXPECT_TRUE(manager.IsProgressingRequest());

    // The refill moves the clock on: the countdown restarts and nothing is sent.
    Answer(Refilled(11, ServerClock::GetUniversalTime()));
    EXPECT_FALSE(manager.IsProgressingRequest());
    Steps(100);
    EXPECT_EQ(AutoCharges(), 0);
    EXPECT_GT(manager.ChargeGap(), 0);
}

// A stage entry spends from a stock full for hours: its answer's refill time is the
// entry's, so the countdown runs a whole period and nothing is asked at once.
TEST_F(StaminaManagerTest, SpendingFromAFullStockCountsAWholePeriodFromTheAnswer) {
    SetItem(kSTAMINA, 120);
    SetStaminaUpdateDate(kNOW - 50 * kPERIOD);
    StaminaManager& manager = Manager();
    Steps(10);
    EXPECT_EQ(AutoCharges(), 0);
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(Refilled(114, ServerClock::GetUniversalTime())));
    Steps(1);
    EXPECT_EQ(AutoCharges(), 0) << "no refill is due";
    EXPECT_GT(manager.ChargeGap(), kPERIOD - 1000);
    EXPECT_LE(manager.ChargeGap(), kPERIOD);
}

TEST_F(StaminaManagerTest, AnAnswerThatChangesNothingWaitsAPeriodBeforeAskingAgain) {
    SetItem(kSTAMINA, 10);
    SetStaminaUpdateDate(kNOW - kPERIOD);
    StaminaManager& manager = Manager();
    Steps(1);
    ASSERT_EQ(AutoCharges(), 1);
    // Neither an unchanged answer nor an error is asked again at the step rate.
    Answer(Refilled(10, kNOW - kPERIOD));
    Steps(500);
    EXPECT_EQ(AutoCharges(), 0);
    EXPECT_EQ(manager.ChargeGap(), 0);
    // A changed state is asked at once.
    SetItem(kSTAMINA, 9);
    Steps(1);
    ASSERT_EQ(AutoCharges(), 1);
    Answer("", true);
    EXPECT_FALSE(manager.IsProgressingRequest());
    Steps(500);
    EXPECT_EQ(AutoCharges(), 0);
    // After a whole period the request goes out again.
    Steps(static_cast<int>(kPERIOD / 20));
    EXPECT_EQ(AutoCharges(), 1);
}

// A refill request that ends without an answer (no connection, time-out) frees the manager too.
TEST_F(StaminaManagerTest, ARequestThatFailsOrTimesOutEndsTheWait) {
    SetItem(kSTAMINA, 10);
    SetStaminaUpdateDate(kNOW - kPERIOD);
    StaminaManager& manager = Manager();
    engine::Log::SetEchoToStderr(false);
    for (platform::kHTTP_OUTCOME outcome : {platform::kHTTP_OUTCOME::TimedOut, platform::kHTTP_OUTCOME::TransportFailed}) {
        SetItem(kSTAMINA, UserDataQuery::GetUserItemQty(kSTAMINA) - 1); // a changed state is asked at once
        Steps(1);
        ASSERT_EQ(AutoCharges(), 1) << platform::HttpOutcomeName(outcome);
        ASSERT_TRUE(manager.IsProgressingRequest());
        ASSERT_TRUE(m_Network.Transport().ReleaseFirst(platform::ScriptedAnswer::Failure(outcome, "no answer")));
        m_Network.Settle();
        EXPECT_FALSE(manager.IsProgressingRequest()) << platform::HttpOutcomeName(outcome);
    }
    engine::Log::SetEchoToStderr(true);
}

// The request client lets go of some requests without calling back: one made
// while requests are blocked, and one still queued when the queue is cancelled.
TEST_F(StaminaManagerTest, ARequestDroppedOrCancelledEndsTheWait) {
    SetItem(kSTAMINA, 10);
    SetStaminaUpdateDate(kNOW - kPERIOD);
    StaminaManager& manager = Manager();

    Network().BlockRequest();
    Steps(1);
    EXPECT_EQ(AutoCharges(), 0);
    EXPECT_FALSE(manager.IsProgressingRequest()) << "dropped while blocked";
    Network().UnblockRequest();
    Steps(10);
    EXPECT_EQ(AutoCharges(), 0) << "an unchanged state is not asked again at the step rate";

    // Queued behind another request, then cancelled with the queue.
    bool sessionEnded = false;
    Network().ReqSession([&](const platform::JSONNode&, bool) { sessionEnded = true; });
    SetItem(kSTAMINA, 9);
    Steps(1);
    ASSERT_TRUE(manager.IsProgressingRequest());
    ASSERT_EQ(Network().QueuedCount(), 1u);
    Network().CancelRequest();
    m_Network.Settle();
    EXPECT_TRUE(sessionEnded);
    EXPECT_FALSE(manager.IsProgressingRequest()) << "emptied from the queue";

    // In flight when cancelled: its callback hears the error.
    SetItem(kSTAMINA, 8);
    Steps(1);
    ASSERT_EQ(AutoCharges(), 1);
    ASSERT_TRUE(manager.IsProgressingRequest());
    Network().CancelRequest();
    m_Network.Settle();
    EXPECT_FALSE(manager.IsProgressingRequest()) << "cancelled in flight";

    // A later request is not ended by an earlier one's end.
    SetItem(kSTAMINA, 7);
    Steps(1);
    manager.ReqAutoCharge();
    ASSERT_EQ(AutoCharges(), 1);
    ASSERT_EQ(Network().QueuedCount(), 1u);
    ASSERT_TRUE(m_Network.Transport().ReleaseFirst(platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope("{}"))));
    m_Network.Settle();
    ASSERT_EQ(AutoCharges(), 1) << "the second request is sent";
    EXPECT_TRUE(manager.IsProgressingRequest());
    m_Network.Answer("{}");
    EXPECT_FALSE(manager.IsProgressingRequest());
}

// The client reads a time-out of 0 as none: the row's 0 must not let a refill wait for good.
TEST_F(StaminaManagerTest, ATimeOutOfZeroInTheTableStillTimesTheRequestOut) {
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "MaxStamina", "ConfigValue": [{"Value": 1011001}, {"Value": 999}, {"Value": 120}]},
                               {"ConfigKey": "Loading_Timeout", "ConfigValue": [{"Value": 0}, {"Value": 1205}]}])"},
                 {kCHARGING_PERIOD, R"([{"Index": 1, "ItemID": 1011001, "PeriodType": 2, "PeriodValue": 6, "ChargeAmount": 2}])"}});
    ASSERT_TRUE(Network().LoadingTimeout().has_value());
    SetItem(kSTAMINA, 10);
    SetStaminaUpdateDate(kNOW - kPERIOD);
    StaminaManager& manager = Manager();
    Steps(1);
    ASSERT_EQ(AutoCharges(), 1);
    const std::vector<platform::HttpSendOptions> options = m_Network.Transport().HeldOptions();
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options.front().TimeoutSeconds, NetworkManager::kTIMEOUT_LOCAL);
    ASSERT_TRUE(m_Network.Transport().ReleaseFirst(platform::ScriptedAnswer::Failure(platform::kHTTP_OUTCOME::TimedOut, "late")));
    m_Network.Settle();
    EXPECT_FALSE(manager.IsProgressingRequest());
}

TEST_F(StaminaManagerTest, WithoutARefillPeriodNothingIsAsked) {
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "MaxStamina", "ConfigValue": [{"Value": 1011001}, {"Value": 999}, {"Value": 120}]}])"}});
    SetItem(kSTAMINA, 10);
    engine::LogCapture log;
    StaminaManager& manager = Manager();
    Steps(100);
    EXPECT_EQ(AutoCharges(), 0);
    EXPECT_EQ(manager.ChargeTime(), 0);
    EXPECT_EQ(log.CountContaining("no refill period"), 1);
}

TEST_F(StaminaManagerTest, TimeUntilFull) {
    SetItem(kSTAMINA, 113);
    SetStaminaUpdateDate(kNOW);
    StaminaManager& manager = Manager();
    // 7 missing at 2 a period: 4 periods of 6 minutes, 1,440,000 ms.
    EXPECT_EQ(manager.GetMaxChargeTimeSecond(), 1440);
    SetStaminaUpdateDate(kNOW - 40000);
    EXPECT_EQ(manager.GetMaxChargeTimeSecond(), 1400);
    SetItem(kSTAMINA, 120);
    EXPECT_EQ(manager.GetMaxChargeTimeSecond(), 0);
    DataManager::Instance()->ResetUserData();
    EXPECT_EQ(manager.GetMaxChargeTimeSecond(), 0);
    Steps(10);
    EXPECT_EQ(AutoCharges(), 0);
}

TEST_F(StaminaManagerTest, ChargePriceRows) {
    using kGROUP = StaminaChargeData::kGROUP;
    ASSERT_NE(Tables().GetStaminaChargeData(kGROUP::Stamina, 9), nullptr);
    EXPECT_EQ(Tables().GetStaminaChargeData(kGROUP::Stamina, 9)->Index, 2);
    EXPECT_EQ(Tables().GetStaminaChargeData(kGROUP::Stamina, 3)->Index, 3);
    EXPECT_EQ(Tables().GetStaminaChargeData(kGROUP::Stamina, 2), nullptr);
    EXPECT_EQ(Tables().GetStaminaChargeData(kGROUP::AIChattingTicket, 1), nullptr);
    EXPECT_EQ(Tables().GetStaminaChargeMaxCount(kGROUP::Stamina), 5);
    EXPECT_EQ(Tables().GetStaminaChargeMaxCount(kGROUP::AIChattingTicket), 0);
    EXPECT_EQ(Tables().GetStaminaChargeData(1012001, 1)->Index, 5);
}

} // namespace
