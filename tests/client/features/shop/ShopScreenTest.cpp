/*
 * Tests the shop screen: which products a class lists and in what order, how tabs and sub tabs
 * switch the list, and what closing, reopening and refreshing do to it. The server time is fixed
 * first, because end dates decide what is listed. Some tests load their own small table and others
 * use the sample tables, whose indexes they then expect. The shop is hidden and not destroyed when
 * it closes, so a test can go on using its pointer.
 */
#include "client/features/shop/ShopFixture.h"
#include "client/ui/common/CommonAssetSlot.h"

namespace {

class ShopScreenTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // End dates in the tests lie on either side of this day: 2020 has ended and 2030 has not.
        SetNowKst(2026, 6, 1);
    }
    static void SetNowKst(int year, int month, int day) {
        // The date is given in Korean time and converted for the server clock; midnight on 1 June
        // 2026 in Korea is 15:00 UTC on 31 May.
        DataManager::Instance()->SetServerDT(platform::KoreanToUtcTime(platform::DateTime::FromParts(year, month, day, 0, 0)->ToEpochMilliseconds()));
    }
};

TEST_F(ShopScreenTest, TheListShowsEachChainsLatestStepAndOrdersByDaySortAndIndex) {
    // Class 1: a chain of three steps (11, 12, 13), a flash sale, an ended
    // product and four plain ones; class 2 of group 2000 reuses class 1's number.
    const std::string step = R"("IsStepProduct": true, "StepGroup": 1, "BuyLimitType": 1, "ProductAddDay": "20260101")";
    // Rows 31 and 30 stand in reverse on purpose: they tie on day and sort value, so only the
    // index can put 30 first.
    LoadBundles({{kSHOP, "[" + Row(11, step) + "," +
                             Row(12, step + R"(, "ConditionPrePurchasedProduct": 11, "ConditionPrePurchasedProductCount": 1)") + "," +
                             Row(13, step + R"(, "ConditionPrePurchasedProduct": 12, "ConditionPrePurchasedProductCount": 1)") + "," +
                             Row(20, R"("ShopType": 7, "ProductAddDay": "20260101")") + "," +
                             Row(21, R"("ProductEndDate": 2020010100, "ProductAddDay": "20260101")") + "," +
                             Row(31, R"("ProductAddDay": "20250101", "ShopGroupSort": 1)") + "," +
                             Row(30, R"("ProductAddDay": "20250101", "ShopGroupSort": 1)") + "," +
                             Row(32, R"("ProductAddDay": "20250101", "ShopGroupSort": 0)") + "," +
                             Row(33, R"("ProductAddDay": "")") + "," +
                             Row(41, R"("ShopGroup": 2000, "ProductAddDay": "20260101")") + "]"}});
    struct Case {
        std::string Name;
        std::vector<std::pair<int, int>> Bought;
        std::vector<int> Listed;
    };
    // A blank add day comes first, then later days before earlier ones, then the lower
    // ShopGroupSort, then the lower index: 33, the chain, 32 (sort 0), 30, 31. The chain takes one
    // place, held by its first step not yet bought, or by the last step when all are. Flash sale
    // 20, ended product 21 and product 41 of the other group stay out.
    const Case cases[] = {
        {"nothing bought", {}, {33, 11, 32, 30, 31}},
        {"the first step bought", {{11, 1}}, {33, 12, 32, 30, 31}},
        {"every step bought", {{11, 1}, {12, 1}, {13, 1}}, {33, 13, 32, 30, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        User().purchaseList.reset();
        for (auto [shopId, count] : c.Bought) Bought(shopId, count);
        EXPECT_EQ(Indexes(Shop::ListedProducts(1000, 1, Shop::kDEFAULT_TAB)), c.Listed);
    }
    // The records of the last case are still in place, so the shop opens with the whole chain
    // bought and shows 13.
    Shop* shop = OpenShop(1000, std::nullopt, std::nullopt);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentMajorClass(), 1) << "the first class";
    EXPECT_EQ(Indexes(shop->ScrollShopDatas()), (std::vector<int>{33, 13, 32, 30, 31}));
    // The scroll gets a frame to lay out its cells before they are read.
    Frame();
    ASSERT_NE(shop->m_ProductScroll->CellAt(1), nullptr);
    auto* soldOut = shop->m_ProductScroll->CellAt(1)->GetComponent<ShopItemSlot>();
    EXPECT_TRUE(soldOut->m_SoldOutRoot->ActiveSelf()) << "the last step, bought, shows sold out";
    EXPECT_TRUE(soldOut->m_SoldOutStep->ActiveSelf());
    EXPECT_EQ(soldOut->m_StepLabelText->GetText(), TextManager::Instance()->GetBundleTextFormating(333007, {3, 3}));

    // Another group with the same class number gets its own list.
    shop->UpdateUI(2000, 1, std::nullopt);
    EXPECT_EQ(Indexes(shop->ScrollShopDatas()), std::vector<int>{41});
}

TEST_F(ShopScreenTest, AProductThatEndsWhileListedLeavesAtItsTouch) {
    LoadBundles({{kSHOP, "[" + Row(1, R"("ProductEndDate": 2030010100)") + "," + Row(2, "") + "]"}});
    Shop* shop = OpenShop(1000, std::nullopt, std::nullopt);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(Indexes(shop->ScrollShopDatas()), (std::vector<int>{1, 2}));
    // The clock passes product 1's end, 1 January 2030, while the shop is open. Time alone does
    // not filter the list again; the touch does.
    SetNowKst(2030, 1, 2);
    EXPECT_EQ(Indexes(shop->ScrollShopDatas()), (std::vector<int>{1, 2})) << "listed until touched";
    shop->m_ProductScroll->CellAt(0)->GetComponent<ShopItemSlot>()->OnTouch();
    EXPECT_EQ(Indexes(shop->ScrollShopDatas()), std::vector<int>{2});
    EXPECT_EQ(Get<ShopBuyPopup>(), nullptr) << "no popup for an ended product";
    // Product 2 has moved up into the first cell, so the same touch now opens a popup.
    shop->m_ProductScroll->CellAt(0)->GetComponent<ShopItemSlot>()->OnTouch();
    EXPECT_NE(Get<ShopBuyPopup>(), nullptr);
}

TEST_F(ShopScreenTest, TheSampleShopOpensOnItsFirstTabsAndReopensAsItWas) {
    // Without a major or sub class the shop picks the first of each itself.
    Shop* shop = OpenShop(1000, std::nullopt, std::nullopt);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->MajorClassTabs().size(), 3u);
    EXPECT_TRUE(shop->MajorClassTabs()[0]->IsOn());
    EXPECT_FALSE(shop->MajorClassTabs()[1]->IsOn());
    EXPECT_FALSE(shop->m_SubClassContents->GetSceneObject()->ActiveSelf()) << "the first class has no sub classes";
    EXPECT_EQ(Indexes(shop->ScrollShopDatas()), (std::vector<int>{1001, 1002, 1006}));

    // The gems: the bonus label of the coin offer.
    shop->MajorClassTabs()[1]->IsOn(true);
    EXPECT_EQ(Indexes(shop->ScrollShopDatas()), (std::vector<int>{1003, 1005}));
    Frame();
    auto* gems = shop->m_ProductScroll->CellAt(1)->GetComponent<ShopItemSlot>();
    EXPECT_TRUE(gems->m_PercentLabelRoot->ActiveSelf());
    EXPECT_EQ(gems->m_PercentText->GetText(), TextManager::Instance()->GetBundleTextFormating(333008, {"+10%"}));
    EXPECT_FALSE(shop->m_ProductScroll->CellAt(0)->GetComponent<ShopItemSlot>()->m_PercentLabelRoot->ActiveSelf());

    // The packages: two sub tabs, the first chosen; the weekly offer's sub tab shows its end.
    shop->MajorClassTabs()[2]->IsOn(true);
    EXPECT_EQ(shop->CurrentMajorClass(), 3);
    ASSERT_EQ(shop->SubClassTabs().size(), 2u);
    EXPECT_EQ(shop->CurrentSubClass(), 1);
    EXPECT_EQ(Indexes(shop->ScrollShopDatas()), (std::vector<int>{2001, 3003})) << "the growth chain, then the monthly package";
    EXPECT_FALSE(shop->SubClassTabs()[0]->m_EndDateRoot->ActiveSelf());
    EXPECT_TRUE(shop->SubClassTabs()[1]->m_EndDateRoot->ActiveSelf());
    shop->SubClassTabs()[1]->IsOn(true);
    EXPECT_EQ(Indexes(shop->ScrollShopDatas()), std::vector<int>{2101});

    // Closed with the back key and opened again on the same classes: the same list, and the key closes it again.
    Bought(2101, 1);
    ASSERT_TRUE(engine::InputDriver::PressBack());
    // Lets the closing finish; the shop is hidden only after that.
    Run(0.5f);
    EXPECT_FALSE(shop->GetSceneObject()->ActiveSelf());
    // The cell is remembered before the shop reopens, so that finding the same object afterwards
    // proves the list was kept.
    engine::SceneObject* cell = shop->m_ProductScroll->CellAt(0);
    shop->UpdateUI(1000, 3, 2);
    EXPECT_TRUE(shop->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(shop->m_ProductScroll->CellAt(0), cell) << "not rebuilt";
    EXPECT_FALSE(cell->GetComponent<ShopItemSlot>()->m_SoldOutRoot->ActiveSelf()) << "drawn before the purchase";
    // The purchase was recorded while the list was already drawn, so sold out appears only once a
    // refresh redraws the cells.
    shop->Notify(Shop::kNOTIFY::Refresh);
    EXPECT_TRUE(shop->m_ProductScroll->CellAt(0)->GetComponent<ShopItemSlot>()->m_SoldOutRoot->ActiveSelf());
    // A second press checks that the reopened shop takes the back key again, not only the first
    // time.
    ASSERT_TRUE(engine::InputDriver::PressBack());
    Run(0.5f);
    EXPECT_FALSE(shop->GetSceneObject()->ActiveSelf());
}

TEST_F(ShopScreenTest, HomeClosesTheShopAndEveryScreenOverIt) {
    Shop* shop = OpenShop(1000, std::nullopt, std::nullopt);
    ASSERT_NE(shop, nullptr);
    int hidden = 0;
    // The handler is registered under the test's own address, which is the key for removing it.
    shop->OnHidden.Add(this, [&hidden] { ++hidden; });
    ASSERT_NE(OpenBuyPopup(1001), nullptr);
    shop->OnTouchHome();
    Run(0.5f);
    EXPECT_FALSE(shop->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Get<ShopBuyPopup>(), nullptr);
    // Exactly one call, even though a popup over the shop was closed along with it.
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(shop->IsEscapeEvent) << "a hidden shop takes no back key";
    // The handler refers to a local counter, so it must be gone before the test returns; TearDown
    // destroys the screens later.
    shop->OnHidden.Remove(this);
}

TEST_F(ShopScreenTest, TheChipClassShowsOnlyTheChipCounters) {
    LoadBundles({{kSHOP, "[" + Row(1, "") + "," + Row(2, R"("CategoryNo": 6)") + "]"}});
    // The shop opens directly on class 6, which has one product so that its tab exists.
    Shop* shop = OpenShop(1000, 6, std::nullopt);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_AssetSlots.size(), 5u);
    std::vector<bool> shown;
    for (const auto& slot : shop->m_AssetSlots) shown.push_back(slot->GetSceneObject()->ActiveSelf());
    // The slots are compared by position: the last two are the chip counters, and the first three
    // belong to the other classes.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true}));
    // The first tab is class 1, and leaving the chip class must swap the two sets of counters
    // back.
    shop->MajorClassTabs()[0]->IsOn(true);
    shown.clear();
    for (const auto& slot : shop->m_AssetSlots) shown.push_back(slot->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
}

} // namespace
