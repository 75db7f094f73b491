/*
 * Tests the two special buy popups: the one with a quantity slider and the one that sells a chain
 * of steps. SetUp loads products 21 to 25 and the chain 31 to 33, empties the gem balance and
 * signs in, since a purchase needs the publisher's token. A test sets gems and purchase records
 * first, then opens the popup, drives it through its touch methods and checks both what it shows
 * and the request left in Pending. Answer plays the server's reply, which is what moves the chain
 * forward.
 */
#include "client/features/shop/ShopFixture.h"

namespace {

// Must stay equal to the BuyCostItem in the rows below, or the balance set by SetItem would not
// pay for them.
constexpr int kSTEP_GEM = 1002001;
using QtyButton = ShopBuyPopupQuantity::kQTY_CONTROL_BUTTON;

// Products 21-25 sell 10 gold each for gems, several at once; 31-33 are a
// three-step chain (each step needs the one before it).
class ShopQuantityStepTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The string ends in a comma so that more fields can follow. ProductListGroup 1 replaces
        // the default of Row, so that all products share the single reward row, 10 of item
        // 1001001.
        const std::string gems = R"("ProductListGroup": 1, "BuyType": {"Vantrel": 1}, "BuyCostItem": 1002001, )";
        // A `before` of 0 marks the first step and leaves the condition out; step(32, 31) asks for
        // one purchase of 31 and gets the icon name 58332.
        auto step = [](int index, int before) {
            return Row(index, R"("ProductListGroup": 1, "IsStepProduct": true, "IsShowStepProductList": true,
                                 "StepGroup": 7, "BuyLimitType": 1, "ProductIconName": )" + std::to_string(58300 + index) +
                                  (before ? R"(, "ConditionPrePurchasedProduct": )" + std::to_string(before) +
                                                R"(, "ConditionPrePurchasedProductCount": 1)"
                                          : std::string()));
        };
        // All gem products cost 100 and allow 10 at once. They differ in their purchase limit: 21
        // allows 8, 23 allows 2, and 24 has none but is flagged to open at its maximum.
        LoadBundles({{kSHOP, "[" + Row(21, gems + R"("BuyCostItemQty": 100, "PurchasesAtOneTimeLimitCount": 10, "BuyLimitType": 8)") + "," +
                                 Row(22, R"("ProductListGroup": 1, "BuyType": {"Vantrel": 4}, "BuyCashText": {"Vantrel": 30},
                                            "PurchasesAtOneTimeLimitCount": 10)") + "," +
                                 Row(23, gems + R"("BuyCostItemQty": 100, "PurchasesAtOneTimeLimitCount": 10, "BuyLimitType": 2)") + "," +
                                 Row(24, gems + R"("BuyCostItemQty": 100, "PurchasesAtOneTimeLimitCount": 10, "IsPurchasesAtOneTimeMax": true)") + "," +
                                 Row(25, R"("ProductListGroup": 1, "BuyType": {"Vantrel": 2}, "PurchasesAtOneTimeLimitCount": 4)") + "," +
                                 step(31, 0) + "," + step(32, 31) + "," + step(33, 32) + "]"},
                     {kSHOP_PRODUCT, R"([{"Index": 1, "ProductListGroup": 1, "RewardType": 3, "RewardTypeParam": 1001001, "RewardTypeQty": 10}])"},
                     {kITEM, R"([{"Index": 1001001, "Index_Name": 60001}, {"Index": 1002001, "Index_Name": 60002}])"}});
        SetItem(kSTEP_GEM, 0);
        // Purchases carry the publisher's token.
        ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token", "player")), VantrelManager::kRESULT_TYPE::Success);
    }
    static ShopBuyPopupQuantity* Quantity(int index) {
        ShopBuyPopup* popup = OpenBuyPopup(index);
        // Null when nothing opened or when the row opened another kind of popup, so the tests
        // check it before use.
        return dynamic_cast<ShopBuyPopupQuantity*>(popup);
    }
    static ShopBuyPopupStep* Steps(int index) { return dynamic_cast<ShopBuyPopupStep*>(OpenBuyPopup(index)); }
    static std::vector<ShopPopupStep::kSTATE> States(const ShopBuyPopupStep& popup) {
        std::vector<ShopPopupStep::kSTATE> out;
        for (const auto& slot : popup.StepSlots()) out.push_back(slot->State);
        return out;
    }
    // A granted purchase's answer: the player's purchase records after it.
    static std::string Purchased(const std::vector<int>& shopIds) {
        // Each listed product gets a count of 1. Purchased({31, 32}) thus describes the player
        // after two steps, with the earlier purchase repeated and not only the new one.
        std::string list;
        for (int id : shopIds)
            list += (list.empty() ? "" : ", ") + std::string(R"({"shopId": )") + std::to_string(id) + R"(, "buyCount": 1, "limitBuyCount": 1})";
        return R"({"purchaseList": [)" + list + R"(], "viewRewardList": [{"rewardType": 3, "tid": 1001001, "count": 10}]})";
    }
};

TEST_F(ShopQuantityStepTest, TheSliderRunsFromOneToWhatThePlayerMayBuy) {
    struct Case {
        const char* Name;
        int Product;
        int Bought;
        int Gems;
        int Upper;
        bool Enabled;
        int Start;
    };
    // With a gem price the upper bound is the smallest of the one-time limit, the purchases left
    // and the count the gems pay for, but at least 1. Product 21 with 3 bought and 300 gems gives
    // min(10, 8 - 3, 300 / 100) = 3; with 5000 gems and none bought it gives min(10, 8, 50) = 8.
    // Fifty gems pay for none, yet the slider stays enabled at 1; only the sold-out product 23
    // disables it. Product 22 has no gem price and stays at 1 despite its one-time limit of 10.
    const Case cases[] = {
        {"limit 10, 5 left, gems for 3", 21, 3, 300, 3, true, 1},
        {"gems for more than the limit", 21, 0, 5000, 8, true, 1},
        {"gems for nothing", 21, 0, 50, 1, true, 1},
        {"no in-game cost", 22, 0, 0, 1, true, 1},
        {"sold out", 23, 2, 5000, 1, false, 1},
        {"opens at the upper bound", 24, 0, 700, 7, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one player, so records of the case before must go; a case with 0 bought
        // then has no record at all.
        User().purchaseList.reset();
        if (c.Bought) Bought(c.Product, c.Bought);
        SetItem(kSTEP_GEM, c.Gems);
        Frame();
        ShopBuyPopupQuantity* popup = Quantity(c.Product);
        ASSERT_NE(popup, nullptr);
        engine::Slider* slider = popup->m_CountControlSlider.Get();
        EXPECT_EQ(slider->MinValue(), 1);
        EXPECT_EQ(slider->MaxValue(), c.Upper);
        EXPECT_EQ(slider->IsInteractable(), c.Enabled);
        EXPECT_EQ(popup->BuyCount(), c.Start);
        EXPECT_EQ(popup->m_MaxQty->GetText(), std::to_string(c.Upper));
        EXPECT_EQ(popup->m_BuyCount->GetText(), std::to_string(c.Start));
        // An open popup keeps its count when it is given the same product again, so each case
        // needs a new one.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

TEST_F(ShopQuantityStepTest, StepButtonsMoveTheCountAndDimOnlyAtTheOneTimeLimit) {
    Bought(21, 3);  // 5 left of a one-time limit of 10
    SetItem(kSTEP_GEM, 300);
    ShopBuyPopupQuantity* popup = Quantity(21);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsDimmed(QtyButton::Min));
    EXPECT_TRUE(popup->IsDimmed(QtyButton::Minus));
    EXPECT_FALSE(popup->IsDimmed(QtyButton::Plus));
    // The argument is a change and not a target: 1 + 1 = 2, which doubles the reward to 20 and the
    // price to 200.
    popup->OnTouchQty(1);
    EXPECT_EQ(popup->BuyCount(), 2);
    EXPECT_FALSE(popup->IsDimmed(QtyButton::Minus));
    EXPECT_EQ(popup->ItemBars()[0]->m_ItemQty->GetText(), TextManager::Instance()->GetBundleTextFormating(333033, {20}));
    EXPECT_EQ(popup->m_Price->m_PriceText->GetText(), TextManager::Instance()->GetBundleTextFormating(ShopElementPrice::kINGAME_CASH_TEXT, {200}));
    popup->OnTouchQty(1000000);
    EXPECT_EQ(popup->BuyCount(), 3) << "the slider keeps to what the gems pay for";
    EXPECT_FALSE(popup->IsDimmed(QtyButton::Plus)) << "Plus and Max dim at the one-time limit (5), not at the slider's end";
    EXPECT_FALSE(popup->IsDimmed(QtyButton::Max));
    // The lower end clamps in the same way, so a huge negative change lands on 1.
    popup->OnTouchQty(-1000000);
    EXPECT_EQ(popup->BuyCount(), 1);

    // At the one-time limit itself both dim.
    SetItem(kSTEP_GEM, 5000);
    // The bounds are worked out again on this call: 5000 gems pay for 50, so the 5 purchases left
    // now decide.
    popup->UpdatePopup(*TableManager::Instance()->GetShopData(21));
    EXPECT_EQ(popup->BuyCount(), 1) << "the same product keeps its count";
    popup->OnTouchQty(4);
    EXPECT_EQ(popup->BuyCount(), 5);
    EXPECT_TRUE(popup->IsDimmed(QtyButton::Plus));
    EXPECT_TRUE(popup->IsDimmed(QtyButton::Max));

    // The request carries the count.
    popup->OnTouchBuy();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Body(Pending()[0])["count"].AsLong(), 5);
    Answer("{}", true);
}

TEST_F(ShopQuantityStepTest, AnotherProductStartsAgainAndAStoreProductHasNoStepButtons) {
    SetItem(kSTEP_GEM, 5000);
    ShopBuyPopupQuantity* popup = Quantity(21);
    ASSERT_NE(popup, nullptr);
    popup->OnTouchQty(3);
    ASSERT_EQ(popup->BuyCount(), 4);
    // Product 24 opens at its upper bound, here min(10, 5000 / 100) = 10, and the 4 chosen for
    // product 21 is dropped.
    popup->UpdatePopup(*TableManager::Instance()->GetShopData(24));
    EXPECT_EQ(popup->BuyCount(), 10) << "a new product opens at its own start";
    for (const auto& button : popup->m_CountControlButtons) EXPECT_TRUE(button.Root->ActiveSelf());
    // Product 25 allows 4 at once but is paid through the store, so the count goes back to 1 and
    // the buttons are hidden.
    popup->UpdatePopup(*TableManager::Instance()->GetShopData(25));
    EXPECT_EQ(popup->BuyCount(), 1);
    for (const auto& button : popup->m_CountControlButtons) EXPECT_FALSE(button.Root->ActiveSelf());
}

TEST_F(ShopQuantityStepTest, TheChainShowsItsTicketsAndMovesOnAfterEachPurchase) {
    using S = ShopPopupStep::kSTATE;
    // With the first step bought, opening the popup on 31 has to select 32, the step that can be
    // bought now.
    Bought(31, 1);
    ShopBuyPopupStep* popup = Steps(31);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(States(*popup), (std::vector<S>{S::Purchased, S::Open, S::Lock}));
    EXPECT_EQ(popup->ShopIndex(), 32) << "the open step is selected";
    EXPECT_TRUE(popup->StepSlots()[1]->IsOn());
    EXPECT_FALSE(popup->m_PayButtonDeactive->ActiveSelf());
    EXPECT_TRUE(popup->StepSlots()[2]->m_TicketFinal->ActiveSelf());
    EXPECT_FALSE(popup->StepSlots()[1]->m_TicketFinal->ActiveSelf());
    EXPECT_EQ(popup->StepSlots()[2]->m_StepLevelText->GetText(), TextManager::Instance()->GetBundleTextFormating(333016, {3}));
    // Gives the scale animation time to end: the selected ticket rests at full size and the others
    // at 0.9.
    Run(0.6f);
    EXPECT_FLOAT_EQ(popup->StepSlots()[1]->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(popup->StepSlots()[0]->GetTransform()->LocalScale().x, 0.9f);

    popup->OnTouchBuy();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Body(Pending()[0])["index"].AsLong(), 32);
    // The reply's records unlock step 33. The popup must select it and accept touches again, or
    // the last step could not be bought.
    Answer(Purchased({31, 32}));
    Run(0.6f);
    ASSERT_EQ(Get<ShopBuyPopupStep>(), popup) << "the popup stays for the next step";
    EXPECT_EQ(popup->ShopIndex(), 33);
    EXPECT_EQ(States(*popup), (std::vector<S>{S::Purchased, S::Purchased, S::Open}));
    EXPECT_FALSE(popup->IsBlockedInteraction());

    popup->OnTouchBuy();
    ASSERT_EQ(Pending().size(), 1u);
    Answer(Purchased({31, 32, 33}));
    Run(0.6f);
    // The popup pointer is no longer used from here on, because the popup has closed.
    EXPECT_EQ(Get<ShopBuyPopupStep>(), nullptr) << "the last step closes it";
}

TEST_F(ShopQuantityStepTest, ALockedTicketShowsItsProductCoveredAndRefusesTheBuy) {
    ShopBuyPopupStep* popup = Steps(31);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ShopIndex(), 31);
    // Nothing is bought here, so 31 is open and both later steps are locked; the last one is
    // taken.
    ShopPopupStep* locked = popup->StepSlots()[2].Get();
    ASSERT_EQ(locked->State, ShopPopupStep::kSTATE::Lock);
    locked->SetIsOn(true);
    EXPECT_EQ(popup->ShopIndex(), 33);
    EXPECT_FALSE(popup->StepSlots()[0]->IsOn()) << "one ticket at a time";
    EXPECT_TRUE(popup->m_PayButtonDeactive->ActiveSelf());
    popup->m_PayButtonDeactive->SetActive(false);  // even without the cover the locked step is refused
    popup->OnTouchBuy();
    // The refusal happens before anything is sent: no request is pending, and the player sees a
    // message instead.
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(333011))) << engine::UIDump::Dump();

    // Going back to the open ticket must lift the cover again, though the test had hidden it by
    // hand.
    popup->StepSlots()[0]->SetIsOn(true);
    EXPECT_EQ(popup->ShopIndex(), 31);
    EXPECT_FALSE(popup->m_PayButtonDeactive->ActiveSelf());
    EXPECT_FALSE(popup->StepSlots()[2]->IsOn());
}

// The sample world's chain, where the interface sounds play.
class ShopStepSampleTest : public ShopTest {};

TEST_F(ShopStepSampleTest, ALockedStepPlaysTheRefusalSound) {
    // Product 2001 starts a chain in the sample tables; this fixture loads no rows of its own.
    auto* popup = dynamic_cast<ShopBuyPopupStep*>(OpenBuyPopup(2001));
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(popup->StepSlots().size(), 2u);
    popup->StepSlots()[1]->SetIsOn(true);
    ASSERT_EQ(popup->StepSlots()[1]->State, ShopPopupStep::kSTATE::Lock);
    // Silences sounds from opening and selecting, so that the one found below comes from the
    // refused buy.
    SoundManager::Instance()->StopUI();
    popup->m_PayButtonDeactive->SetActive(false);
    popup->OnTouchBuy();
    EXPECT_EQ(PlayingUISound(), ShopBuyPopup::kSOUND_REFUSED);
    EXPECT_TRUE(Pending().empty());
}

} // namespace
