/*
 * Drives the item-use popup through its touch handlers and checks the chosen count, its limits,
 * the covers over the buttons and the slider after each touch. The tests open the popup on a pack
 * record of a given size with Open, and compare the whole display at once as a Shown value built
 * by Read. Some then merge a new item list through DataManager while the popup is up or just
 * closed, to see whether it follows the data. The rest confirm the use or go on to the item's
 * information.
 */
#include <memory>
#include <string>

#include "InventoryFixture.h"
#include "client/data/tables/ItemTables.h"
#include "client/features/inventory/InventoryUsePopup.h"
#include "engine/ui/Slider.h"

namespace {

// The sample's sticker pack, 8001001: a consumable of grade SR stacking to 99.
class InventoryUsePopupTest : public InventoryTest {
protected:
    static constexpr int kPACK = 8001001;

    // The lambda captures the record by value, so it holds its own reference while the popup is
    // being created. The popup is looked up only after a frame has run, and the result can be
    // null, which is why callers assert on it first.
    static InventoryUsePopup* Open(const std::shared_ptr<UserElementData>& record) {
        PrefabCreator::CreateBundleSUI<InventoryUsePopup>([record](InventoryUsePopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(record);
        });
        Frame();
        return Get<InventoryUsePopup>();
    }
    // The defaulted equality compares the slider exactly, without a tolerance. That works because
    // the expected positions, 0, 0.25, 0.75 and 1, have exact float values.
    struct Shown {
        int Chosen;
        std::string Min, Max;
        bool Minus, Plus, Most;
        float Slider;
        bool operator==(const Shown&) const = default;
    };
    // std::stoi throws on a text that doesn't start with a number, so a blank count fails the test
    // instead of reading as 0.
    static Shown Read(const InventoryUsePopup* popup) {
        return {std::stoi(popup->m_TextOfUseQTY->GetText()), popup->m_TextOfMinQTY->GetText(), popup->m_TextOfMaxQTY->GetText(),
                Active(popup->m_ObjectOfMinusDimmed),         Active(popup->m_ObjectOfPlusDimmed), Active(popup->m_ObjectOfMaxDimmed),
                popup->m_SliderOfUse->Value()};
    }
};


TEST_F(InventoryUsePopupTest, TheCountRunsFromOneToTheStackAndTheCoversMarkTheEnds) {
    struct Step {
        const char* Name;
        // A null pointer means no touch: the row then checks the popup as it was opened.
        void (InventoryUsePopup::*Touch)();
        int Chosen;
        bool Minus, Plus, Most;
        float Slider;
    };
    InventoryUsePopup* popup = Open(Item(kPACK, 5));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_TextOfItemName->GetText(), TextManager::Instance()->GetItemName(kPACK));
    EXPECT_EQ(popup->m_TextOfLeftQTY->GetText(), "5");
    // The rows run in order on one popup, so each starts from the count the row before it left.
    // The slider stands at (count - 1) / (stack - 1): with 5 owned, a count of 2 gives 1/4 and a
    // count of 4 gives 3/4.
    const Step steps[] = {
        {"opened", nullptr, 1, true, false, false, 0},
        {"minus at one", &InventoryUsePopup::OnTouchMinus, 1, true, false, false, 0},
        {"plus", &InventoryUsePopup::OnTouchPlus, 2, false, false, false, 0.25f},
        {"maximum", &InventoryUsePopup::OnTouchPlusMax, 5, false, true, true, 1},
        {"plus at the maximum", &InventoryUsePopup::OnTouchPlus, 5, false, true, true, 1},
        {"minus", &InventoryUsePopup::OnTouchMinus, 4, false, false, false, 0.75f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.Touch) (popup->*step.Touch)();
        EXPECT_EQ(popup->CurrentUseCount(), step.Chosen);
        EXPECT_EQ(Read(popup), (Shown{step.Chosen, "1", "5", step.Minus, step.Plus, step.Most, step.Slider}));
    }
    // The line decorations take the grade's colour and keep their own opacity.
    const engine::Color line = ColorHelper::InventorySlotLineColor(TableManager::Instance()->GetItem(kPACK)->Grade);
    // Has to be an ASSERT, since the next line indexes the first decoration.
    ASSERT_FALSE(popup->m_SlotDeco.empty());
    EXPECT_FLOAT_EQ(popup->m_SlotDeco[0]->GetColor().r, line.r);
}

TEST_F(InventoryUsePopupTest, OneOwnedCoversEveryButtonAndFillsTheSlider) {
    InventoryUsePopup* popup = Open(Item(kPACK, 1));
    ASSERT_NE(popup, nullptr);
    // With one owned, (count - 1) / (stack - 1) would be 0 / 0. This case has its own answer, a
    // full slider.
    const Shown one{1, "1", "1", true, true, true, 1};
    EXPECT_EQ(Read(popup), one);
    // The handlers are called directly, past the covers, so the count itself has to hold at 1.
    popup->OnTouchPlus();
    popup->OnTouchPlusMax();
    popup->OnTouchMinus();
    EXPECT_EQ(Read(popup), one) << "the buttons change nothing";
}

TEST_F(InventoryUsePopupTest, AMergeRedrawsFromTheCurrentStackAndARecordOfAnotherKindIsIgnored) {
    InventoryUsePopup* popup = Open(Item(kPACK, 5));
    ASSERT_NE(popup, nullptr);
    popup->OnTouchPlusMax();
    // The chosen count was 5, more than the 3 now owned. The redraw starts again at 1 instead of
    // clamping to 3.
    DataManager::Instance()->ParseToUserData(J(R"({"itemList":[{"tid":8001001,"count":3}]})"));
    EXPECT_EQ(Read(popup), (Shown{1, "1", "3", true, false, false, 0})) << "back to one of the new stack";
    // An empty list takes the stack to zero, and both limits drop to 0 with it. The slider is then
    // empty, unlike the full one shown for a single item.
    DataManager::Instance()->ParseToUserData(J(R"({"itemList":[]})"));
    EXPECT_EQ(Read(popup), (Shown{0, "0", "0", true, true, true, 0})) << "none left";

    popup->UpdateUI(Guide("g1", 20101));
    ASSERT_NE(popup->Data(), nullptr);
    EXPECT_EQ(popup->Data()->INDEX(), kPACK) << "a guide is not an item";
}

TEST_F(InventoryUsePopupTest, ConfirmSendsNothingAndCloses) {
    InventoryUsePopup* popup = Open(Item(kPACK, 5));
    ASSERT_NE(popup, nullptr);
    // Raises the count to 2 first, so the confirm is made with a choice that differs from the
    // opening one.
    popup->OnTouchPlus();
    popup->OnTouchConfirm();
    Frame();
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Get<InventoryUsePopup>(), nullptr);
    // Closed, it no longer follows the data.
    DataManager::Instance()->ParseToUserData(J(R"({"itemList":[{"tid":8001001,"count":2}]})"));
    EXPECT_EQ(DataManager::Instance()->GetUserItemQty(kPACK), 2);
}

TEST_F(InventoryUsePopupTest, TheIconOpensTheItemsInformation) {
    InventoryUsePopup* popup = Open(Item(kPACK, 2));
    ASSERT_NE(popup, nullptr);
    popup->OnTouchItemIcon();
    Frame();
    ASSERT_NE(Get<ItemInfoPopup>(), nullptr);
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetItemName(kPACK)));
}

} // namespace
