/*
 * Drives the sticker editor inside a loaded lobby: listing, placing, saving, resetting, selecting
 * by tap and previewing. SetUp feeds the item table and the player's data before it loads the
 * scene, and the tests then act through m_Lobby, calling OpenPanel before they touch the setting
 * or its slots. Saved layouts live in engine::Preferences under a key built from the user id, so a
 * test that needs stickers on opening writes the document first. Time passes only through Frame
 * and Frames, so a check placed before them demands an immediate effect, and one placed after them
 * allows for animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/LobbyReopenFixture.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/LobbyUI.h"
#include "client/lobby/customisation/ChangeStickerSlot.h"
#include "client/lobby/customisation/LobbySticker.h"
#include "client/lobby/customisation/LobbyStickerPanel.h"
#include "client/lobby/customisation/StickerPopups.h"
#include "client/lobby/customisation/StickerStorage.h"
#include "engine/core/Preferences.h"
#include "engine/input/InputDriver.h"
#include "support/ScriptedNetwork.h"

namespace {

using namespace Brackwen::Lobby;

// A lobby whose player owns character stickers 1501001 and 1501003 (not 1501002)
// and the backdrop sticker 1502001.
class StickerPanelTest : public LobbyReopenTest {
protected:
    void SetUp() override {
        LobbyReopenTest::SetUp();
        // Preferences are stored apart from the fixture, so a layout left under this key would
        // show up in the lobby loaded below.
        engine::Preferences::DeleteKey(StickerStorage::BuildKey("p"));
        // Requests are answered with an empty success envelope, so what the lobby shows comes from
        // the tables and user data set here.
        m_Network.Transport().SetHandler([](const platform::HttpRequest&) {
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope("{}"));
        });
        // The item rows are deliberately out of index order: with 1501003 first, a list reading
        // 1501001, 1501003 proves sorting and not mere table order. ItemType 1501 fills the
        // character tab and 1502 the background tab.
        LoadBundles({{"Scripts/Table/ChapterGroup", R"([{"Index": 1, "StageMainGroup": 1, "ChapterString": 0}])"},
                     {kACTOR, R"([{"Index": 10101, "Type": 1}])"},
                     {"Scripts/Table/Item", R"([
                         {"Index": 1501003, "ItemType": 1501, "Icon": "Item_1501003"},
                         {"Index": 1501001, "ItemType": 1501, "Icon": "Item_1501001"},
                         {"Index": 1501002, "ItemType": 1501, "Icon": "Item_1501002"},
                         {"Index": 1502001, "ItemType": 1502, "Icon": "Item_1502001"}])"}});
        // 1501002 is in the list with count 0, so ownership has to be judged by the count and not
        // by the presence of an entry. The user id must match the one given to BuildKey.
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "p", "level": 1},
            "esperList": [{"tid": 10101}],
            "itemList": [{"tid": 1501003, "count": 1}, {"tid": 1501001, "count": 2}, {"tid": 1501002, "count": 0}, {"tid": 1502001, "count": 1}]})"));
        FlashShopObserver::Instance()->Sleep();
        ASSERT_TRUE(Load(kSCENE::Lobby));
        m_Lobby = UIInstanceManager::Instance()->GetObject<LobbyUI>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_Lobby
        // without checking it.
        ASSERT_NE(m_Lobby, nullptr);
        Frames(5);
    }
    void TearDown() override {
        engine::Preferences::DeleteKey(StickerStorage::BuildKey("p"));
        LobbyReopenTest::TearDown();
    }

    // Opens the editor through the lobby's own touch handler and waits 30 frames for the opening
    // to finish. Whatever should be loaded on opening has to be stored before this call.
    LobbyStickerPanel* OpenPanel() {
        m_Lobby->OnTouchLobbySticker(true);
        Frames(30);
        return m_Lobby->m_LobbyStickerPanel.Get();
    }
    // Dereferences the panel and its setting unchecked, so it belongs after OpenPanel.
    LobbyStickerSetting& Setting() { return *m_Lobby->m_LobbyStickerPanel->m_Setting; }
    engine::Transform* Area() const { return m_Lobby->m_StickerArea->GetTransform(); }
    // Searched anew on each call, so the result follows stickers placed, removed or reloaded since
    // the last one. Pointers taken earlier do not survive a reload.
    std::vector<LobbySticker*> Stickers() const { return Area()->GetSceneObject()->GetComponentsInChildren<LobbySticker>(true); }
    // Slots() can hold slots that are not on show, so only those active in the hierarchy count.
    // The ids keep slot order, which lets callers check the sorting too.
    static std::vector<int> Listed(const LobbyStickerSetting& setting) {
        std::vector<int> ids;
        for (ChangeStickerSlot* slot : setting.Slots())
            if (slot->GetSceneObject()->ActiveInHierarchy()) ids.push_back(slot->m_Data->Index);
        return ids;
    }
    // Chooses the listed item as a tap on its slot does.
    void Choose(int item) {
        // An id without a slot chooses nothing and reports nothing; the sticker counts asserted
        // afterwards reveal it.
        for (ChangeStickerSlot* slot : Setting().Slots())
            if (slot->m_Data->Index == item) slot->m_Toggle->SetIsOn(true);
        Frame();
    }
    // The key the UI sound player holds now, which tells an opening question (4) from a closing
    // one (5).
    static int LastUISound() { return SoundManager::Instance()->UIPlayer()->GetKey(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // A member, so the scripted transport lives as long as the fixture, TearDown included.
    ScriptedNetwork m_Network;
    LobbyUI* m_Lobby = nullptr;
};

TEST_F(StickerPanelTest, OpeningListsTheOwnedStickersOfEachTabAndLiftsTheAreaBetweenBlockerAndControls) {
    engine::Transform* root = m_Lobby->GetTransform();
    // Taken before opening, because the panel moves the area among its siblings and must restore
    // this index on closing.
    const int before = Area()->GetSiblingIndex();
    LobbyStickerPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsActivePanel());
    EXPECT_FALSE(m_Lobby->GetBackground()->IsGyroEnable()) << "no tilt while stickers are edited";
    const int area = Area()->GetSiblingIndex();
    // Compared as differences, so other children of the lobby root do not matter. With the area at
    // 7, the blocker is at 5, the edit layer at 6 and the panel at 8.
    EXPECT_EQ(root->Find("StickerBlocker")->GetSiblingIndex(), area - 2);
    EXPECT_EQ(root->Find("StickerEditLayer")->GetSiblingIndex(), area - 1);
    EXPECT_EQ(panel->GetTransform()->GetSiblingIndex(), area + 1) << "the panel's controls above the stickers";

    EXPECT_TRUE(Setting().m_CharacterTabToggle->IsOn());
    EXPECT_EQ(Listed(Setting()), (std::vector<int>{1501001, 1501003})) << "owned only, by index";
    // No frame passes before the list is read, so the slots must be rebuilt within the toggle's
    // own change callback.
    Setting().m_BackgroundTabToggle->SetIsOn(true);
    EXPECT_EQ(Listed(Setting()), (std::vector<int>{1502001}));
    Setting().m_CharacterTabToggle->SetIsOn(true);
    EXPECT_EQ(Listed(Setting()), (std::vector<int>{1501001, 1501003})) << "the slots come back from the pool";

    Choose(1501003);
    ASSERT_EQ(Stickers().size(), 1u);
    EXPECT_EQ(Stickers()[0]->ItemId, 1501003);
    EXPECT_TRUE(Stickers()[0]->IsEditable());
    EXPECT_TRUE(Setting().HasUnsavedChanges());
    // The block lies over the save button while there is nothing to save, so inactive means that
    // saving is possible.
    EXPECT_FALSE(Setting().m_SaveButtonBlock->ActiveSelf());
    // Switching tabs deselects every slot.
    Setting().m_BackgroundTabToggle->SetIsOn(true);
    Setting().m_CharacterTabToggle->SetIsOn(true);
    for (ChangeStickerSlot* slot : Setting().Slots()) {
        EXPECT_FALSE(slot->m_Toggle->IsOn());
        EXPECT_FALSE(slot->m_Highlight->ActiveSelf());
    }

    // Saving first clears the unsaved state, so the back button leaves at once and does not raise
    // the question.
    Setting().OnTouchSave();
    panel->OnTouchBack();
    Frames(30);
    EXPECT_FALSE(panel->IsActivePanel());
    EXPECT_EQ(Area()->GetSiblingIndex(), before) << "back in its place";
    EXPECT_TRUE(m_Lobby->GetBackground()->IsGyroEnable());
    ASSERT_EQ(Stickers().size(), 1u);
    EXPECT_FALSE(Stickers()[0]->IsEditable()) << "the lobby shows the saved layout";
}

// Three rounds through one question: dismissed with the back key, answered with don't save, and
// answered with save. Only the last may write the document.
TEST_F(StickerPanelTest, LeavingUnsavedAsksOnceAndTheBackKeyClosesTheQuestionFirst) {
    LobbyStickerPanel* panel = OpenPanel();
    Choose(1501001);
    panel->OnTouchBack();
    StickerSavePopup* ask = Setting().m_SavePopup.Get();
    ASSERT_TRUE(ask->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(ask->m_Animation->IsPlaying(StickerSavePopup::kPOPUP_SHOW));
    EXPECT_EQ(LastUISound(), 4);
    EXPECT_TRUE(LobbyStickerSetting::AnyPopupOpen());

    // The back key: the question goes at the end of its clip, the panel stays.
    m_Lobby->OnEscapeEvent();
    EXPECT_EQ(LastUISound(), 5);
    // The open flag drops with no frame passed, while the popup object is checked only after its
    // clip has had time to run. Code that asks AnyPopupOpen therefore does not wait for the
    // animation.
    EXPECT_FALSE(LobbyStickerSetting::AnyPopupOpen());
    Frames(30);
    EXPECT_FALSE(ask->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(panel->IsActivePanel());
    EXPECT_EQ(Stickers().size(), 1u) << "nothing lost";

    // Asked again; don't save: the lobby shows the saved layout, which is none.
    m_Lobby->OnEscapeEvent();
    // With the question closed, the same key reaches the panel again, and the sticker still
    // unsaved raises the question a second time.
    ASSERT_TRUE(ask->GetSceneObject()->ActiveSelf());
    Setting().OnClickSaveCancel();
    Frames(30);
    EXPECT_FALSE(panel->IsActivePanel());
    EXPECT_FALSE(ask->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Stickers().empty()) << "no saved layout: no sticker";
    // Declining must not write even an empty document, so the key stays absent.
    EXPECT_FALSE(engine::Preferences::HasKey(StickerStorage::BuildKey("p")));

    // Saved from the question: stored, then left.
    panel = OpenPanel();
    Choose(1501003);
    panel->OnTouchBack();
    // Confirmed with no frame after the question appeared, so the answer has to work while the
    // show clip is still starting.
    Setting().OnClickSaveConfirm();
    Frames(30);
    EXPECT_FALSE(panel->IsActivePanel());
    ASSERT_EQ(Stickers().size(), 1u);
    EXPECT_EQ(Stickers()[0]->ItemId, 1501003);
    EXPECT_FALSE(Stickers()[0]->IsEditable());
}

TEST_F(StickerPanelTest, AResetThenLeavingAsksNothingAndKeepsTheSavedLayout) {
    StickerStorage::Wrapper saved{"p", {{1501001, {100, 0}, {120, 120}, 0, false, 0}, {1502001, {-200, 0}, {120, 120}, 0, false, 1}}};
    // Stored before OpenPanel, because opening reads the document. The initialisers run in the
    // order item, position, size, rotation, mirror, sibling index.
    engine::Preferences::SetString(StickerStorage::BuildKey("p"), StickerStorage::ToJson(saved));
    LobbyStickerPanel* panel = OpenPanel();
    ASSERT_EQ(Stickers().size(), 2u);

    Setting().OnTouchReset();
    StickerResetPopup* reset = Setting().m_ResetPopup.Get();
    ASSERT_TRUE(reset->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(reset->m_Animation->IsPlaying(StickerResetPopup::kPOPUP_SHOW));
    EXPECT_TRUE(LobbyStickerSetting::AnyPopupOpen());
    // A sticker changes no selection while the popup is open.
    LobbySticker* first = Stickers()[0];
    LobbySticker::ShowButtons(first);
    EXPECT_FALSE(first->m_Buttons->ActiveSelf());

    reset->OnTouchResetConfirm();
    EXPECT_TRUE(Stickers().empty());
    EXPECT_FALSE(reset->GetSceneObject()->ActiveSelf()) << "gone at once";
    EXPECT_FALSE(LobbyStickerSetting::AnyPopupOpen());
    EXPECT_TRUE(Setting().m_SaveButtonBlock->ActiveSelf());
    // An emptied area counts as unchanged although the document still holds two stickers. That is
    // why leaving asks nothing, and why both are back once the lobby reloads its layout.
    EXPECT_FALSE(Setting().HasUnsavedChanges());

    m_Lobby->OnEscapeEvent();
    Frames(30);
    EXPECT_FALSE(panel->IsActivePanel()) << "nothing asked";
    EXPECT_EQ(Stickers().size(), 2u) << "the saved layout again";
}

TEST_F(StickerPanelTest, APressSelectsTheTopStickerUnderItAndAPressElsewhereNone) {
    // The second lies over most of the first, a sticker of an item the player no longer owns.
    StickerStorage::Wrapper saved{"p", {{1501002, {0, 0}, {200, 200}, 0, false, 0}, {1502001, {60, 0}, {200, 200}, 0, false, 1}}};
    // The first spans x -100 to 100 and the second -40 to 160. They share -40 to 100, so the first
    // one's centre at x 0 lies under both.
    engine::Preferences::SetString(StickerStorage::BuildKey("p"), StickerStorage::ToJson(saved));
    OpenPanel();
    ASSERT_EQ(Stickers().size(), 2u);
    EXPECT_EQ(Stickers()[0]->ItemId, 1501002) << "kept on the lobby";
    EXPECT_EQ(Listed(Setting()), (std::vector<int>{1501001, 1501003})) << "but not offered";
    // Both pointers are taken before the tap, while the list is still in saved order; selecting a
    // sticker raises it among its siblings.
    LobbySticker* below = Stickers()[0];
    LobbySticker* above = Stickers()[1];
    auto shown = [](LobbySticker* s) { return s->m_Buttons->ActiveSelf(); };

    // The centre of the one below is covered by the one above.
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(below->m_StickerImage->GetSceneObject())));
    EXPECT_TRUE(shown(above));
    EXPECT_FALSE(shown(below));
    const engine::Vector3 centre = below->m_StickerImage->GetTransform()->Position();
    // The direct lookup must agree with the tap: at a point covered by both, the one drawn later
    // wins.
    EXPECT_EQ(LobbySticker::TopSticker({centre.x, centre.y}), above);
    // Far from both: none keeps its handles, and the raised one is back in its place.
    ASSERT_TRUE(engine::InputDriver::TapAt({20, 20}));
    EXPECT_FALSE(shown(above));
    EXPECT_FALSE(shown(below));
    EXPECT_EQ(above->Root()->GetSiblingIndex(), 1);
}

TEST_F(StickerPanelTest, ThePreviewHidesTheEditorUntilBackAndTheBackKeyGoesOnToLeave) {
    LobbyStickerPanel* panel = OpenPanel();
    panel->PlayPreviewShow();
    Frames(30);
    EXPECT_TRUE(panel->IsPreview());
    EXPECT_FALSE(panel->m_ViewButton->ActiveSelf());
    EXPECT_FALSE(panel->m_SettingButton->ActiveSelf());
    EXPECT_TRUE(Setting().GetSceneObject()->ActiveInHierarchy()) << "the editor keeps its state meanwhile";

    // The back button only leaves the preview.
    panel->OnTouchBack();
    Frames(30);
    EXPECT_FALSE(panel->IsPreview());
    EXPECT_TRUE(panel->m_ViewButton->ActiveSelf());
    EXPECT_TRUE(panel->m_SettingButton->ActiveSelf());
    EXPECT_TRUE(panel->IsActivePanel());

    // The back key leaves the preview and, with nothing unsaved, the panel.
    panel->PlayPreviewShow();
    // Pressed with no frame after the preview began, so it must end even during its show
    // animation. One press does both steps here because no sticker was chosen.
    m_Lobby->OnEscapeEvent();
    EXPECT_FALSE(panel->IsPreview());
    Frames(30);
    EXPECT_FALSE(panel->IsActivePanel());
}

} // namespace
