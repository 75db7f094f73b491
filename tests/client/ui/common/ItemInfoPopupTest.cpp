/*
 * Opens the item popup for one item at a time, then reads its widgets or drives it with taps, the
 * back key and elapsed time to check how it fills, navigates and closes. The tests go through
 * Open, and several look the popup up again later, where null means it is gone. Closing has two
 * paths: the back key removes the popup within the same call, while the exit button and a shortcut
 * slot leave it alive for a while as it hides.
 */
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace {

class ItemInfoPopupTest : public PopupTest {
protected:
    // The popup is filled and put on top in the creation callback, then fetched by a fresh lookup,
    // so callers check for null. The test does not own the pointer and must not use it once the
    // popup has closed.
    static ItemInfoPopup* Open(int itemId) {
        PrefabCreator::CreateBundleSUI<ItemInfoPopup>([itemId](ItemInfoPopup* popup) {
            popup->UpdateUI(itemId);
            UIOrderManager::Instance()->SetTopSUI(popup);
        });
        return Get<ItemInfoPopup>();
    }
    // A failed ASSERT_NE leaves only this helper, not the test that called it. The scene is loaded
    // additively and made active in a separate step.
    static void EnterScene(const std::string& name, int index) {
        engine::SceneManager::RegisterScene(name, index, [](engine::Scene&) {});
        engine::Scene* scene = engine::SceneManager::LoadScene(name, engine::kLOAD_SCENE_MODE::Additive);
        ASSERT_NE(scene, nullptr);
        engine::SceneManager::SetActiveScene(scene);
    }
};

TEST_F(ItemInfoPopupTest, ShortcutsShowOutsideABattleAndHideInOne) {
    SetItem(1001001, 1234);
    struct Case {
        const char* Scene;
        int Index;
        bool Shortcuts;
    } cases[] = {{"Lobby", 1, true}, {"InGame", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scene);
        EnterScene(c.Scene, c.Index);
        ItemInfoPopup* popup = Open(1001001);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_TextOfItemName->GetText(), "Gold");
        EXPECT_EQ(popup->m_TextOfItemQty->GetText(), "Owned: 1234");
        EXPECT_FALSE(popup->m_TextOfDesc->GetText().empty());
        EXPECT_TRUE(popup->m_ObjectOfItemIcon->ActiveSelf());
        EXPECT_EQ(PlayingUISound(), ItemInfoPopup::kSOUND_SHOW);
        // Both cases expect two slots: in a battle the heading and the content object are hidden,
        // but the slots are still built.
        ASSERT_EQ(popup->ObtainSlots().size(), 2u) << "one slot per obtain entry";
        EXPECT_EQ(popup->ObtainSlots()[0]->GetInfo().SceneID, 310000);
        EXPECT_EQ(popup->m_ObjectOfGetText->ActiveSelf(), c.Shortcuts);
        EXPECT_EQ(popup->m_ObjectOfContent->ActiveSelf(), c.Shortcuts);
        EXPECT_EQ(Dumped("Daily Dungeon"), c.Shortcuts);
        UIInstanceManager::Instance()->Destroy<ItemInfoPopup>();
        Frame();
    }
}

TEST_F(ItemInfoPopupTest, AnItemWithoutObtainPlacesShowsNoHeadingAndFramesTheirOwnIcon) {
    // One of the three icon objects is on per item and the other two must be off: 1402001 shows
    // the profile frame icon, 1403001 the frame icon, 1002001 the item icon.
    struct Case {
        int Item;
        bool ItemIcon, FrameIcon, ProfileFrameIcon;
    } cases[] = {{1402001, false, false, true}, {1403001, false, true, false}, {1002001, true, false, false}};
    for (const Case& c : cases) {
        ItemInfoPopup* popup = Open(c.Item);
        ASSERT_NE(popup, nullptr) << c.Item;
        EXPECT_EQ(popup->m_TextOfItemQty->GetText(), "Owned: 0") << "an item not owned";
        EXPECT_FALSE(popup->m_ObjectOfGetText->ActiveSelf()) << c.Item;
        EXPECT_TRUE(popup->ObtainSlots().empty());
        EXPECT_EQ(popup->m_ObjectOfItemIcon->ActiveSelf(), c.ItemIcon) << c.Item;
        EXPECT_EQ(popup->m_ObjectOfFrameIcon->ActiveSelf(), c.FrameIcon) << c.Item;
        EXPECT_EQ(popup->m_ObjectOfProfileFrameIcon->ActiveSelf(), c.ProfileFrameIcon) << c.Item;
        // The deco takes the grade's line colour and keeps its own alpha.
        const engine::Color line = ColorHelper::InventorySlotLineColor(kGRADE::SR);
        for (const auto& deco : popup->m_SlotDeco) {
            EXPECT_FLOAT_EQ(deco->GetColor().r, line.r);
            EXPECT_FLOAT_EQ(deco->GetColor().a, 0.6f);
        }
        UIInstanceManager::Instance()->Destroy<ItemInfoPopup>();
        Frame();
    }
}

TEST_F(ItemInfoPopupTest, ExitThenBackPlaysOneClosingSoundAndDisposesOnce) {
    ItemInfoPopup* popup = Open(1001001);
    ASSERT_NE(popup, nullptr);
    int disposed = 0;
    popup->SetDisposeCallback([&disposed] { ++disposed; });
    Pool* slots = nullptr;
    ASSERT_TRUE(Pooling::Instance()->TryGetValue<InventoryGetInfoSlot>(slots));
    // Taken while the popup is open, so its two slots are in use and not counted here. The close
    // has to hand both back, hence parked + 2 below.
    const size_t parked = slots->ParkedCount();
    Run(0.3f);
    ASSERT_TRUE(engine::InputDriver::Tap("PopupCanvas/InventoryInfoPopup(Clone)/Window/ExitButton"));
    EXPECT_EQ(PlayingUISound(), ItemInfoPopup::kSOUND_CLOSE);
    for (InventoryGetInfoSlot* slot : popup->ObtainSlots()) EXPECT_FALSE(slot->m_Button->Interactable()) << "no shortcut while it hides";
    // With the close sound stopped here, the zero after the back key shows that the second request
    // to close plays nothing more.
    SoundManager::Instance()->StopUI();
    ASSERT_TRUE(engine::InputDriver::PressBack());
    EXPECT_EQ(PlayingUISound(), 0) << "the close sound played once";
    EXPECT_EQ(Get<ItemInfoPopup>(), nullptr);
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(slots->ParkedCount(), parked + 2);
    engine::LogCapture log;
    // Runs on past the exit that the tap began. The count has to stay at 1 although the back key
    // removed the popup partway through.
    Run(0.5f);
    EXPECT_EQ(disposed, 1) << "the end of the exit clip finds it gone";
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0);
}

TEST_F(ItemInfoPopupTest, TheBackKeyAloneClosesAtOnceWithTheSound) {
    Open(1002001);
    // Drops the opening sound, so the sound read after the back key can only come from the close.
    SoundManager::Instance()->StopUI();
    ASSERT_TRUE(engine::InputDriver::PressBack());
    EXPECT_EQ(Get<ItemInfoPopup>(), nullptr);
    EXPECT_EQ(PlayingUISound(), ItemInfoPopup::kSOUND_CLOSE);
}

TEST_F(ItemInfoPopupTest, AValidObtainSlotMovesThePlayerAndClosesThePopups) {
    std::vector<int> moved;
    ShortcutManager::Instance()->Register(310000, [&moved] { moved.push_back(310000); });
    // Another popup must be open before the tap, or the check that the others close would have
    // nothing to prove.
    PrefabCreator::CreateOrGetSUI<CommonPopup>([](CommonPopup* box) { box->ShowOneButtonPopup("under", std::nullopt, nullptr); });
    ItemInfoPopup* popup = Open(1001001);
    ASSERT_NE(popup, nullptr);
    InventoryGetInfoSlot* slot = popup->ObtainSlots()[0];
    EXPECT_TRUE(slot->m_ObjectOfUnlock->ActiveSelf());
    Run(0.3f);
    ASSERT_TRUE(engine::InputDriver::Tap(slot->GetSceneObject()));
    EXPECT_EQ(moved, std::vector<int>{310000});
    EXPECT_EQ(Get<CommonPopup>(), nullptr) << "the other popups close";
    EXPECT_TRUE(popup->m_IsButtonEscape) << "it closes through its exit";
    Run(0.5f);
    EXPECT_EQ(Get<ItemInfoPopup>(), nullptr);
}

// The popups close before the move: a place that opens on the popup canvas itself stays open.
TEST_F(ItemInfoPopupTest, APlaceOpenedOnThePopupCanvasOutlivesTheClosing) {
    // Both boxes are a CommonPopup, so a closing that came after the move would take this one down
    // too. Their texts tell them apart.
    ShortcutManager::Instance()->Register(310000, [] {
        PrefabCreator::CreateOrGetSUI<CommonPopup>([](CommonPopup* box) { box->ShowOneButtonPopup("there", std::nullopt, nullptr); });
    });
    PrefabCreator::CreateOrGetSUI<CommonPopup>([](CommonPopup* box) { box->ShowOneButtonPopup("under", std::nullopt, nullptr); });
    ItemInfoPopup* popup = Open(1001001);
    ASSERT_NE(popup, nullptr);
    Run(0.3f);
    ASSERT_TRUE(engine::InputDriver::Tap(popup->ObtainSlots()[0]->GetSceneObject()));
    Run(0.5f);
    EXPECT_EQ(Get<ItemInfoPopup>(), nullptr);
    ASSERT_NE(Get<CommonPopup>(), nullptr) << "the place reached is still open";
    EXPECT_TRUE(Dumped("there"));
    EXPECT_FALSE(Dumped("under"));
}

TEST_F(ItemInfoPopupTest, AnUnknownItemIsLoggedAndItsEmptyPopupCloses) {
    // Capturing starts before Open because the warning is logged while the popup fills. The popup
    // is still created, with an empty name, and goes away by itself.
    engine::LogCapture log;
    ItemInfoPopup* popup = Open(424242);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(log.CountContaining("424242", engine::kLOG_LEVEL::Warning), 1);
    EXPECT_TRUE(popup->m_TextOfItemName->GetText().empty());
    Run(0.1f);
    EXPECT_EQ(Get<ItemInfoPopup>(), nullptr);
}

} // namespace
