/*
 * Runs purchases from the client's managers to a real game server in the same process and back. On
 * the store road the store's answer goes to IAPManager, its receipt to the network manager, and
 * the server's grant leads to the confirmation; on the coin road a popup leads to a request that
 * spends publisher coins. The tests disturb single steps with server faults or store outcomes and
 * compare the client's view with the server's record. Managers, store, publisher and bridge are
 * shared static state, so the fixtures reset or dispose of them between tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/app/IAPManager.h"
#include "client/app/PlatformManager.h"
#include "client/app/QuorlManager.h"
#include "client/app/SampleBoot.h"
#include "client/app/TitleUI.h"
#include "client/runner/GameWiring.h"
#include "client/app/VantrelManager.h"
#include "client/app/VantrelPurchase.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/app/ShopBuyConfirmPopup_Vantrel.h"
#include "client/features/shop/ShopBuySuccessPopup.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/services/net/NetFixture.h"
#include "client/services/net/PublisherFixture.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/BuildPaths.h"
#include "platform/analytics/QuorlBridge.h"
#include "platform/store/StoreService.h"
#include "engine/core/Log.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"

namespace {

using CF = CloudFunctionsAPI;
using SS = platform::StoreService;

constexpr const char* kGEM_60 = "vt.brackwen.gem.60";
// The tid of the gem item, whose count on the server shows whether something was granted.
constexpr int kGEM = 1002001;

// Purchases against the local server over loopback, signed in with the sample
// publisher account (500 coins), the sample shop tables loaded.
class PurchaseRoadTest : public NetTest {
protected:
    // The order matters. The server must be started before its origin can replace the base
    // addresses, the publisher must be signed in before the game connects as a Vantrel login, and
    // m_UserId exists only after that connect.
    void SetUp() override {
        NetTest::SetUp();
        SS::Reset();
        platform::QuorlBridge::Reset();
        std::vector<engine::PackSourceAsset> assets;
        testpacks::AddToastTemplates(assets);
        AddPackTemplate<ShopBuySuccessPopup>(assets);
        AddPackTemplate<ShopBuyConfirmPopup_Vantrel>(assets);
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", assets);
        const std::string tables = "content/sample/packs/scripts/Scripts/Table/";
        LoadBundles({{"Scripts/Table/Shop", testpacks::ReadSource(tables + "Shop.json")},
                     {"Scripts/Table/ShopProductList", testpacks::ReadSource(tables + "ShopProductList.json")},
                     {kITEM, testpacks::ReadSource(tables + "Item.json")}});

        // Static, so one transport is created for the whole run of tests and handed to the network
        // manager again by each SetUp.
        static std::shared_ptr<platform::HttpTransport> curl = platform::CreateCurlTransport({"", true});
        NetworkManager::SetTransport(curl);
        m_Server = std::make_unique<server::GameServer>();
        ASSERT_TRUE(m_Server->Start(testsupport::WallServerOptions())) << m_Server->LastError();
        // Game and login requests go to the same local server, so one request log sees both.
        for (auto kind : {CF::ServerType::Game, CF::ServerType::Login})
            ASSERT_TRUE(CF::OverrideBaseURL(Constants::kBUILD_TYPE, kind, m_Server->Origin()));
        UseSamplePublisherAccount();
        ASSERT_EQ(PublisherSignIn(platform::VantrelSDK::Settings(platform::VantrelSDK::GetSettings())), VantrelManager::kRESULT_TYPE::Success);
        // The sample resources are in place only while the analytics manager initialises;
        // afterwards the fixture's own root comes back for the bundles installed above.
        UseResources(BRACKWEN_SAMPLE_RESOURCES_DIR);
        QuorlManager::Instance()->Initialization();
        UseResources(Root());
        ASSERT_TRUE(SignIn());
        m_UserId = DataManager::Instance()->UserData()->userInfo->userId;
    }
    // The store stand-in as the sample server's receipt check expects it: the
    // server's receipt key and the one product these tests buy.
    static void ApplySampleStoreSettings() {
        // The key is read from the server's own file, so the receipts signed by the store and the
        // server's check use the same one. The assertion below ends only this function, which is
        // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        std::ifstream in(server::SampleContentFolder() + "/server/store.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        ASSERT_TRUE(SS::ApplySettings(platform::JSONNode::Parse(R"({"Key": ")" + platform::JSONNode::Parse(text.str())["receiptKey"].Value() +
                                                                 R"(", "Products": [{"Id": "vt.brackwen.gem.60", "Price": "$0.99", "Currency": "USD", "LocalizedPrice": 0.99}]})"),
                                      &error))
            << error;
    }
    void TearDown() override {
        IAPManager::Instance()->DisposeObject();
        IAPManager::OnPurchaseReady.Clear();
        // SetUp creates m_Server before its first assertion, so there is a server object to stop
        // even when SetUp ended early.
        m_Server->Stop();
        SS::Reset();
        platform::VantrelSDK::Reset();
        platform::QuorlBridge::Reset();
        NetTest::TearDown();
    }

    // Registers a template that only adds the component T, and places an asset naming it at the
    // path where T's prefab is looked up. Opening the popup by type then works without its real
    // prefab. The name has a prefix of its own to keep it apart from other templates.
    template <typename T>
    static void AddPackTemplate(std::vector<engine::PackSourceAsset>& assets) {
        const std::string name = std::string("PurchaseRoadTest/") + T::ClassName();
        engine::Resources::RegisterTemplate(name, [](engine::SceneObject& root) { root.AddComponent<T>(); });
        assets.push_back(testpacks::Asset(PrefabPaths::GetPath<T>() + ".prefab", engine::kASSET_KIND::Template,
                                          R"({"template": ")" + name + R"("})"));
    }
    // Steps frames until the condition holds, or gives false after the time limit. The condition
    // is tested first, so one that already holds runs no frame. The short sleep leaves time for
    // the server, which answers over a real connection and not by frames.
    static bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Both parts are needed: a request may be on its way with an empty queue, or one may still
    // wait in the queue.
    static bool Idle() { return !Net().IsRequesting() && Net().QueuedCount() == 0; }
    // Frames enough for every stand-in answer, then the queue drained.
    static void Settle() {
        // Idle alone would be true at once if the store had not answered yet and no request
        // existed. The twelve frames let the request come into being, and the last three let the
        // effects of its answer run.
        for (int i = 0; i < 12; ++i) Frame();
        EXPECT_TRUE(RunUntil(Idle));
        for (int i = 0; i < 3; ++i) Frame();
    }
    // Connects with a fresh ticket and starts the game from within the connect's answer. A connect
    // error also sets done, so a failure ends the wait early with ok still false instead of using
    // up the time limit.
    bool SignIn() {
        PlatformManager::Instance()->SetTicketId(m_Server->IssueTicket());
        int done = 0;
        bool ok = false;
        Net().ReqConnect(kLOGIN_TYPE::Vantrel, [&](const platform::JSONNode&, bool connectError) {
            if (connectError) return void(done = 1);
            Net().ReqStartGameInit([&](const platform::JSONNode&, bool isError) {
                ok = !isError;
                done = 1;
            });
        });
        return RunUntil([&] { return done == 1 && Idle(); }) && ok;
    }
    // Reads the server's record, not the client's copy. An item the player does not have counts as
    // 0, so "before + 60" also works for a player without gems.
    int64_t ServerHeld(int64_t tid) const {
        for (const platform::JSONNode& item : m_Server->PlayerState(m_UserId)["itemList"].Children())
            if (item["tid"].AsLong() == tid) return item["count"].AsLong();
        return 0;
    }
    // Counts requests that reached the server, refused ones included; it says nothing about
    // grants.
    size_t Purchases() const { return m_Server->RequestLog("shop/purchase").size(); }
    // Closes the error popup of a refused request without its action.
    static void CloseErrorPopup() {
        if (!Popup().IsOpen()) return;
        // With the callback left in place, confirming could run the popup's action. The
        // lost-answer tests use exactly that to send the request again.
        Popup().m_OnConfirmCallback = nullptr;
        Popup().OnTouchConfirm();
        FinishHideClip();
    }

    std::unique_ptr<server::GameServer> m_Server;
    std::string m_UserId;
};

// The store edition's road: the stand-in store, the manager in store mode, the
// network manager sending each validated purchase.
class StoreRoadTest : public PurchaseRoadTest {
protected:
    void SetUp() override {
        PurchaseRoadTest::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(ApplySampleStoreSettings());
        IAPManager* store = IAPManager::Instance();
        store->SetStorePlatform(kSTORE_PLATFORM::Google);
        // All four handlers are added before InitProductIds, so no answer to the initialisation
        // can come before there is someone to note it.
        IAPManager::OnPurchaseReady.Add(this, [this](bool error, SS::kINITIALIZATION_FAILURE) { m_Ready.push_back(!error); });
        // Notes the store's state and the token at the moment of sending, before the receipt goes
        // on. The confirm action is moved to the network manager, which has to call it for the
        // purchase to leave the pending state.
        IAPManager::OnPurchaseComplete.Add(this, [this](const std::string& pid, int count, const Receipt& receipt, IAPManager::ConfirmAction confirm) {
            m_SentWhilePending.push_back(SS::IsPending(pid));
            m_SentTokens.push_back(receipt.ToJSONNode()["purchaseToken"].Value());
            Net().OnPurchase(pid, count, receipt, std::move(confirm));
        });
        IAPManager::OnPurchaseFailure.Add(this, [this](SS::kPURCHASE_FAILURE reason) { m_Failures.push_back(reason); });
        IAPManager::OnRevenue.Add(this, [this](const IAPManager::Product& product, bool) {
            m_Revenue.push_back(product.Definition.Id);
            // Keeps how many purchase requests the server had seen when revenue was reported. A 1
            // here proves that the request came first.
            m_PurchasesAtRevenue.push_back(Purchases());
        });
        store->InitProductIds(TableManager::Instance()->GetShopIAPDatas());
        ASSERT_TRUE(RunUntil([this] { return !m_Ready.empty(); }));
        ASSERT_EQ(m_Ready, std::vector<bool>{true});
    }
    // Changes only the outcome in a copy of the settings, so the key and the products from SetUp
    // stay. It returns after Settle, when the server's answer has been handled too.
    void Buy(SS::kOUTCOME outcome) {
        SS::Settings settings = SS::GetSettings();
        settings.Outcome = outcome;
        SS::SetSettings(settings);
        ASSERT_TRUE(IAPManager::Instance()->Purchase(kGEM_60));
        Settle();
    }

    std::vector<bool> m_Ready;
    std::vector<bool> m_SentWhilePending;
    std::vector<std::string> m_SentTokens;
    std::vector<SS::kPURCHASE_FAILURE> m_Failures;
    std::vector<std::string> m_Revenue;
    std::vector<size_t> m_PurchasesAtRevenue;
};

// What the title's start does in a store edition: its own readiness answer and
// the network manager's purchase handler on the store's events, then the products.
class TitleStoreRoadTest : public PurchaseRoadTest {};

TEST_F(TitleStoreRoadTest, TheTitlesStorePreparationLetsAPurchaseRunToTheServersGrant) {
    ASSERT_NO_FATAL_FAILURE(ApplySampleStoreSettings());
    IAPManager* store = IAPManager::Instance();
    store->SetStorePlatform(kSTORE_PLATFORM::Google);
    // Shared, because the refresh handler is stored beyond this scope and may be called when a
    // local counter would be gone.
    auto refreshes = std::make_shared<int>(0);
    TitleUI::SetShopPriceRefresh([refreshes] { ++*refreshes; });
    TitleUI::PrepareStore();
    TitleUI::PrepareStore();  // a second start replaces the handlers
    EXPECT_EQ(IAPManager::OnPurchaseComplete.Count(), 1u);
    ASSERT_TRUE(RunUntil([store] { return store->IsInitialized(); }));
    // The result is not used; the expectation below reports a refresh that never came. One second
    // is enough, since the store is already initialised.
    RunUntil([refreshes] { return *refreshes > 0; }, 1);
    EXPECT_GE(*refreshes, 1) << "the shop is told the prices are in";

    const int64_t before = ServerHeld(kGEM);
    ASSERT_TRUE(store->Purchase(kGEM_60));
    Settle();
    ASSERT_EQ(Purchases(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(m_Server->RequestLog("shop/purchase")[0].Body)["receipt"]["platform"].Value(), "Google");
    EXPECT_EQ(ServerHeld(kGEM), before + 60);
    EXPECT_EQ(store->GetPurchasedCount(kGEM_60), 1) << "confirmed once granted";
    EXPECT_FALSE(SS::IsPending(kGEM_60));
    // Restore the wiring's own refresh for the tests after this one.
    WireGame();
}

TEST_F(StoreRoadTest, APaidPurchaseIsConfirmedOnlyAfterTheServerGrantedIt) {
    const int64_t before = ServerHeld(kGEM);
    // The capture has to begin before the purchase, or lines written on the way would escape the
    // search below.
    engine::LogCapture log;
    Buy(SS::kOUTCOME::Success);
    ASSERT_EQ(Purchases(), 1u);
    // The server's log keeps only a digest of the token the client sent.
    ASSERT_EQ(m_SentTokens.size(), 1u);
    const std::string token = m_SentTokens[0];
    ASSERT_FALSE(token.empty());
    const platform::JSONNode body = platform::JSONNode::Parse(m_Server->RequestLog("shop/purchase")[0].Body);
    EXPECT_EQ(body.ToString().find(token), std::string::npos);
    EXPECT_TRUE(log.Contains("store purchase of vt.brackwen.gem.60: granted by the server; confirmed"));
    for (const engine::LogEntry& line : log.Entries()) {
        // Searches for the first 16 characters instead of the whole token, so that a shortened
        // token in the log is found as well.
        EXPECT_EQ(line.Message.find(token.substr(0, 16)), std::string::npos) << line.Message;
        EXPECT_EQ(line.Message.find(SS::GetSettings().Key), std::string::npos) << line.Message;
    }
    EXPECT_EQ(body["index"].AsInt(), 1003);
    EXPECT_EQ(body["receipt"]["platform"].Value(), "Google");
    EXPECT_EQ(body["receipt"]["productId"].Value(), kGEM_60);
    EXPECT_EQ(m_SentWhilePending, std::vector<bool>{true}) << "sent while the store still holds it";
    EXPECT_EQ(m_Revenue, std::vector<std::string>{kGEM_60});
    EXPECT_EQ(m_PurchasesAtRevenue, std::vector<size_t>{1u}) << "confirmed after the server's answer";
    EXPECT_FALSE(SS::IsPending(kGEM_60));
    EXPECT_EQ(IAPManager::Instance()->GetPurchasedCount(kGEM_60), 1);
    EXPECT_EQ(ServerHeld(kGEM), before + 60);
    // The line above reads the server and this one the client's own data; both must have risen by
    // the same 60.
    EXPECT_EQ(UserDataQuery::GetUserItemQty(kGEM), before + 60) << "the answer was merged";
    EXPECT_EQ(IAPManager::Instance()->GetProductPriceString(kGEM_60), "$0.99");
    EXPECT_EQ(IAPManager::Instance()->GetProductPriceString("vt.brackwen.growth.1"), "") << "not sold by the store";
}

TEST_F(StoreRoadTest, AServerRefusalLeavesThePurchasePendingAndUnconfirmed) {
    const int64_t before = ServerHeld(kGEM);
    // The fault stays until ClearFaults, so the first purchase is refused while the second, after
    // the clearing, meets a normal server.
    m_Server->SetErrorCode("shop/purchase", 10051);
    Buy(SS::kOUTCOME::Success);
    CloseErrorPopup();
    EXPECT_EQ(Purchases(), 1u);
    EXPECT_TRUE(m_Revenue.empty());
    EXPECT_TRUE(SS::IsPending(kGEM_60));
    EXPECT_EQ(IAPManager::Instance()->GetPurchasedCount(), 0);
    EXPECT_EQ(UserDataQuery::GetUserItemQty(kGEM), before);
    EXPECT_TRUE(SS::Recorded().Confirmed.empty());

    // Bought again, the held purchase goes to the server again and is not paid twice.
    m_Server->ClearFaults();
    ASSERT_TRUE(IAPManager::Instance()->Purchase(kGEM_60));
    Settle();
    EXPECT_EQ(SS::Recorded().Purchases.size(), 1u) << "the player was not asked to pay again";
    // One revenue report for two calls of Purchase: the refused attempt reported none, and the
    // held purchase was confirmed by the second.
    EXPECT_EQ(m_Revenue.size(), 1u);
    EXPECT_FALSE(SS::IsPending(kGEM_60));
    EXPECT_EQ(ServerHeld(kGEM), before + 60);
}

TEST_F(StoreRoadTest, CancelledFailedAndDeclinedPaymentsSendNothingAndGrantNothing) {
    struct Case {
        SS::kOUTCOME Outcome;
        SS::kPURCHASE_FAILURE Reason;
    };
    const int64_t before = ServerHeld(kGEM);
    for (const Case c : {Case{SS::kOUTCOME::Cancel, SS::kPURCHASE_FAILURE::UserCancelled},
                         Case{SS::kOUTCOME::Failure, SS::kPURCHASE_FAILURE::PaymentDeclined},
                         Case{SS::kOUTCOME::PendingFails, SS::kPURCHASE_FAILURE::PaymentDeclined}}) {
        SCOPED_TRACE(static_cast<int>(c.Outcome));
        // Only the failures are cleared for each case. The request log and the revenue list run on
        // through the loop, since they must stay empty in all three.
        m_Failures.clear();
        Buy(c.Outcome);
        EXPECT_EQ(m_Failures, std::vector<SS::kPURCHASE_FAILURE>{c.Reason});
        EXPECT_EQ(Purchases(), 0u);
        EXPECT_TRUE(m_Revenue.empty());
        EXPECT_EQ(IAPManager::Instance()->GetPurchasedCount(), 0);
    }
    EXPECT_EQ(ServerHeld(kGEM), before);
}

TEST_F(StoreRoadTest, ADeferredPaymentIsSentOnlyOnceItIsPaid) {
    SS::Settings settings = SS::GetSettings();
    settings.Outcome = SS::kOUTCOME::Pending;
    // Twenty frames of deferral against the 15 run below leave the payment open at the first
    // check. The twelve frames at the start of Settle carry it past the twentieth.
    settings.PendingFrames = 20;
    SS::SetSettings(settings);
    ASSERT_TRUE(IAPManager::Instance()->Purchase(kGEM_60));
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(Purchases(), 0u) << "nothing while the payment is deferred";
    EXPECT_TRUE(SS::IsPending(kGEM_60));
    Settle();
    EXPECT_TRUE(RunUntil([this] { return !m_Revenue.empty(); }));
    EXPECT_EQ(Purchases(), 1u);
    EXPECT_FALSE(SS::IsPending(kGEM_60));
}

TEST_F(StoreRoadTest, AnAnswerLostOnTheWayIsConfirmedByTheRepeatWithOneGrant) {
    const int64_t before = ServerHeld(kGEM);
    // The server handles the request in full and only its answer is cut short, so server and
    // client disagree about the purchase until it is repeated.
    m_Server->SetCutBody("shop/purchase");
    Buy(SS::kOUTCOME::Success);
    EXPECT_EQ(ServerHeld(kGEM), before + 60) << "the server granted it";
    EXPECT_TRUE(m_Revenue.empty()) << "the client never saw the answer";
    EXPECT_TRUE(SS::IsPending(kGEM_60));
    ASSERT_TRUE(Popup().IsOpen()) << "the retry offer";
    m_Server->ClearFaults();
    // Here the popup's action is wanted: confirming sends the same purchase again, which makes two
    // requests with a single grant of 60.
    Popup().OnTouchConfirm();
    FinishHideClip();
    Settle();
    EXPECT_EQ(Purchases(), 2u);
    EXPECT_EQ(ServerHeld(kGEM), before + 60) << "the repeat granted nothing";
    EXPECT_EQ(m_Revenue, std::vector<std::string>{kGEM_60});
    EXPECT_FALSE(SS::IsPending(kGEM_60));
}

TEST_F(StoreRoadTest, AReceiptSignedWithAnotherKeyIsRefusedByTheServer) {
    const int64_t before = ServerHeld(kGEM);
    // The store and the client's check agree on a key the server does not hold.
    SS::Settings settings = SS::GetSettings();
    // Changed after SetUp, so the server keeps its own key. The receipt passes on the client's
    // side, as the one request below shows, and it is the server that turns it down.
    settings.Key = "a-key-the-server-never-saw";
    SS::SetSettings(settings);
    m_Server->ClearRequestLog();
    Buy(SS::kOUTCOME::Success);
    CloseErrorPopup();
    EXPECT_EQ(Purchases(), 1u);
    EXPECT_TRUE(m_Revenue.empty());
    EXPECT_TRUE(SS::IsPending(kGEM_60));
    EXPECT_EQ(ServerHeld(kGEM), before);
}

// The publisher-coin road as the shop's purchase popups run it.
class CoinRoadTest : public PurchaseRoadTest {
protected:
    // Shop row 1005 costs 300 coins and grants 330 gems, the figures behind the balances below. It
    // needs the shop tables loaded by SetUp.
    static const ShopData& Gems300() { return *TableManager::Instance()->GetShopData(1005); }
    // The bridge also records other events, such as logins, so the calls are filtered by name.
    static int Charges() {
        int n = 0;
        for (const auto& call : platform::QuorlBridge::Recorded()) n += call.Method == "Charge";
        return n;
    }
    // Null as long as no confirmation is shown, so it also serves as the test for whether the
    // popup is open.
    static ShopBuyConfirmPopup_Vantrel* Confirm() { return UIInstanceManager::Instance()->GetObject<ShopBuyConfirmPopup_Vantrel>(); }
    // Starts the road and, once the confirmation shows, confirms.
    bool StartAndConfirm(int count = 1) {
        bool ended = false;
        if (!VantrelPurchase::Start(Gems300(), count, [&ended] { ended = true; })) return false;
        // The wait also ends when the network falls idle, so a road that stops without a popup
        // fails quickly; the second look at Confirm() tells the two endings apart.
        if (!RunUntil([] { return Confirm() != nullptr || Idle(); }) || !Confirm()) return false;
        Confirm()->OnTouchConfirm();
        Settle();
        // True says only that the road came to its end and called back. A purchase whose answer
        // was lost ends this way as well.
        return ended;
    }
};

TEST_F(CoinRoadTest, AGrantedPurchaseLowersTheBalanceByPriceTimesCountAndReportsOneCharge) {
    const int64_t before = ServerHeld(kGEM);
    engine::LogCapture log;
    ASSERT_TRUE(StartAndConfirm());
    EXPECT_TRUE(log.Contains("coin purchase of shop 1005 x1: granted"));
    EXPECT_EQ(m_Server->RequestLog("shop/getVcoinInfo").size(), 1u);
    ASSERT_EQ(Purchases(), 1u);
    const platform::JSONNode receipt = platform::JSONNode::Parse(m_Server->RequestLog("shop/purchase")[0].Body)["receipt"];
    EXPECT_EQ(receipt["platform"].Value(), "Vantrel");
    EXPECT_TRUE(receipt["productId"].IsNull());
    EXPECT_FALSE(receipt["purchaseToken"].Value().empty());
    // The client's cached balance and the server's ledger are kept apart and must agree: 500 - 300
    // = 200 on both.
    EXPECT_EQ(VantrelManager::Instance()->VcoinQty(), 500 - 300);
    EXPECT_EQ(m_Server->GetPublisherAccount("vt-user-0001")->Coins, 200);
    ASSERT_EQ(Charges(), 1);
    // The server's log keeps only a digest of the token, the order id.
    const std::string orderId = platform::QuorlBridge::Recorded().back().Arguments[0];
    // The bridge got the plain token as order id while the server's log holds its masked form, so
    // the id is masked the same way before comparing.
    EXPECT_EQ(server::LoggedRequest::Masked(orderId), receipt["purchaseToken"].Value()) << "the order id";
    for (const engine::LogEntry& line : log.Entries()) {
        EXPECT_EQ(line.Message.find(orderId), std::string::npos) << line.Message;
        EXPECT_EQ(line.Message.find("vt-token-user-0001"), std::string::npos) << line.Message;
    }
    EXPECT_EQ(ServerHeld(kGEM), before + 330);
    EXPECT_EQ(Confirm(), nullptr);
}

TEST_F(CoinRoadTest, ARefusedPurchaseNeitherSpendsNorCharges) {
    struct Case {
        const char* Name;
        std::function<void(server::GameServer&)> Fault;
    };
    const Case cases[] = {
        {"a server error", [](server::GameServer& s) { s.SetErrorCode("shop/purchase", 10002); }},
        // The cached balance still says 500: only the server's ledger counts.
        {"the ledger too low", [](server::GameServer& s) { s.SetPublisherCoins("vt-user-0001", 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Server->ClearRequestLog();
        bool ended = false;
        ASSERT_TRUE(VantrelPurchase::Start(Gems300(), 1, [&ended] { ended = true; }));
        ASSERT_TRUE(RunUntil([] { return Confirm() != nullptr; }));
        ASSERT_TRUE(Confirm()->HasPlatformItemQty());
        // The fault comes after the popup has fetched the balance and found it sufficient. Set
        // earlier, a ledger of 100 could stop the purchase before the server is asked, and the
        // refusal would not be tested.
        c.Fault(*m_Server);
        Confirm()->OnTouchConfirm();
        Settle();
        CloseErrorPopup();
        EXPECT_TRUE(ended);
        EXPECT_EQ(Purchases(), 1u);
        EXPECT_EQ(Charges(), 0);
        m_Server->ClearFaults();
        // Puts the ledger back to 500 so that the next case again starts with enough coins for the
        // popup.
        m_Server->SetPublisherCoins("vt-user-0001", 500);
    }
}

TEST_F(CoinRoadTest, ATokenSentAgainAfterALostAnswerGrantsOnce) {
    const int64_t before = ServerHeld(kGEM);
    m_Server->SetCutBody("shop/purchase");
    ASSERT_TRUE(StartAndConfirm());
    EXPECT_EQ(Charges(), 0) << "no answer, no charge";
    ASSERT_TRUE(Popup().IsOpen());
    m_Server->ClearFaults();
    Popup().OnTouchConfirm();
    FinishHideClip();
    Settle();
    const auto sent = m_Server->RequestLog("shop/purchase");
    ASSERT_EQ(sent.size(), 2u);
    // The repeat must carry the very same receipt. A new token would look like a second purchase,
    // and the 330 gems could be granted and the 300 coins taken twice.
    EXPECT_EQ(platform::JSONNode::Parse(sent[0].Body)["receipt"].ToString(), platform::JSONNode::Parse(sent[1].Body)["receipt"].ToString());
    EXPECT_EQ(ServerHeld(kGEM), before + 330) << "granted once";
    EXPECT_EQ(m_Server->GetPublisherAccount("vt-user-0001")->Coins, 200) << "paid once";
    // The charge is reported with the answered repeat only, so the two requests still make one.
    EXPECT_EQ(Charges(), 1);
    EXPECT_EQ(VantrelManager::Instance()->VcoinQty(), 200);
}

TEST_F(CoinRoadTest, AGuestOrATokenlessPlayerSendsNoPurchase) {
    // No publisher token: the purchase fails before any request.
    std::vector<NetworkManager::kPURCHASE_RESPONSE> outcomes;
    Net().OnPurchaseResult.Add(this, [&outcomes](NetworkManager::kPURCHASE_RESPONSE r) { outcomes.push_back(r); });
    // Disposing of the manager drops the token. Purchase is then called directly, past the checks
    // and the popup that Start puts before it.
    VantrelManager::Instance()->DisposeObject();
    VantrelPurchase::Purchase(Gems300(), 1);
    Settle();
    // The handler refers to the local outcomes, so it has to be removed before the test ends.
    Net().OnPurchaseResult.Remove(this);
    EXPECT_EQ(outcomes, std::vector<NetworkManager::kPURCHASE_RESPONSE>{NetworkManager::kPURCHASE_RESPONSE::Failed});
    EXPECT_EQ(Purchases(), 0u);
    EXPECT_EQ(Charges(), 0);

    // A guest publisher account is offered the account link instead.
    ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-guest-0001", "vt-token-guest-0001")), VantrelManager::kRESULT_TYPE::Success);
    m_Server->ClearRequestLog();
    EXPECT_FALSE(VantrelPurchase::Start(Gems300(), 1, nullptr));
    Settle();
    EXPECT_NE(UIInstanceManager::Instance()->GetObject<CommonPopup>(), nullptr);
    // The guest is turned away before the balance is even asked for, and the popup found above is
    // the common one, not the purchase confirmation.
    EXPECT_TRUE(m_Server->RequestLog("shop/getVcoinInfo").empty());
    EXPECT_EQ(Purchases(), 0u);
    EXPECT_EQ(Confirm(), nullptr);
}

} // namespace
