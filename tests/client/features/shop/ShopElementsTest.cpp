/*
 * Checks the shop's price element and purchase-period element on their own, without opening a
 * popup. SetUp loads nine product rows, builds bare scene objects and wires them into the two
 * elements by hand; the tests then hand a row or a flash offer to an element and read back its
 * texts and active flags. Expected texts are fetched from TextManager by number, and two
 * comparisons with literal strings keep an empty text table from passing unnoticed. Purchase
 * records sit in the shared user data, so they are written before the element is updated.
 */
#include "client/features/shop/ShopFixture.h"

namespace {

class ShopElementsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Rows 1 to 5 go through payment types 0 to 4, and rows 6 to 9 combine a purchase limit,
        // an end date and a notice. The case tables below pick rows by Index and work with these
        // numbers, so a changed price or limit changes the expected texts too.
        LoadBundles({{kSHOP, "[" + Row(1, R"("BuyType": {"Vantrel": 0})") + "," +
                                 Row(2, R"("BuyType": {"Vantrel": 1}, "BuyCostItem": 1002001, "BuyCostItemQty": 150)") + "," +
                                 Row(3, R"("BuyType": {"Vantrel": 2}, "StoreCode": {"Vantrel": "vt.gem"})") + "," +
                                 Row(4, R"("BuyType": {"Vantrel": 3}, "BuyCashText": {"Vantrel": 300})") + "," +
                                 Row(5, R"("BuyType": {"Vantrel": 4}, "BuyCashText": {"Vantrel": 120})") + "," +
                                 Row(6, R"("BuyLimitType": 3, "BuyLimitResetType": 1)") + "," +
                                 Row(7, R"("BuyLimitType": 0, "ProductEndDate": 2030123123, "ProductNotice": 58021)") + "," +
                                 Row(8, R"("BuyLimitType": 2, "BuyLimitResetType": 2, "ProductEndDate": 2030123123)") + "," +
                                 Row(9, R"("ProductNotice": 58021)") + "]"}});
        engine::SceneObject* canvas = engine::SceneObject::Find("UICanvas");
        engine::SceneObject* root = engine::SceneObject::CreateUI("Elements", canvas->GetTransform());
        m_Price = root->AddComponent<ShopElementPrice>();
        m_Price->m_PriceText = engine::SceneObject::CreateUI("Price", root->GetTransform())->AddComponent<engine::Text>();
        m_Price->m_PriceItemImage = engine::SceneObject::CreateUI("Icon", root->GetTransform())->AddComponent<engine::Image>();
        m_Period = root->AddComponent<ShopElementPurchasePeriod>();
        // Both limit labels hang under one root and the end label under another, because the two
        // blocks are shown and hidden separately.
        engine::SceneObject* limit = engine::SceneObject::CreateUI("Limit", root->GetTransform());
        m_Period->m_PeriodLabelRoot = limit;
        m_Period->m_PeriodLabel = engine::SceneObject::CreateUI("Period", limit->GetTransform())->AddComponent<engine::Text>();
        m_Period->m_PeriodLabelAvailable = engine::SceneObject::CreateUI("Left", limit->GetTransform())->AddComponent<engine::Text>();
        engine::SceneObject* end = engine::SceneObject::CreateUI("End", root->GetTransform());
        m_Period->m_BuyEndLabelRoot = end;
        m_Period->m_BuyEndLabel = engine::SceneObject::CreateUI("Text", end->GetTransform())->AddComponent<engine::Text>();
    }
    void TearDown() override {
        // The elements are found by path under the canvas, so they go before the base teardown
        // runs.
        engine::Object::DestroyImmediate(engine::SceneObject::Find("UICanvas/Elements"));
        ShopTest::TearDown();
    }
    // The row is dereferenced unchecked, so only an index loaded in SetUp may be passed.
    static const ShopData& Product(int index) { return *TableManager::Instance()->GetShopData(index); }

    engine::Ref<ShopElementPrice> m_Price;
    engine::Ref<ShopElementPurchasePeriod> m_Period;
};

TEST_F(ShopElementsTest, ThePriceIsWrittenByThePaymentTypeTimesTheQuantity) {
    TextManager* texts = TextManager::Instance();
    struct Case {
        int Index, Qty;
        std::string Text;
        bool Icon;
    };
    // The number is the unit price times the quantity: row 2 gives 150 x 3 = 450, row 4 gives 300
    // x 2 = 600 and row 5 gives 120 x 4 = 480. The icon goes with types 1 and 4 only.
    const Case cases[] = {
        {1, 1, texts->GetBundleText(333029), false},
        {2, 3, texts->GetBundleTextFormating(333018, {450}), true},
        {3, 1, "", false},  // the store does not know the product in this edition
        {4, 2, texts->GetBundleTextFormating(118, {600}), false},
        {5, 4, texts->GetBundleTextFormating(117, {480}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        // A marker text shows that the label is really written; without it row 3, which expects an
        // empty text, could pass on a label nobody touched.
        m_Price->m_PriceText->SetText("before");
        m_Price->UpdatePrice(Product(c.Index), c.Qty);
        EXPECT_EQ(m_Price->m_PriceText->GetText(), c.Text);
        EXPECT_EQ(m_Price->m_PriceItemImage->GetSceneObject()->ActiveSelf(), c.Icon);
    }
    EXPECT_EQ(texts->GetBundleTextFormating(117, {480}), "480 V-Coins");
}

TEST_F(ShopElementsTest, ThePeriodShowsWhatIsLeftAndTheEndOrItsNotice) {
    TextManager* texts = TextManager::Instance();
    // Row 6 allows 3 and has 1 bought, so 2 of 3 are left. Row 8 allows 2 and has 2 bought, so it
    // shows 0 of 2 and its limit block stays visible.
    Bought(6, 1);
    Bought(8, 2);
    const std::string end = Product(8).ProductEndDateLocalized()->ToString(texts->GetBundleText(333022));
    ASSERT_FALSE(end.empty());
    struct Case {
        int Index;
        bool Limit;
        std::string Period, Left;
        bool End;
        std::string EndText;
    };
    const Case cases[] = {
        {6, true, texts->GetBundleText(333001), texts->GetBundleTextFormating(333006, {2, 3}), false, ""},
        {7, false, "", "", true, texts->GetBundleText(58021)},  // the notice wins over the date
        {8, true, texts->GetBundleText(333003), texts->GetBundleTextFormating(333006, {0, 2}), true, end},
        {9, false, "", "", true, texts->GetBundleText(58021)},
        {1, false, "", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        // The labels are shared by all cases. Clearing them keeps one case's text from showing up
        // in the next, where a hidden block is expected to hold an empty text.
        for (auto* text : {m_Period->m_PeriodLabel.Get(), m_Period->m_PeriodLabelAvailable.Get(), m_Period->m_BuyEndLabel.Get()})
            text->SetText("");
        m_Period->UpdatePeriod(Product(c.Index));
        EXPECT_EQ(m_Period->m_PeriodLabelRoot->ActiveSelf(), c.Limit);
        EXPECT_EQ(m_Period->m_PeriodLabel->GetText(), c.Period);
        EXPECT_EQ(m_Period->m_PeriodLabelAvailable->GetText(), c.Left);
        EXPECT_EQ(m_Period->m_BuyEndLabelRoot->ActiveSelf(), c.End);
        EXPECT_EQ(m_Period->m_BuyEndLabel->GetText(), c.EndText);
    }
    EXPECT_EQ(end, "2030.12.31 23:00") << "the sample text holds the pattern (a player on Korean time)";
}

TEST_F(ShopElementsTest, AFlashOfferRewritesItsRemainingTimeEachFrameOnlyWithARecord) {
    ShopFlashSaleData offer;
    // The offer finds its purchase record through this product index, the same 6 that Bought is
    // given below.
    offer.LimitProduct = 6;
    TextManager* texts = TextManager::Instance();
    m_Period->UpdateFlashPeriod(offer);
    Run(0.1f);
    EXPECT_EQ(m_Period->m_BuyEndLabel->GetText(), texts->GetBundleText(333005)) << "no record: the offer's own text";
    Bought(6, 0);
    // The clock counts in milliseconds, so this end lies 7,200,000 ms, or two hours, ahead.
    User().purchaseList->at(6)->endDate = ServerClock::GetUniversalTime() + 2 * 3600 * 1000;
    m_Period->UpdateFlashPeriod(offer);
    Run(0.1f);
    const std::string first = m_Period->m_BuyEndLabel->GetText();
    EXPECT_EQ(first, texts->GetBundleTextFormating(333031, {User().purchaseList->at(6)->RestTimeText()}));
    // About 30 minutes now remain. UpdateFlashPeriod is not called again, so only the element's
    // own frame update can change the text.
    User().purchaseList->at(6)->endDate -= 90 * 60 * 1000;
    Run(0.05f);
    EXPECT_NE(m_Period->m_BuyEndLabel->GetText(), first) << "rewritten on a later frame";
}

} // namespace
