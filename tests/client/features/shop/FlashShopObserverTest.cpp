/*
 * Runs flash sales from table rows to popups: the loaded rows, the user's guides and the purchase
 * records decide which sales the observer asks the server to open, and an answer that carries a
 * running window opens one. The observer collects the answers of a round and then either shows one
 * sale popup or calls the caller back. The button and the popups read the same purchase records,
 * so tests write tables and records first and create or initialize the object under test
 * afterwards. Requests stay pending until a test answers them, which lets it look at the state in
 * between.
 */
#include <functional>

#include "client/data/tables/FlashShopObserver.h"
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/shop/FlashSalePopup.h"
#include "client/features/shop/FlashShopButton.h"
#include "client/features/shop/ShopFixture.h"
#include "client/ui/common/CommonPopup.h"
#include "client/foundation/ui/PrefabCreator.h"

namespace {

constexpr const char* kFLASH_SALE_TABLE = "Scripts/Table/ShopFlashSale";
constexpr const char* kOPEN_SALE = "/api/v1/shop/openFlashSale";
// The tid of the one guide SetUp gives the user. A sale row with this number as OpenConditionValue
// meets its condition, and the contents tables use the same number for a guide reward.
constexpr int kOWNED_GUIDE = 20101;

// Sales open on owning a guide; each sells its own product 40 + sale index.
class FlashShopObserverTest : public ShopTest {
protected:
    // Starts with one owned guide and a null purchase list, so a test that records nothing also
    // covers a user without any list. The observer is shared between tests, hence the WakeUp
    // before anything asks it.
    void SetUp() override {
        ShopTest::SetUp();
        RegisterFlashSaleTemplates();
        User().purchaseList.reset();
        User().guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
        auto guide = std::make_shared<UserGuideData>();
        guide->guideId = "g1";
        guide->tid = kOWNED_GUIDE;
        (*User().guideList)["g1"] = guide;
        FlashShopObserver::Instance()->WakeUp();
    }
    // The disposal event and the observer are static and outlive the test. The handler captures
    // this, so it has to be removed before the fixture goes, or a later closing would call into a
    // destroyed object. Remove also runs for tests that added no handler. Waking and initializing
    // the observer keeps its sleep and watch state out of the next test.
    void TearDown() override {
        BaseFlashSalePopup::OnDispose().Remove(this);
        FlashShopObserver::Instance()->WakeUp();
        FlashShopObserver::Instance()->Initialize();
        ShopTest::TearDown();
    }
    // The life argument becomes FlashSaleCheckType: 0 is a temporary sale that runs once, 1 a
    // repeat sale that may be opened again after it ended. Sale(2, 1, 1, kOWNED_GUIDE) is thus a
    // repeat sale with sort 1 that sells product 42.
    static std::string Sale(int index, int life, int sort, int guide) {
        return R"({"Index": )" + std::to_string(index) + R"(, "FlashSaleCheckType": )" + std::to_string(life) +
               R"(, "FlashSaleSort": )" + std::to_string(sort) + R"(, "FlashSalePrefab": "FlashSalePopup", "FlashSaleType": 12, "OpenConditionValue": )" +
               std::to_string(guide) + R"(, "LimitProduct": )" + std::to_string(40 + index) + "}";
    }
    // The fields argument replaces the default limit instead of adding to it, so a caller that
    // passes other fields has to repeat BuyLimitType if it needs one, as the platform case does.
    static std::string Product(int index, const std::string& fields = R"("BuyLimitType": 1)") {
        return Row(index, R"("ShopType": 7, "IsProductOnFlag": false, )" + fields);
    }
    // Takes rows already joined with commas and adds the array brackets itself. Products 41 and 42
    // each hold an item row and then a guide row, so a popup that lists only one kind can be told
    // from one that lists the other. Other products loaded through here have no contents.
    void Load(const std::string& products, const std::string& sales) {
        LoadBundles({{kSHOP, "[" + products + "]"}, {kFLASH_SALE_TABLE, "[" + sales + "]"},
                     {kSHOP_PRODUCT, R"([{"Index": 1, "ProductListGroup": 41, "RewardType": 3, "RewardTypeParam": 1001001, "RewardTypeQty": 500},
                                         {"Index": 2, "ProductListGroup": 41, "RewardType": 2, "RewardTypeParam": 20101, "RewardTypeQty": 1},
                                         {"Index": 3, "ProductListGroup": 42, "RewardType": 3, "RewardTypeParam": 1001001, "RewardTypeQty": 900},
                                         {"Index": 4, "ProductListGroup": 42, "RewardType": 2, "RewardTypeParam": 20101, "RewardTypeQty": 1}])"},
                     {kITEM, R"([{"Index": 1001001, "Index_Name": 60001}])"}});
    }
    // A sale of `prefab` with its message, open for a day.
    static std::string Shown(int index, const std::string& prefab, int sort, int text) {
        // The row holds no period, so a test that needs a running window adds it with Record.
        // FlashSaleCheckType is left out because the tests using this row create the popup from it
        // directly and do not go through the observer.
        return R"({"Index": )" + std::to_string(index) + R"(, "FlashSaleSort": )" + std::to_string(sort) + R"(, "FlashSalePrefab": ")" + prefab +
               R"(", "OpenText_DESC": )" + std::to_string(text) + R"(, "FlashSaleType": 12, "OpenConditionValue": 20101, "LimitProduct": )" +
               std::to_string(40 + index) + "}";
    }
    // Stays 0 unless the test calls CountDisposals, since no handler is registered before that.
    int m_Disposed = 0;
    // Removing first keeps a repeated call from counting each closing twice. The handler is
    // registered under this, the same key TearDown removes.
    void CountDisposals() {
        BaseFlashSalePopup::OnDispose().Remove(this);
        BaseFlashSalePopup::OnDispose().Add(this, [this] { ++m_Disposed; });
    }
    // Gives a product a window as millisecond offsets from the server's time. Record(41, -1000,
    // kDAY) is running, while Record(41, -2 * kDAY, -kDAY) ended a day ago. Bought comes first
    // because it makes the entry that is filled in here, and its count of 0 keeps the purchase
    // limit out of play.
    static void Record(int shopId, int64_t fromNow, int64_t toNow) {
        Bought(shopId, 0);
        auto& record = (*User().purchaseList)[shopId];
        record->type = ShopData::kSHOP_TYPE::Flash;
        const int64_t now = ServerClock::GetUniversalTime();
        record->updateDate = now + fromNow;
        record->endDate = now + toNow;
    }
    // The server's answer to an opening: the sale's product now has a running window.
    static std::string Opened(int shopId) {
        // The start lies one second back, so the window has already begun when the client compares
        // it with its clock. Both counts are 0, so the answer opens the sale without marking the
        // product as bought.
        const int64_t now = ServerClock::GetUniversalTime();
        return R"({"purchaseList": [{"shopId": )" + std::to_string(shopId) + R"(, "type": 7, "buyCount": 0, "limitBuyCount": 0, "updateDate": )" +
               std::to_string(now - 1000) + R"(, "endDate": )" + std::to_string(now + kDAY) + "}]}";
    }
    // Reads the pending requests, not what the observer has queued. With two sales asked for, it
    // gives {1} until the first answer and {2} after it, while RequestCount already says 2.
    std::vector<int> AskedSales() const {
        std::vector<int> out;
        for (const auto& request : Pending())
            if (Path(request) == kOPEN_SALE) out.push_back(static_cast<int>(Body(request)["index"].AsLong()));
        return out;
    }
    // Finds only the FlashSalePopup presentation. It gives null while a sale shows through another
    // class, so tests with other prefabs call Get with that type.
    static BaseFlashSalePopup* SalePopup() { return Get<FlashSalePopup>(); }
};

// The first case meets the conditions; the others take something away or show that a change does
// not matter. A sale that is not asked for must still let the caller go on, so both outcomes are
// checked through the request and the callback.
TEST_F(FlashShopObserverTest, ASaleIsAskedForOnlyWhenEveryTriggerHolds) {
    struct Case {
        const char* Name;
        std::string Products;
        std::string Sales;
        // Runs after the tables are loaded and before Initialize, so the records are in place when
        // the observer first looks at them.
        std::function<void()> Given;
        bool Asked;
    };
    // The cases with an ended window belong together. The repeat sale is asked for again and the
    // temporary one with the same record is not. The bought up case is a repeat sale with that
    // same ended window, so only its limitBuyCount of 1 can hold it back. In the case without a
    // product row, sale 1 sells product 41 but the shop table has only 49.
    const Case cases[] = {
        {"the guide owned", Product(41), Sale(1, 0, 1, kOWNED_GUIDE), [] {}, true},
        {"the guide not owned", Product(41), Sale(1, 0, 1, 20999), [] {}, false},
        {"no product row", Product(49), Sale(1, 0, 1, kOWNED_GUIDE), [] {}, false},
        {"bought up", Product(41), Sale(1, 1, 1, kOWNED_GUIDE), [] { Record(41, -2 * kDAY, -kDAY); (*User().purchaseList)[41]->limitBuyCount = 1; }, false},
        {"unlimited", Product(41, R"("BuyLimitType": 0)"), Sale(1, 0, 1, kOWNED_GUIDE), [] {}, true},
        {"not on this platform", Product(41, R"("IsPlatformType": {"Vantrel": 0}, "BuyLimitType": 1)"), Sale(1, 0, 1, kOWNED_GUIDE), [] {}, false},
        {"running now", Product(41), Sale(1, 1, 1, kOWNED_GUIDE), [] { Record(41, -1000, kDAY); }, false},
        {"a repeat sale that ended", Product(41), Sale(1, 1, 1, kOWNED_GUIDE), [] { Record(41, -2 * kDAY, -kDAY); }, true},
        {"a temporary sale that ran once", Product(41), Sale(1, 0, 1, kOWNED_GUIDE), [] { Record(41, -2 * kDAY, -kDAY); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one user, so the record of the case before has to go or it would decide
        // this one.
        User().purchaseList.reset();
        Load(c.Products, c.Sales);
        c.Given();
        FlashShopObserver* observer = FlashShopObserver::Instance();
        observer->Initialize();
        int continued = 0;
        observer->CheckFlashSale([&continued] { ++continued; });
        // A sale that is asked for holds the callback back until its answer. The loop after these
        // checks fails whatever is pending, so no request reaches the next case.
        EXPECT_EQ(AskedSales(), c.Asked ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(continued, c.Asked ? 0 : 1) << "nothing asked goes straight on";
        while (!Pending().empty()) Answer("{}", true);
    }
}

// Sale 1 has sort 2 and sale 2 has sort 1, so index order and sort order disagree and the popup
// shown proves which one counts. Sale 1 is temporary and sale 2 repeats, which separates them
// again in the watch list at the end.
TEST_F(FlashShopObserverTest, TwoOpenedSalesShowOnePopupEscapeABuyPopupAndRefreshTheShop) {
    Load(Product(41) + "," + Product(42) + "," + Row(1, ""), Sale(1, 0, 2, kOWNED_GUIDE) + "," + Sale(2, 1, 1, kOWNED_GUIDE));
    FlashShopObserver* observer = FlashShopObserver::Instance();
    observer->Initialize();
    // The shop and a buy popup for the ordinary product 1 are open before the check, because the
    // test is about what an opened sale does to them.
    Shop* shop = OpenShop(1000, std::nullopt, std::nullopt);
    ASSERT_NE(shop, nullptr);
    ShopBuyPopup* buy = OpenBuyPopup(1);
    ASSERT_NE(buy, nullptr);
    int continued = 0;
    observer->CheckFlashSale([&continued] { ++continued; });
    EXPECT_EQ(observer->RequestCount(), 2) << "both asked at once (the request layer sends them in turn)";
    EXPECT_EQ(observer->WatchedSales(), std::vector<int>{}) << "asked sales leave the watch";
    ASSERT_EQ(AskedSales(), std::vector<int>{1});
    Answer(Opened(41));
    EXPECT_EQ(SalePopup(), nullptr) << "nothing shows before the last answer";
    ASSERT_EQ(AskedSales(), std::vector<int>{2});
    Answer(Opened(42));
    Run(0.5f);
    // An opened sale takes the place of going on: the popup shows and the caller's callback stays
    // uncalled.
    EXPECT_EQ(continued, 0);
    ASSERT_NE(SalePopup(), nullptr);
    EXPECT_EQ(SalePopup()->SaleIndex(), 2) << "the lower FlashSaleSort shows";
    EXPECT_EQ(Get<ShopBuyPopup>(), nullptr) << "the buy popup on top was escaped";
    // Two sales opened but the shop hears one Refresh, so the notice belongs to the round and not
    // to each answer.
    const auto& notices = shop->ReceivedNotices();
    EXPECT_EQ(std::count(notices.begin(), notices.end(), Shop::kNOTIFY::Refresh), 1);
    EXPECT_EQ(observer->WatchedSales(), std::vector<int>{2}) << "the repeat sale is watched again";
}

// Two rounds over the same sales. In the first both answers fail, in the second the first one
// opens its sale and the last fails. What follows depends on whether any answer of the round
// opened a sale, not on how the last one went.
TEST_F(FlashShopObserverTest, FailedOpeningsGoOnAndAFailedLastAnswerStillShowsTheOpenedSale) {
    Load(Product(41) + "," + Product(42), Sale(1, 0, 1, kOWNED_GUIDE) + "," + Sale(2, 1, 2, kOWNED_GUIDE));
    FlashShopObserver* observer = FlashShopObserver::Instance();
    observer->Initialize();
    int continued = 0;
    observer->CheckFlashSale([&continued] { ++continued; });
    ASSERT_EQ(observer->RequestCount(), 2);
    // The first failure must not end the round: the second request still goes out and takes the
    // next answer.
    Answer("{}", true);
    Answer("{}", true);
    EXPECT_EQ(continued, 1) << "nothing opened: the caller goes on";
    EXPECT_EQ(SalePopup(), nullptr);
    EXPECT_EQ(observer->WatchedSales(), std::vector<int>{2}) << "a failed temporary sale waits for the next start";

    // Initialize fills the watch again and so brings the temporary sale 1 back. Without it only
    // sale 2 would be asked for in the second round.
    observer->Initialize();
    observer->CheckFlashSale([&continued] { ++continued; });
    ASSERT_EQ(observer->RequestCount(), 2);
    ASSERT_EQ(AskedSales(), std::vector<int>{1});
    Answer(Opened(41));
    Answer("{}", true);
    Run(0.5f);
    // Still 1 from the first round, as the second ends in a popup instead of the callback.
    EXPECT_EQ(continued, 1);
    ASSERT_NE(SalePopup(), nullptr) << "the sale that opened shows, though the last answer failed";
    EXPECT_EQ(SalePopup()->SaleIndex(), 1);
}

// Sleeping blocks the asking but not the caller, who would otherwise wait for a callback that
// never comes. The watch survives the sleep: after WakeUp the same sale is asked for without
// another Initialize.
TEST_F(FlashShopObserverTest, ASleepingObserverAsksNothingButLetsTheCallerGoOn) {
    Load(Product(41), Sale(1, 0, 1, kOWNED_GUIDE));
    FlashShopObserver* observer = FlashShopObserver::Instance();
    observer->Initialize();
    observer->Sleep();
    int continued = 0;
    observer->CheckFlashSale([&continued] { ++continued; });
    EXPECT_TRUE(AskedSales().empty());
    EXPECT_EQ(continued, 1);
    observer->WakeUp();
    observer->CheckFlashSale([&continued] { ++continued; });
    EXPECT_EQ(AskedSales(), std::vector<int>{1});
    Answer("{}", true);
}

// Moves the server clock past the ends of the recorded windows. At the start sales 1 and 2 run,
// after three hours only sale 1 is left, and past its end at five hours none is.
TEST_F(FlashShopObserverTest, TheButtonListsOpenSalesAndDropsThemAsTheyEnd) {
    Load(Product(41) + "," + Product(42) + "," + Product(43),
         Sale(1, 0, 1, kOWNED_GUIDE) + "," + Sale(2, 0, 1, kOWNED_GUIDE) + "," + Sale(3, 0, 1, kOWNED_GUIDE));
    constexpr int64_t kHOUR = 3600 * 1000;
    Record(41, -kHOUR, 5 * kHOUR);
    Record(42, -kHOUR, 2 * kHOUR);  // same sort: the earlier end shows first
    Record(43, -2 * kHOUR, -kHOUR); // ended: never listed
    // The button is put together by hand instead of from its prefab. Timer and count have to be
    // assigned before Initialize, which fills them.
    engine::SceneObject* root = engine::SceneObject::CreateUI("FlashShop");
    auto* button = root->AddComponent<FlashShopButton>();
    button->m_Timer = engine::SceneObject::CreateUI("Timer", root->GetTransform())->AddComponent<engine::Text>();
    engine::SceneObject* countRoot = engine::SceneObject::CreateUI("Count", root->GetTransform());
    // The count's root and its text sit on the same object, so hiding the root hides the number
    // too.
    button->m_CountRoot = countRoot;
    button->m_CountText = countRoot->AddComponent<engine::Text>();
    button->Initialize();

    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(button->OpendFlashSales(), (std::vector<int>{2, 1}));
    // The timer follows the first sale of the list, here sale 2 with product 42. The count shows
    // while more than one sale is open, so it disappears when the list shrinks to one.
    EXPECT_EQ(button->m_Timer->GetText(), (*User().purchaseList)[42]->RestTimeText());
    EXPECT_TRUE(countRoot->ActiveSelf());
    EXPECT_EQ(button->m_CountText->GetText(), TextManager::Instance()->GetBundleTextFormating(333030, {2}));

    // Sale 2 ended after two hours and sale 1 runs for five. Moving the clock alone changes
    // nothing on the button; FixedUpdate drops the ended sale and turns the timer to product 41.
    ServerClock::SetServerDT(3 * kHOUR);
    button->FixedUpdate();
    EXPECT_EQ(button->OpendFlashSales(), std::vector<int>{1}) << "an ended sale leaves the list";
    EXPECT_FALSE(countRoot->ActiveSelf());
    EXPECT_EQ(button->m_Timer->GetText(), (*User().purchaseList)[41]->RestTimeText());
    button->OnTouch();
    ASSERT_NE(SalePopup(), nullptr);
    EXPECT_EQ(SalePopup()->SaleIndex(), 1);

    ServerClock::SetServerDT(6 * kHOUR);
    button->FixedUpdate();
    EXPECT_FALSE(root->ActiveSelf()) << "none left: the button hides";
    // The test created this tree outside the popup manager, so it also takes it down.
    // DisposeObject comes first, while the component still exists.
    button->DisposeObject();
    engine::Object::DestroyImmediate(root);
}

// Both sales run, so both become pages, and they use different prefabs, so turning the page has to
// replace one popup class with another. The disposal count tells that replacement from a real
// closing.
TEST_F(FlashShopObserverTest, PagingReplacesThePopupWithoutADisposalAndClosingRaisesOne) {
    Load(Product(41, R"("BuyLimitType": 1)") + "," + Product(42, R"("BuyLimitType": 1)"),
         Shown(1, "FlashSalePopup", 1, 58201) + "," + Shown(2, "StarterPackagePopup", 2, 58201));
    Record(41, -1000, kDAY);
    Record(42, -1000, kDAY);
    CountDisposals();
    TableManager::Instance()->GetShopFlashSaleData(1)->CreateBuyPopup();
    BaseFlashSalePopup* first = Get<FlashSalePopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->OpenSaleIndexes(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(first->m_PageButtonLeft->ActiveSelf()) << "no page before the first";
    EXPECT_TRUE(first->m_PageButtonRight->ActiveSelf());
    // There is no page before the first, so the touch must be ignored. Comparing the pointer shows
    // that the popup was not rebuilt either.
    first->OnTouchPageButton(-1);
    Run(0.5f);
    ASSERT_EQ(Get<FlashSalePopup>(), first) << "nothing to the left";

    first->OnTouchPageButton(1);
    Run(0.3f);
    EXPECT_EQ(Get<FlashSalePopup>(), nullptr);
    BaseFlashSalePopup* second = Get<StarterPackagePopup>();
    ASSERT_NE(second, nullptr) << "the next page may be another presentation";
    EXPECT_EQ(second->SaleIndex(), 2);
    EXPECT_GT(second->PageAnimationStartTime(), 0) << "the page clip goes on where it was";
    EXPECT_TRUE(second->m_PageButtonLeft->ActiveSelf());
    EXPECT_FALSE(second->m_PageButtonRight->ActiveSelf());
    EXPECT_EQ(m_Disposed, 0) << "a page change is no closing";

    // The second touch arrives while the first is still closing the popup and must not raise a
    // second disposal.
    second->OnTouchClose();
    second->OnTouchClose();
    Run(0.5f);
    EXPECT_EQ(Get<StarterPackagePopup>(), nullptr);
    EXPECT_EQ(m_Disposed, 1);
}

// The popup blocks itself while its purchase is out. A failed answer lifts the block and keeps the
// popup, a granted one closes it and raises one disposal.
TEST_F(FlashShopObserverTest, APopupBuysItsProductAndAFailedPurchaseLeavesItTouchable) {
    Load(Product(41, R"("BuyLimitType": 1)"), Shown(1, "FlashSalePopup", 1, 58201));
    Record(41, -1000, kDAY);
    // Purchases carry the publisher's token, so an account is signed in before the buy touch.
    ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token", "player")), VantrelManager::kRESULT_TYPE::Success);
    CountDisposals();
    TableManager::Instance()->GetShopFlashSaleData(1)->CreateBuyPopup();
    BaseFlashSalePopup* popup = Get<FlashSalePopup>();
    ASSERT_NE(popup, nullptr);
    popup->OnTouchBuy();
    popup->OnTouchBuy();
    ASSERT_EQ(Pending().size(), 1u) << "one purchase at a time";
    // The request names the shop product, 41, and not the sale's own index, 1.
    EXPECT_EQ(Body(Pending()[0])["index"].AsLong(), 41);
    Answer("{}", true);
    EXPECT_FALSE(popup->IsBlockedInteraction());
    EXPECT_EQ(Get<FlashSalePopup>(), popup);

    // Buying again on the same popup proves that the failure left no lock behind.
    popup->OnTouchBuy();
    ASSERT_EQ(Pending().size(), 1u);
    const int64_t now = ServerClock::GetUniversalTime();
    // The answer's window still has a day to run, so the popup closes because of the purchase and
    // not because the sale ended.
    Answer(R"({"purchaseList": [{"shopId": 41, "type": 7, "buyCount": 1, "limitBuyCount": 1, "updateDate": )" + std::to_string(now - 1000) +
           R"(, "endDate": )" + std::to_string(now + kDAY) + R"(}], "viewRewardList": [{"rewardType": 3, "tid": 1001001, "count": 500}]})");
    Run(0.5f);
    EXPECT_EQ(Get<FlashSalePopup>(), nullptr) << "a completed purchase closes it";
    EXPECT_EQ(m_Disposed, 1);
}

// Both products hold an item and a guide, yet each presentation picks its own part: FlashSalePopup
// shows the item at scale 1.2, FlashSaleGachaEsper the guide at scale 1.
TEST_F(FlashShopObserverTest, EachPresentationShowsItsMessageContentsAndLimit) {
    TextManager* texts = TextManager::Instance();
    Load(Product(41, R"("BuyLimitType": 2)") + "," + Product(42, R"("BuyLimitType": 0)"),
         Shown(1, "FlashSalePopup", 1, 58203) + "," + Shown(2, "FlashSaleGachaEsper", 2, 58201));
    struct Case {
        int Sale;
        std::string Message;
        std::vector<int> Icons;  // item ids shown
        float Scale;
        // Whether the limit line is visible. Product 42 has BuyLimitType 0, so its popup hides the
        // line.
        bool Limit;
    };
    // The first message is formatted with the sale's own condition text, so this table can only be
    // built after Load.
    const Case cases[] = {
        {1, texts->GetBundleTextFormating(58203, {TableManager::Instance()->GetShopFlashSaleData(1)->GetConditionText()}), {1001001}, 1.2f, true},
        {2, texts->GetBundleText(58201), {20101}, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sale);
        TableManager::Instance()->GetShopFlashSaleData(c.Sale)->CreateBuyPopup();
        // Both branches of the conditional need a common type. The cast on the first gives it, and
        // the second then converts to the base pointer by itself.
        BaseFlashSalePopup* popup = c.Sale == 1 ? static_cast<BaseFlashSalePopup*>(Get<FlashSalePopup>()) : Get<FlashSaleGachaEsper>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_ProductShowMessage->GetText(), c.Message);
        std::vector<int> icons;
        for (const auto& icon : popup->RewardItems()) {
            icons.push_back(icon->m_ItemID);
            EXPECT_FLOAT_EQ(icon->GetTransform()->LocalScale().x, c.Scale);
        }
        EXPECT_EQ(icons, c.Icons);
        EXPECT_EQ(popup->m_PriceSubmessage->GetSceneObject()->ActiveSelf(), c.Limit);
        if (c.Limit) {
            EXPECT_EQ(popup->m_PriceSubmessage->GetText(), texts->GetBundleTextFormating(333037, {2}));
        }
        // The popup goes before the next case, so the next lookup cannot find this one.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

// The link prompt reuses the message box that is already there. That box was made before the sale
// popup and lies under it, so unless it is raised the guest would never see the prompt.
TEST_F(FlashShopObserverTest, AGuestPayingWithCoinsIsAskedToLinkAboveTheSale) {
    Load(Product(41, R"("BuyLimitType": 1, "BuyType": {"Vantrel": 4}, "BuyCashText": {"Vantrel": 100})"), Shown(1, "FlashSalePopup", 1, 58201));
    Record(41, -1000, kDAY);
    // An account built without the third argument counts as a guest.
    PublisherSignIn(PublisherAccount("vt-guest", "vt-token"));
    CommonPopup::RegisterTemplate();
    PrefabCreator::CreateOrGetSUI<CommonPopup>([](CommonPopup* box) { box->ShowOneButtonPopup("earlier", std::nullopt, nullptr); });
    TableManager::Instance()->GetShopFlashSaleData(1)->CreateBuyPopup();
    BaseFlashSalePopup* popup = Get<FlashSalePopup>();
    CommonPopup* box = Get<CommonPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(box, nullptr);
    // Makes sure the box really starts below the sale. If it were on top already, the last check
    // would prove nothing.
    ASSERT_LT(box->GetTransform()->GetSiblingIndex(), popup->GetTransform()->GetSiblingIndex());
    popup->OnTouchBuy();
    Frame();
    EXPECT_TRUE(Pending().empty()) << "a guest pays nothing";
    EXPECT_EQ(Get<CommonPopup>(), box);
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(358018))) << engine::UIDump::Dump();
    EXPECT_GT(box->GetTransform()->GetSiblingIndex(), popup->GetTransform()->GetSiblingIndex()) << "the prompt is not hidden under the sale";
}

// The packages fill their fixed rows, the guide sale previews the guide it
// sells, and the general popup shows a monthly product's days in place of its
// sale period.
TEST_F(FlashShopObserverTest, PackagesFillTheirRowsTheGuideSaleItsCardAndAMonthlyProductItsDays) {
    TextManager* texts = TextManager::Instance();
    // The shared end of the sale rows. It begins with a comma and leaves the object open, so each
    // row closes its own brace.
    const std::string sale = R"(, "FlashSaleType": 12, "OpenConditionValue": 20101)";
    // Group 41 has five contents, one more than the starter package has rows for. Product 43
    // differs from the others by ShopType 5 and a reward with a period, which makes it the monthly
    // one.
    LoadBundles({{kSHOP, "[" + Product(41) + "," + Product(42) + "," + Row(43, R"("ShopType": 5, "IsProductOnFlag": false, "BuyLimitType": 1)") + "," +
                             Product(44) + "]"},
                 {kFLASH_SALE_TABLE, R"([{"Index": 1, "FlashSaleSort": 1, "FlashSalePrefab": "StarterPackagePopup", "LimitProduct": 41)" + sale +
                                         R"(}, {"Index": 2, "FlashSaleSort": 2, "FlashSalePrefab": "FlashSaleGachaGuide", "FlashSaleImage": "20101", "LimitProduct": 42)" +
                                         sale + R"(}, {"Index": 3, "FlashSaleSort": 3, "FlashSalePrefab": "FlashSalePopup", "LimitProduct": 43)" + sale +
                                         R"(}, {"Index": 4, "FlashSaleSort": 4, "FlashSalePrefab": "FlashSalePopup", "LimitProduct": 44)" + sale + "}]"},
                 {kSHOP_PRODUCT, R"([{"Index": 1, "ProductListGroup": 41, "RewardType": 3, "RewardTypeParam": 1001001, "RewardTypeQty": 500},
                                     {"Index": 2, "ProductListGroup": 41, "RewardType": 2, "RewardTypeParam": 20101, "RewardTypeQty": 1},
                                     {"Index": 3, "ProductListGroup": 41, "RewardType": 3, "RewardTypeParam": 1001001, "RewardTypeQty": 30},
                                     {"Index": 4, "ProductListGroup": 41, "RewardType": 3, "RewardTypeParam": 1001001, "RewardTypeQty": 40},
                                     {"Index": 5, "ProductListGroup": 41, "RewardType": 3, "RewardTypeParam": 1001001, "RewardTypeQty": 50},
                                     {"Index": 6, "ProductListGroup": 42, "RewardType": 2, "RewardTypeParam": 20101, "RewardTypeQty": 1},
                                     {"Index": 7, "ProductListGroup": 43, "RewardType": 5, "RewardTypeParam": 2, "RewardTypeQty": 1,
                                      "IsRewardPeriod": true, "RewardPeriod": {"Basic": 30, "Limited": 60}},
                                     {"Index": 8, "ProductListGroup": 44, "RewardType": 3, "RewardTypeParam": 1001001, "RewardTypeQty": 5}])"},
                 {kITEM, R"([{"Index": 1001001, "Index_Name": 60001}])"}});
    // The sales need running windows because the test reaches sale 2 by paging from sale 1, and
    // the pages are the open sales.
    for (int shop = 41; shop <= 44; ++shop) Record(shop, -1000, kDAY);
    TableManager* tables = TableManager::Instance();

    tables->GetShopFlashSaleData(1)->CreateBuyPopup();
    StarterPackagePopup* starter = Get<StarterPackagePopup>();
    ASSERT_NE(starter, nullptr);
    ASSERT_EQ(starter->m_ProductList.size(), 4u);
    const std::string item = tables->GetItem(1001001)->GetItemName();
    // Contents fill the rows in table order. The second is a guide, hence the empty name, and the
    // fifth, with quantity 50, finds no row.
    const std::vector<std::pair<std::string, int>> rows = {{item, 500}, {"", 1}, {item, 30}, {item, 40}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const BaseFlashSalePopup::Product& row = starter->m_ProductList[i];
        EXPECT_TRUE(row.Root->ActiveSelf()) << "five content rows fill the four product rows";
        EXPECT_EQ(row.Name->GetText(), rows[i].first) << "a row that is no item has no name";
        EXPECT_EQ(row.Qty->GetText(), texts->GetBundleTextFormating(333030, {rows[i].second}));
    }
    // The package writes into its fixed rows and creates no reward cells.
    EXPECT_TRUE(starter->RewardItems().empty());
    starter->OnTouchPageButton(1);
    Run(0.3f);

    FlashSaleGachaGuide* guide = Get<FlashSaleGachaGuide>();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->m_GuideCard->Data(), nullptr);
    EXPECT_EQ(guide->m_GuideCard->Data()->tid, 20101) << "the card shows the guide FlashSaleImage names";
    UIInstanceManager::Instance()->DestroyAll();
    Frame();

    // A monthly product: its reward days, then "not subscribed" or the days left while a check-in is due.
    for (const bool subscribed : {false, true}) {
        SCOPED_TRACE(subscribed);
        User().attendanceList = std::make_shared<UserMap<int, UserAttendanceInfo>>();
        if (subscribed) {
            auto record = std::make_shared<UserAttendanceInfo>();
            // Matches RewardTypeParam 2 of product 43's reward, which ties this attendance record
            // to the product.
            record->groupId = 2;
            // The extra hour keeps the whole days left at 12 while the test runs. The last
            // attendance two days back makes a check-in due.
            record->endDate = ServerClock::GetUniversalTime() + 12 * kDAY + 3600 * 1000;
            record->lastAttendanceDate = ServerClock::GetUniversalTime() - 2 * kDAY;
            (*User().attendanceList)[2] = record;
        }
        tables->GetShopFlashSaleData(3)->CreateBuyPopup();
        FlashSalePopup* monthly = Get<FlashSalePopup>();
        ASSERT_NE(monthly, nullptr);
        EXPECT_FALSE(monthly->m_PurchasePeriod->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(monthly->m_RewardPeriod->GetSceneObject()->ActiveSelf());
        // 30 basic and 60 limited days less one give 89.
        EXPECT_EQ(monthly->m_RewardPeriod->GetText(), texts->GetBundleTextFormating(342004, {89}));
        EXPECT_EQ(monthly->m_RemainDay->GetText(), subscribed ? texts->GetBundleTextFormating(342006, {12}) : texts->GetBundleText(342005));
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
    User().attendanceList.reset();

    // Sale 4 uses the same prefab as the monthly sale, so which of the two period lines shows has
    // to follow from the product and not from the presentation.
    tables->GetShopFlashSaleData(4)->CreateBuyPopup();
    FlashSalePopup* plain = Get<FlashSalePopup>();
    ASSERT_NE(plain, nullptr);
    Frame();
    EXPECT_TRUE(plain->m_PurchasePeriod->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(plain->m_RewardPeriod->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(plain->m_PurchasePeriod->m_BuyEndLabel->GetText(), texts->GetBundleTextFormating(333031, {(*User().purchaseList)[44]->RestTimeText()}))
        << "the sale's time left";
}

} // namespace
