/*
 * Drives the product strip on the chat screen through a real screen opened by the fixture. The
 * tests write purchase records or product indexes into the shared user data and the strip, trigger
 * a refresh by notice or by a direct call, and then read the strip's objects back. Three things
 * are covered: the limit label and the cover, products without table data, and the fold button
 * with the buy popup. Steps that depend on a clip or on a popup opening need Run or Frame before
 * they are checked.
 */
#include "AIChattingFixture.h"

#include "client/data/tables/ShopTables.h"
#include "client/features/aichat/AIChattingPackageList.h"
#include "client/features/shop/Shop.h"
#include "client/features/shop/ShopBuyPopup.h"

namespace {

// The strip on the chat screen over the sample products 5000 (2 a day), 5100
// (unlimited) and 5200 (2 a week).
class AIChattingPackageListTest : public AIChattingTest {
protected:
    void SetUp() override {
        AIChattingTest::SetUp();
        Shop::RegisterTemplate();
    }
    // Makes the purchase list on first use and replaces the product's whole record, so a count
    // passed here is the new total and not an addition. Both counters get the same number.
    static void Bought(int shopId, int count) {
        UserData& user = User();
        if (!user.purchaseList) user.purchaseList = std::make_shared<UserMap<int, UserPurchaseInfo>>();
        auto record = std::make_shared<UserPurchaseInfo>();
        record->shopId = shopId;
        record->buyCount = count;
        record->limitBuyCount = count;
        (*user.purchaseList)[shopId] = record;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object->ActiveSelf(); }
    // Siblings are drawn in order, so the label is above the cover only when its index is the last
    // one: with four children that is 3.
    static bool LabelOnTop(AIChattingPackageList* strip) {
        engine::Transform* label = strip->m_PeriodLabelRoot->GetTransform();
        return label->GetSiblingIndex() == static_cast<int>(label->Parent()->Children().size()) - 1;
    }
};

TEST_F(AIChattingPackageListTest, TheFirstProductShowsItsLimitAndIsCoveredWhenBoughtOut) {
    AIChatting* chat = Open();
    ASSERT_NE(chat, nullptr);
    AIChattingPackageList* strip = chat->m_PackageList.Get();
    ASSERT_NE(strip, nullptr);
    // Read before the loop covers anything, so it is the colour that an uncovered product must
    // show.
    const engine::Color caption = strip->m_PackageText->GetColor();
    const engine::Color grey = ColorHelper::HexToColor("666666", 255).ToColor();
    struct Case {
        const char* Name;
        int First;
        int Bought;
        bool Label;
        std::string Available;
        std::string Period;
        bool Cover;
    };
    // The same strip serves the cases in turn, so their order matters. The last one follows
    // "bought out" and proves that the label, the cover and the grey caption go back. "x/y left"
    // is the limit less the purchases: one of 2 bought gives 1/2, two give 0/2 and the cover.
    for (const Case& c : {Case{"unlimited", 5100, 3, false, "", "", false},
                          Case{"one of two bought today", 5000, 1, true, "1/2 left", "Daily", false},
                          Case{"none of two bought this week", 5200, 0, true, "2/2 left", "Weekly", false},
                          Case{"bought out", 5000, 2, true, "0/2 left", "Daily", true},
                          Case{"a later reset gives the purchases back", 5000, 0, true, "2/2 left", "Daily", false}}) {
        strip->m_Package1Index = c.First;
        Bought(c.First, c.Bought);
        // A purchase's success reaches the screen as this notice.
        chat->Notify(AIChatting::kNOTIFY::Refresh);
        EXPECT_EQ(Shown(strip->m_PeriodLabelRoot), c.Label) << c.Name;
        // With the label hidden its texts do not matter, so the unlimited case leaves them
        // unchecked.
        if (c.Label) {
            EXPECT_EQ(strip->m_PeriodLabelAvailable->GetText(), c.Available) << c.Name;
            EXPECT_EQ(strip->m_PeriodLabel->GetText(), c.Period) << c.Name;
        }
        EXPECT_EQ(Shown(strip->m_SpritePackageBlack), c.Cover) << c.Name;
        EXPECT_EQ(Shown(strip->m_BlackBG), c.Cover) << c.Name;
        EXPECT_EQ(strip->m_PackageText->GetColor(), c.Cover ? grey : caption) << c.Name;
        if (c.Cover) {
            EXPECT_TRUE(LabelOnTop(strip)) << c.Name;
        }
    }
    // One notice for each of the five cases. A sixth would mean that opening the screen or
    // refreshing the strip sends notices of its own.
    EXPECT_EQ(chat->ReceivedNotices().size(), 5u);
}

TEST_F(AIChattingPackageListTest, AProductTheTablesLackIsHiddenAndOpensNothing) {
    AIChatting* chat = Open();
    ASSERT_NE(chat, nullptr);
    AIChattingPackageList* strip = chat->m_PackageList.Get();
    EXPECT_TRUE(strip->m_Package2Animation->GetSceneObject()->ActiveSelf());
    // Products 1 and 2 get indexes without table data while product 3 keeps its own, so the
    // refresh must hide exactly the two and not the whole strip.
    strip->m_Package2Index = 4242;
    strip->m_Package1Index = 4243;
    strip->UpdateUI();
    EXPECT_EQ(strip->m_Package2Data, nullptr);
    EXPECT_FALSE(strip->m_Package1Animation->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(strip->m_Package2Animation->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(strip->m_Package3Animation->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Shown(strip->m_PeriodLabelRoot));
    EXPECT_FALSE(Shown(strip->m_SpritePackageBlack));
    // The handler can be called although its product is hidden, and it has to cope with the null
    // data. The frame gives a popup the time to appear, so its absence means something.
    strip->OnTouchPackage2();
    Frame();
    EXPECT_EQ(Get<ShopBuyPopup>(), nullptr);
}

TEST_F(AIChattingPackageListTest, TheStripFoldsAfterItsButtonClipAndAProductOpensItsBuyPopup) {
    AIChatting* chat = Open();
    ASSERT_NE(chat, nullptr);
    AIChattingPackageList* strip = chat->m_PackageList.Get();
    engine::SceneObject* panel = strip->GetSceneObject()->GetTransform()->Find("Panel")->GetSceneObject();
    EXPECT_FALSE(strip->IsClose());
    // Folding is deferred: the touch only starts the button's clip, and IsClose and the panel
    // change once it has ended, within the half second run below.
    strip->OnTouchButton();
    EXPECT_TRUE(strip->m_Animation->IsPlaying(strip->m_PackageListAnim));
    EXPECT_FALSE(strip->IsClose()) << "folds when the button clip ends";
    Run(0.5f);
    EXPECT_TRUE(strip->IsClose());
    EXPECT_FALSE(panel->ActiveSelf());
    // Unfolding is not symmetrical: IsClose turns false in the same call, without waiting for the
    // clip.
    strip->OnTouchButton();
    EXPECT_FALSE(strip->IsClose());
    Run(0.5f);
    EXPECT_TRUE(panel->ActiveSelf());

    // The touch plays the product's own clip at once, but the popup is looked up only after a
    // frame.
    strip->OnTouchPackage1();
    EXPECT_TRUE(strip->m_Package1Animation->IsPlaying(strip->m_PackageAnim));
    Frame();
    ShopBuyPopup* popup = Get<ShopBuyPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Product(), nullptr);
    EXPECT_EQ(popup->Product()->Index, 5000);
}

} // namespace
