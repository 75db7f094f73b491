#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/app/AdjustManager.h"
#include "client/app/AdjustSetting.h"
#include "client/data/tables/TableFixture.h"
#include "platform/attribution/AttributionSDK.h"

namespace {

using SDK = platform::AttributionSDK;
using NAME = AdjustManager::kEVENT_NAME;

constexpr const char* kSHOP = "Scripts/Table/Shop";
constexpr const char* kITEM = "Scripts/Table/Item";

// The manager started from a settings resource whose tokens read as the event
// names in lower case; what the SDK stand-in recorded, read back as names.
class AdjustManagerTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        SDK::Reset();
        // Drops settings loaded by an earlier test, so that Initialization() reads the resource
        // written next.
        AdjustSetting::Unload();
        WriteResource("AdjustSetting.json", R"({"m_AppToken": "app123", "m_IsSandboxMode": true, "m_LogLevel": "Warn",
            "m_RevenueToken": "rev001", "m_EventTokens": {"FIRST_START": "first_start", "GAME_START": "game_start",
            "LEVEL_7": "level_7", "LEVEL_20": "level_20", "LEVEL_30": "level_30", "LEVEL_36": "level_36", "LEVEL_45": "level_45",
            "BUY_GACHA_1": "buy_gacha_1", "BUY_GACHA_2": "buy_gacha_2", "BUY_SHOP_2103": "buy_shop_2103", "BUY_SHOP_1100": "buy_shop_1100"}})");
        // Just enough rows for the purchase cases: one shop row priced in cash and one in coins,
        // two kinds of gacha ticket and an item that is no ticket.
        LoadBundles({{kSHOP, R"([{"Index": 2103, "BuyType": {"Vantrel": 1}}, {"Index": 1100, "BuyType": {"Vantrel": 4}}])"},
                     {kITEM, R"([{"Index": 1006001, "ItemType": 1006}, {"Index": 1004001, "ItemType": 1004}, {"Index": 1002001, "ItemType": 1002}])"}});
        // Comes last, because the manager starts the SDK from the settings written above.
        Manager().Initialization();
    }
    void TearDown() override {
        Manager().DisposeObject();
        std::filesystem::remove(Root() / "AdjustSetting.json");
        AdjustSetting::Unload();
        SDK::Reset();
        TablesTest::TearDown();
    }
    static AdjustManager& Manager() { return *AdjustManager::Instance(); }
    // Steps long frames until the queue is empty: one event a frame.
    static std::vector<std::string> Drain() {
        // A frame of 0.2 s is longer than the 0.166 s interval, so each one can release an event.
        // The bound of 100 ends the loop if the queue never empties.
        for (int i = 0; i < 100 && Manager().QueuedCount() > 0; ++i) Frame(0.2f);
        std::vector<std::string> tokens;
        for (const SDK::Tracked& tracked : SDK::Recorded()) tokens.push_back(tracked.Sent.Token);
        SDK::Reset();
        // Reset() clears the start along with the records, so the SDK is started again for the
        // events that follow.
        SDK::Start({});
        return tokens;
    }
    static ViewRewardItem Reward(int tid) {
        ViewRewardItem reward;
        reward.rewardType = kREWARD_TYPE::Item;
        reward.tid = tid;
        reward.count = 1;
        return reward;
    }
};

TEST_F(AdjustManagerTest, TheSdkStartsWithTheSettingsAndALevelGainSendsEveryMilestonePassed) {
    ASSERT_TRUE(SDK::StartedWith().has_value());
    EXPECT_EQ(SDK::StartedWith()->AppToken, "app123");
    EXPECT_EQ(SDK::StartedWith()->Environment, SDK::kENVIRONMENT::Sandbox);
    EXPECT_EQ(SDK::StartedWith()->LogLevel, SDK::kLOG_LEVEL::Warn);
    struct Case {
        int Before, After;
        std::vector<std::string> Sent;
    };
    // A milestone is sent when it lies above the old level and not above the new one: 5 to 20
    // sends 7 and 20, while 30 to 36 sends 36 but not 30 again. An unchanged level sends nothing.
    const Case cases[] = {
        {5, 20, {"level_7", "level_20"}}, {5, 21, {"level_7", "level_20"}}, {6, 7, {"level_7"}},   {7, 8, {}},
        {44, 46, {"level_45"}},           {30, 36, {"level_36"}},           {20, 20, {}},          {46, 60, {}},
        {1, 45, {"level_7", "level_20", "level_30", "level_36", "level_45"}},
    };
    for (const Case& c : cases) {
        Manager().UserLevelEvent(c.Before, c.After);
        EXPECT_EQ(Drain(), c.Sent) << c.Before << " to " << c.After;
    }
}

TEST_F(AdjustManagerTest, ShopAndGachaTicketPurchasesSendTheirNamedEventsOnly) {
    struct Case {
        const char* Name;
        int Index;
        std::vector<int> Rewards;
        std::vector<std::string> Sent;
    };
    // The ticket event needs a purchase for cash whose only reward is one ticket; a second reward
    // of any kind or a price in coins leaves just the shop event. Index 2106 has no token in the
    // settings and sends nothing.
    const Case cases[] = {
        {"one standard ticket for in-game cash", 2103, {1006001}, {"buy_shop_2103", "buy_gacha_1"}},
        {"one esper ticket", 2103, {1004001}, {"buy_shop_2103", "buy_gacha_2"}},
        {"a ticket and something else", 2103, {1006001, 1002001}, {"buy_shop_2103"}},
        {"two tickets", 2103, {1006001, 1004001}, {"buy_shop_2103"}},
        {"no ticket", 2103, {1002001}, {"buy_shop_2103"}},
        {"no rewards", 2103, {}, {"buy_shop_2103"}},
        {"a ticket paid in coins", 1100, {1006001}, {"buy_shop_1100"}},
        {"a row without an event name", 2106, {1006001}, {}},
    };
    for (const Case& c : cases) {
        std::vector<ViewRewardItem> rewards;
        for (int tid : c.Rewards) rewards.push_back(Reward(tid));
        // The shop event is queued first, which fixes the order expected in Sent.
        Manager().ShopPurchaseEvent(c.Index);
        Manager().GachaTicketPurchaseEvent(c.Index, rewards);
        EXPECT_EQ(Drain(), c.Sent) << c.Name;
    }
}

TEST_F(AdjustManagerTest, QueuedEventsLeaveOneAFrameAtLeastAnIntervalApart) {
    // Each event carries its own number, so the records can prove that the queue keeps its order.
    for (int i = 0; i < 20; ++i) Manager().Event(NAME::GAME_START, {{"n", std::to_string(i)}});
    Frame();
    EXPECT_TRUE(SDK::Recorded().empty()) << "a frame is shorter than the interval";
    // Twenty events at ten frames each need about 200 frames; 400 leaves room without looping for
    // ever.
    for (int i = 0; i < 400 && Manager().QueuedCount() > 0; ++i) Frame();
    ASSERT_EQ(SDK::Recorded().size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(SDK::Recorded()[i].Sent.CallbackParameters, (std::vector<std::pair<std::string, std::string>>{{"n", std::to_string(i)}}));
        // Ten frames of 1/60 s make the 0.166 s interval.
        if (i > 0) {
            // Nine frames make 0.15 s, short of the interval; the tenth brings it to about 0.167
            // s.
            EXPECT_GE(SDK::Recorded()[i].Frame - SDK::Recorded()[i - 1].Frame, 10) << i;
        }
    }
    // Long frames still let one event out a frame.
    for (int i = 0; i < 3; ++i) Manager().Event(NAME::GAME_START);
    const size_t sent = SDK::Recorded().size();
    // One second spans six intervals, yet a single event may leave.
    Frame(1.0f);
    EXPECT_EQ(SDK::Recorded().size(), sent + 1);
    Frame(1.0f);
    Frame(1.0f);
    EXPECT_EQ(SDK::Recorded().size(), sent + 3);
    EXPECT_NE(SDK::Recorded()[sent].Frame, SDK::Recorded()[sent + 1].Frame);
    // An immediate event skips the queue.
    Manager().Event(NAME::FIRST_START, {}, true);
    // No frame has been stepped since the call, so the event cannot have come through the queue.
    EXPECT_EQ(SDK::Recorded().back().Sent.Token, "first_start");
}

TEST_F(AdjustManagerTest, AConfirmedStorePurchaseSendsItsRevenueUntilTheManagerIsDisposed) {
    IAPManager::Product product;
    product.Definition.Id = "gem.60";
    product.Metadata = {"$0.99", "USD", 0.99};
    product.TransactionId = "GPA.7";
    IAPManager::OnRevenue.Invoke(product, false);
    ASSERT_EQ(Drain(), std::vector<std::string>{"rev001"});
    IAPManager::OnRevenue.Invoke(product, true);
    // Invoked with true, the event is recorded at once, without a frame.
    ASSERT_EQ(SDK::Recorded().size(), 1u);
    const SDK::Event& sent = SDK::Recorded()[0].Sent;
    EXPECT_EQ(sent.Revenue, 0.99);
    EXPECT_EQ(sent.Currency, "USD");
    EXPECT_EQ(sent.TransactionId, "GPA.7");
    // The transaction id is sent a second time as the deduplication id, so that a repeated report
    // of one purchase can be recognised.
    EXPECT_EQ(sent.DeduplicationId, "GPA.7");
    // Disposing must end the subscription to OnRevenue: the next purchase leaves the count at 1.
    // TearDown() disposes again, so a second call has to be harmless.
    Manager().DisposeObject();
    IAPManager::OnRevenue.Invoke(product, true);
    EXPECT_EQ(SDK::Recorded().size(), 1u);
}

TEST_F(AdjustManagerTest, WithoutItsSettingsTheSdkStaysUnstartedAndEventsDrop) {
    Manager().DisposeObject();
    SDK::Reset();
    std::filesystem::remove(Root() / "AdjustSetting.json");
    // With the file gone, the loaded settings must go too, or Initialization() would still find
    // the old tokens.
    AdjustSetting::Unload();
    Manager().Initialization();
    EXPECT_FALSE(SDK::IsStarted());
    Manager().Event(NAME::GAME_START);
    Manager().ShopPurchaseEvent(2103);
    EXPECT_EQ(Manager().QueuedCount(), 0u) << "no token, nothing queued";
    // Four seconds of frames, in which anything queued after all would have been sent.
    for (int i = 0; i < 20; ++i) Frame(0.2f);
    EXPECT_TRUE(SDK::Recorded().empty());
}

} // namespace
