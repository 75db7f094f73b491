/*
 * Takes the buy popup from the touch to its result: the shop row, what the user already holds and
 * the kind of account decide whether the touch is refused, sends a purchase or first asks for the
 * coin balance. While a request or a confirmation is open the popup blocks itself, and an answer
 * or a cancel frees it. A grant with a reward list leads on to the success popup. Tests set
 * holdings and records before opening the popup. The last fixture runs on the base fixture's data
 * instead of the tables loaded here.
 */
#include <functional>

#include "client/features/shop/ShopFixture.h"
#include "client/stage/AutoModeItemExcessPopup.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/app/ShopBuyConfirmPopup_Vantrel.h"
#include "support/MonthlyRebuyCases.h"

namespace {

// The tables in SetUp repeat the gold, crystal and ticket ids as plain numbers, so a change here
// has to be made there too.
constexpr int kGOLD = 1001001;
constexpr int kGEM = 1002001;
constexpr int kCRYSTAL = 1003001;
constexpr int kTICKET = 1006001;

// Contents: 10 gold (product 1), a guide (2), a chipset (3), a ticket (4,
// stacking to 5), the 30/60-day board 2 (5), guides without a count (6).
class ShopBuyPopupTest : public ShopTest {
protected:
    // Products 7 and 11 to 15 share the contents of group 1 and differ only in how they are
    // unlocked, typed or paid. BuyType 1 takes an in-game item, here 10 crystals, 2 goes through
    // the store, 3 uses points and 4 coins. The config rows allow at most 3 guides and 2 chipsets
    // and name the text shown when a purchase would exceed that.
    void SetUp() override {
        ShopTest::SetUp();
        LoadBundles({{kSHOP, "[" + Row(1, R"("BuyLimitType": 1, "BuyLimitResetType": 1)") + "," +
                                 Row(2, R"("InventoryCheckType": 1)") + "," + Row(3, R"("InventoryCheckType": 4)") + "," +
                                 Row(4, R"("InventoryCheckType": 1)") + "," + Row(5, R"("ShopType": 5)") + "," +
                                 Row(6, R"("InventoryCheckType": 0)") + "," +
                                 Row(7, R"("ProductListGroup": 1, "ConditionPrePurchasedProduct": 1, "ConditionPrePurchasedProductCount": 1)") + "," +
                                 Row(11, R"("ProductListGroup": 1, "BuyType": {"Vantrel": 1}, "BuyCostItem": 1003001, "BuyCostItemQty": 10)") + "," +
                                 Row(12, R"("ProductListGroup": 1, "BuyType": {"Vantrel": 2}, "StoreCode": {"Vantrel": "vt.gem"})") + "," +
                                 Row(13, R"("ProductListGroup": 1, "BuyType": {"Vantrel": 3}, "BuyCashText": {"Vantrel": 50})") + "," +
                                 Row(14, R"("ProductListGroup": 1, "BuyType": {"Vantrel": 4}, "BuyCashText": {"Vantrel": 100})") + "," +
                                 Row(15, R"("ProductListGroup": 1, "ShopType": 6)") + "]"},
                     {kSHOP_PRODUCT, R"([{"Index": 1, "ProductListGroup": 1, "RewardType": 3, "RewardTypeParam": 1001001, "RewardTypeQty": 10},
                                         {"Index": 2, "ProductListGroup": 2, "RewardType": 2, "RewardTypeParam": 20101, "RewardTypeQty": 1},
                                         {"Index": 3, "ProductListGroup": 3, "RewardType": 4, "RewardTypeParam": 40101, "RewardTypeQty": 1},
                                         {"Index": 4, "ProductListGroup": 4, "RewardType": 3, "RewardTypeParam": 1006001, "RewardTypeQty": 1},
                                         {"Index": 5, "ProductListGroup": 5, "RewardType": 5, "RewardTypeParam": 2, "RewardTypeQty": 1,
                                          "IsRewardPeriod": true, "RewardPeriod": {"Basic": 30, "Limited": 60}},
                                         {"Index": 6, "ProductListGroup": 6, "RewardType": 2, "RewardTypeParam": 20101, "RewardTypeQty": 5}])"},
                     {kCONFIG, R"([{"Index": 1, "ConfigKey": "Item_MaxStack_Guide", "ConfigValue": [{"Value": 3}], "StringValue": "58001"},
                                   {"Index": 2, "ConfigKey": "Item_MaxStack_Chipset", "ConfigValue": [{"Value": 2}], "StringValue": "58002"},
                                   {"Index": 3, "ConfigKey": "Shop_navigate_02", "ConfigValue": [{"Value": 1110000}, {"Value": 2}, {"Value": 0}]}])"},
                     {kITEM, R"([{"Index": 1001001, "Index_Name": 60001, "MaxStack": 0}, {"Index": 1006001, "Index_Name": 60006, "MaxStack": 5},
                                 {"Index": 1003001, "Index_Name": 60003}])"}});
        SetItem(kGOLD, 0);
        SetItem(kCRYSTAL, 0);
        SetItem(kTICKET, 0);
        User().guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
        User().chipsetList = std::make_shared<UserMap<std::string, UserChipsetData>>();
        // Purchases carry the publisher's token.
        ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token", "player")), VantrelManager::kRESULT_TYPE::Success);
    }
    // Only the number of entries matters, so they hold no data. The keys start at g0 on each call,
    // so two calls on the same list do not add up.
    static void Guides(int n) {
        for (int i = 0; i < n; ++i) (*User().guideList)["g" + std::to_string(i)] = std::make_shared<UserGuideData>();
    }
    // Works like Guides, with its own keys in the chipset list.
    static void Chipsets(int n) {
        for (int i = 0; i < n; ++i) (*User().chipsetList)["c" + std::to_string(i)] = std::make_shared<UserChipsetData>();
    }
    // Group 2 is the board that product 5 names in RewardTypeParam. The extra hour keeps the whole
    // days left at the given number while the test runs.
    static void BoardDaysLeft(int days) {
        User().attendanceList = std::make_shared<UserMap<int, UserAttendanceInfo>>();
        auto record = std::make_shared<UserAttendanceInfo>();
        record->groupId = 2;
        record->endDate = ServerClock::GetUniversalTime() + days * kDAY + 3600 * 1000;
        (*User().attendanceList)[2] = record;
    }
    // Lists the path of every pending request, not only purchases, so the coin balance request
    // shows up here as well.
    std::vector<std::string> PurchasePaths() const {
        std::vector<std::string> paths;
        for (const auto& request : Pending()) paths.push_back(Path(request));
        return paths;
    }
};

// The server refuses the same cases (one file holds them for both sides).
TEST_F(ShopBuyPopupTest, TheMonthlyPackageIsRefusedWhileItsRebuyLimitOfDaysIsLeft) {
    // The day numbers in the shared file have to agree with product 5's RewardPeriod in SetUp, or
    // the cases would be measured against another limit. The asserts stop the test if the two
    // drift apart.
    const testsupport::MonthlyRebuyCases shared = testsupport::ReadMonthlyRebuyCases();
    ASSERT_EQ(shared.Basic, 30) << "product 5's board";
    ASSERT_EQ(shared.Limited, 60);
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(shared.Cases.empty());
    // With 30 and 60 days this is the text for 89, the same line the popup shows as its reward
    // period.
    const std::string refusal = TextManager::Instance()->GetBundleTextFormating(342004, {shared.Basic + shared.Limited - 1});
    for (const testsupport::MonthlyRebuyCase& c : shared.Cases) {
        SCOPED_TRACE(c.Name);
        User().purchaseList.reset();
        User().attendanceList = std::make_shared<UserMap<int, UserAttendanceInfo>>();
        // A case without days leaves the attendance list empty, as for a user without a
        // subscription.
        if (c.Days) {
            auto record = std::make_shared<UserAttendanceInfo>();
            record->groupId = 2;
            record->endDate = c.EndDate(ServerClock::GetUniversalTime());
            (*User().attendanceList)[2] = record;
        }
        Frame();
        ShopBuyPopup* popup = OpenBuyPopup(5);
        ASSERT_NE(popup, nullptr);
        // The refusal's toast repeats the popup's own period line: one more of it is shown.
        const auto shown = [&refusal] {
            const std::string dump = engine::UIDump::Dump();
            size_t count = 0;
            // Each search starts one character after the last hit, so every occurrence is counted.
            for (size_t at = dump.find(refusal); at != std::string::npos; at = dump.find(refusal, at + 1)) ++count;
            return count;
        };
        const size_t before = shown();
        popup->OnTouchBuy();
        Frame();
        // A refusal is both things at once: nothing is sent and the text appears once more.
        // Checking the two together also catches a refusal that stays silent.
        EXPECT_EQ(PurchasePaths().empty(), c.Refused);
        EXPECT_EQ(shown(), before + (c.Refused ? 1 : 0));
        while (!Pending().empty()) Answer("{}", true);
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

// Sent is the exact list of pending paths, so an empty one means that nothing may go out. An empty
// Shown means that no text is checked, not that none appears.
TEST_F(ShopBuyPopupTest, TheBuyTouchRefusesOrSendsByTheRules) {
    TextManager* texts = TextManager::Instance();
    const std::string kPURCHASE = "/api/v1/shop/purchase";
    struct Case {
        std::string Name;
        int Product;
        std::function<void()> Given;
        std::vector<std::string> Sent;  // request paths
        std::string Shown;              // a text the screen then shows
    };
    // The limits count what the purchase would add. With at most 3 guides, owning 2 and buying 1
    // is allowed, while owning 3 would make 4. Chipsets stop at 2, and a sixth ticket passes the
    // stack of 5. Product 6 would bring 3 guides to 8, but its InventoryCheckType of 0 skips the
    // count. Product 11 costs 10 crystals, so 9 are refused and 10 are enough.
    const Case cases[] = {
        {"a free product", 1, [] {}, {kPURCHASE}, ""},
        {"bought up to its limit", 1, [] { Bought(1, 1); }, {}, ""},
        {"its prerequisite not bought", 7, [] {}, {}, ""},
        {"guides at the most", 2, [] { Guides(2); }, {kPURCHASE}, ""},
        {"guides over the most", 2, [] { Guides(3); }, {}, texts->GetBundleText(58001)},
        {"chipsets over the most", 3, [] { Chipsets(2); }, {}, texts->GetBundleText(58002)},
        {"no check type counts nothing", 6, [] { Guides(3); }, {kPURCHASE}, ""},
        {"a stack past its most", 4, [] { SetItem(kTICKET, 5); }, {}, ""},
        {"in-game currency short", 11, [] { SetItem(kCRYSTAL, 9); }, {}, texts->GetBundleTextFormating(348033, {texts->GetBundleText(60003)})},
        {"in-game currency enough", 11, [] { SetItem(kCRYSTAL, 10); }, {kPURCHASE}, ""},
        {"a store product", 12, [] {}, {}, ""},
        {"points are sent as free", 13, [] {}, {kPURCHASE}, ""},
        {"coins from a guest", 14, [] { PublisherSignIn(PublisherAccount("vt-guest", "vt-token")); }, {},
         texts->GetBundleText(358018)},
        {"coins from an account", 14, [] { PublisherSignIn(PublisherAccount("vt-user", "vt-token", "player")); },
         {"/api/v1/shop/getVcoinInfo"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Purchases, guides and chipsets are cleared for each case. Item amounts are not, so a
        // case that depends on one sets it in Given.
        User().purchaseList.reset();
        User().guideList->clear();
        User().chipsetList->clear();
        c.Given();
        Frame();
        ShopBuyPopup* popup = OpenBuyPopup(c.Product);
        ASSERT_NE(popup, nullptr);
        SoundManager::Instance()->StopUI();
        popup->OnTouchBuy();
        Frame();
        EXPECT_EQ(PurchasePaths(), c.Sent);
        if (!c.Shown.empty()) {
            EXPECT_TRUE(Dumped(c.Shown)) << engine::UIDump::Dump();
        }
        // The excess popup is tied to one case by its name, so renaming that case means changing
        // this line too.
        EXPECT_EQ(Get<AutoModeItemExcessPopup>() != nullptr, c.Name == "a stack past its most");
        EXPECT_EQ(popup->IsBlockedInteraction(), !c.Sent.empty()) << "blocked while a request is out";
        // The body is checked only for purchases, as the coin balance request goes to another
        // path.
        if (!c.Sent.empty() && c.Sent[0] == kPURCHASE) {
            const platform::JSONNode body = Body(Pending()[0]);
            EXPECT_EQ(body["index"].AsLong(), c.Product);
            EXPECT_EQ(body["count"].AsLong(), 1);
            EXPECT_EQ(body["receipt"].Text(), "{}");
            EXPECT_FALSE(body["requestId"].Text().empty()) << "a purchase without a receipt is sent once per id";
        }
        while (!Pending().empty()) Answer("{}", true);
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

// Three rounds on one popup: a failure, a grant without rewards and a grant with rewards. Each
// ends the block, but only the last opens the success popup and closes this one. Product 6 does
// not count guides, so holdings cannot stop the repeated buying.
TEST_F(ShopBuyPopupTest, OnePurchaseAtATimeAndAnyAnswerEndsIt) {
    ShopBuyPopup* popup = OpenBuyPopup(6);
    ASSERT_NE(popup, nullptr);
    popup->OnTouchBuy();
    popup->OnTouchBuy();
    ASSERT_EQ(Pending().size(), 1u) << "a second touch while the first is out sends nothing";
    Answer("{}", true);
    EXPECT_FALSE(popup->IsBlockedInteraction()) << "a refused purchase can be tried again";
    EXPECT_EQ(Get<ShopBuyPopup>(), popup) << "and the popup stays";

    popup->OnTouchBuy();
    ASSERT_EQ(Pending().size(), 1u);
    Answer(R"({"purchaseList": [{"shopId": 6, "buyCount": 1, "limitBuyCount": 1}]})");
    EXPECT_FALSE(popup->IsBlockedInteraction()) << "granted without a reward list: the purchase still ended";
    EXPECT_EQ(Get<ShopBuySuccessPopup>(), nullptr);

    popup->OnTouchBuy();
    ASSERT_EQ(Pending().size(), 1u);
    Answer(R"({"purchaseList": [{"shopId": 6, "buyCount": 2, "limitBuyCount": 2}],
               "viewRewardList": [{"rewardType": 2, "tid": 20101, "count": 5}]})");
    ShopBuySuccessPopup* success = Get<ShopBuySuccessPopup>();
    ASSERT_NE(success, nullptr);
    Run(0.5f);
    EXPECT_EQ(Get<ShopBuyPopup>(), nullptr) << "the buy popup closes after the purchase";
    ASSERT_EQ(success->RewardSlots().size(), 1u);
    InventoryItemSlot* cell = success->RewardSlots()[0].Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Text(), "5") << "reward cells show their count";
    // The second escape comes while the popup is already hiding and must not disturb that.
    success->OnEscapeEvent();
    EXPECT_TRUE(success->IsHiding());
    success->OnEscapeEvent();
    Run(0.5f);
    EXPECT_EQ(Get<ShopBuySuccessPopup>(), nullptr);
}

// Opens three products in turn, each for a different part of the fill. The records are written
// before the popup opens, since its texts are filled from them.
TEST_F(ShopBuyPopupTest, TheFillShowsContentsCoverAndTheAttendanceTexts) {
    TextManager* texts = TextManager::Instance();
    BoardDaysLeft(12);
    ShopBuyPopup* popup = OpenBuyPopup(5);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->m_PurchasePeriod->GetSceneObject()->ActiveSelf());
    // The 89 days are 30 basic and 60 limited less one; the 12 below are the whole days left on
    // the board.
    EXPECT_EQ(popup->m_RewardPeriod->GetText(), texts->GetBundleTextFormating(342004, {89}));
    EXPECT_EQ(popup->m_RemainDay->GetText(), texts->GetBundleTextFormating(342006, {12}));
    EXPECT_FALSE(popup->m_WithdrewRoot->ActiveSelf());
    UIInstanceManager::Instance()->DestroyAll();
    Frame();

    User().attendanceList.reset();
    // One purchase reaches product 1's limit, so the popup opens with its inactive pay button.
    Bought(1, 1);
    popup = OpenBuyPopup(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_PayButtonDeactive->ActiveSelf()) << "sold out";
    ASSERT_EQ(popup->ItemBars().size(), 1u);
    // The 10 is the gold quantity from contents group 1.
    EXPECT_EQ(popup->ItemBars()[0]->m_ItemQty->GetText(), texts->GetBundleTextFormating(333033, {10}));
    UIInstanceManager::Instance()->DestroyAll();
    Frame();
    popup = OpenBuyPopup(12);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_WithdrewRoot->ActiveSelf()) << "the terms link of a store product";
}

// Fills the popup directly, without a purchase. An Actor reward is listed only if isFirst is set,
// so the three rewards leave two slots.
TEST_F(ShopBuyPopupTest, ASuccessPopupListsNewEspersOnlyAndAPassNothing) {
    PrefabCreator::CreateBundleSUI<ShopBuySuccessPopup>([](ShopBuySuccessPopup* popup) {
        ViewRewardItem esper;
        esper.rewardType = kREWARD_TYPE::Actor;
        esper.tid = 10101;
        esper.count = 1;
        // Copied from the first esper, so the two differ only in tid and isFirst.
        ViewRewardItem newEsper = esper;
        newEsper.tid = 10102;
        newEsper.isFirst = true;
        ViewRewardItem gems;
        gems.rewardType = kREWARD_TYPE::Item;
        gems.tid = kGEM;
        gems.count = 60;
        popup->UpdateUI(1, {esper, newEsper, gems});
        popup->Show();
    });
    ShopBuySuccessPopup* popup = Get<ShopBuySuccessPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->RewardSlots().size(), 2u);
    // The new esper takes the first slot, so the skipped one leaves no gap.
    EXPECT_EQ(popup->RewardSlots()[0]->ItemData()->INDEX(), 10102);
    EXPECT_EQ(popup->RewardSlots()[1]->Text(), "60");
    EXPECT_TRUE(popup->m_RewardScroll->GetSceneObject()->ActiveSelf());
    // Product 15 is the pass, with ShopType 6. The same popup is filled a second time, so the list
    // that the first fill turned on has to be turned off again.
    popup->UpdateUI(15, std::vector<ViewRewardItem>{});
    EXPECT_FALSE(popup->m_RewardScroll->GetSceneObject()->ActiveSelf()) << "a pass shows no list";
}

// The price is 100 coins. A balance of 90 gives the message for too few, and after a top-up to 150
// the open confirmation changes to the one for enough.
TEST_F(ShopBuyPopupTest, TheCoinConfirmationTellsShortFromEnoughAndFollowsATopUp) {
    TextManager* texts = TextManager::Instance();
    ShopBuyPopup* popup = OpenBuyPopup(14);
    ASSERT_NE(popup, nullptr);
    popup->OnTouchBuy();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/shop/getVcoinInfo");
    // This answer buys nothing. It only brings the balance, which the confirmation then sets
    // against the price.
    Answer(R"({"coinInfo": {"coins": 90}})");
    auto* confirm = Get<ShopBuyConfirmPopup_Vantrel>();
    ASSERT_NE(confirm, nullptr);
    const std::string price = texts->GetBundleTextFormating(119, {100});
    EXPECT_EQ(confirm->m_MessageText->GetText(), texts->GetBundleTextFormating(342008, {90, price}));
    // The balance request has been answered, but the open confirmation still keeps the buy popup
    // blocked.
    EXPECT_TRUE(popup->IsBlockedInteraction());
    // The new balance is stored before the notice, because the confirmation refreshes its message
    // from the stored value.
    VantrelManager::Instance()->ParseToServerVcoinData(J(R"({"coinInfo": {"coins": 150}})"));
    confirm->Notify(ShopBuyConfirmPopup_Vantrel::kNOTIFY::UpdateState);
    EXPECT_EQ(Get<ShopBuyConfirmPopup_Vantrel>(), confirm) << "the same popup";
    EXPECT_EQ(confirm->m_MessageText->GetText(), texts->GetBundleTextFormating(342007, {150, price}));
    confirm->OnTouchCancel();
    Frame();
    EXPECT_FALSE(popup->IsBlockedInteraction()) << "a cancelled confirmation frees the buy button";
    EXPECT_TRUE(Pending().empty());
}

// The refusals in the sample world, where the interface sounds play.
class ShopRefusalSoundTest : public ShopTest {};

// Product 1001 has been bought up to its limit and 1003 is sold through the store. Both refusals
// send nothing, so the sound is what tells the player.
TEST_F(ShopRefusalSoundTest, ASoldOutOrAStoreProductPlaysTheFailSound) {
    Bought(1001, 1);
    for (int product : {1001, 1003}) {
        SCOPED_TRACE(product);
        ShopBuyPopup* popup = OpenBuyPopup(product);
        ASSERT_NE(popup, nullptr);
        // Stops what is still playing, so the sound read after the touch can only come from the
        // touch.
        SoundManager::Instance()->StopUI();
        popup->OnTouchBuy();
        EXPECT_EQ(PlayingUISound(), ShopBuyPopup::kSOUND_REFUSED);
        EXPECT_TRUE(Pending().empty());
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

} // namespace
