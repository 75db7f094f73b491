/*
 * Tests sticker geometry, storage, the choosing slot and the editor's save question on a bare 1000
 * by 600 area, without a lobby. Place and StickerStorage::Load fill the area, and Shown reads it
 * back as StickerState values in child order, which is also the drawing order. Layouts pass
 * through engine::Preferences under the user ids "p" and "q", which TearDown clears. Selection and
 * the edit event are static on LobbySticker and so shared by all stickers, which means a test has
 * to undo what it registers there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/data/tables/ItemTables.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/lobby/customisation/ChangeStickerSlot.h"
#include "client/lobby/customisation/LobbySticker.h"
#include "client/lobby/customisation/LobbyStickerSetting.h"
#include "client/data/player/DataManager.h"
#include "client/lobby/customisation/StickerStorage.h"
#include "client/lobby/customisation/StickerTemplates.h"
#include "engine/ui/Button.h"
#include "client/ui/common/PopupFixture.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Resources.h"

namespace {

constexpr const char* kSTICKER_TEMPLATE = "Tests/StickerGeometry/Sticker";

// A root with the picture and the handles under it, as the lobby's sticker template builds it.
void BuildSticker(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    auto* sticker = root.AddComponent<LobbySticker>();
    // The root is itself the sticker's movable part, so the picture and the handles below it
    // follow its position, size and turn.
    sticker->m_Sticker = &root;
    auto* picture = engine::SceneObject::CreateUI("Picture", root.GetTransform());
    sticker->m_StickerImage = picture->AddComponent<engine::Image>();
    auto* buttons = engine::SceneObject::CreateUI("Buttons", root.GetTransform());
    // Hidden from the start, since handles show only on a selected sticker.
    buttons->SetActive(false);
    sticker->m_Buttons = buttons;
}

class StickerTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Registered templates are not tied to one fixture, so later tests find the name taken and
        // must not register it again.
        if (!engine::Resources::HasTemplate(kSTICKER_TEMPLATE)) engine::Resources::RegisterTemplate(kSTICKER_TEMPLATE, BuildSticker);
        m_Area = engine::SceneObject::CreateUI("StickerArea", engine::SceneObject::CreateUI("Canvas")->GetTransform());
        // Positions are measured from the centre, so x runs from -500 to 500 and y from -300 to
        // 300. The limits expected in the tests below follow from these numbers.
        m_Area->GetTransform()->SetSizeDelta({1000, 600});
    }
    void TearDown() override {
        for (const char* uid : {"p", "q"}) engine::Preferences::DeleteKey(StickerStorage::BuildKey(uid));
        PopupTest::TearDown();
    }
    // Builds an editable sticker bound to the area and applies the given state. The sibling index
    // is the one the new object already has, so it stays on top of those placed before it.
    LobbySticker* Place(engine::Vector2 position, engine::Vector2 size, float rotation = 0, int item = 1501001) {
        engine::SceneObject* object = engine::Instantiate(kSTICKER_TEMPLATE, m_Area->GetTransform());
        auto* sticker = object->GetComponent<LobbySticker>();
        sticker->SetEditable(true);
        sticker->SetPanel(m_Area->GetTransform());
        sticker->ItemId = item;
        sticker->UpdateUI();
        sticker->Apply({item, position, size, rotation, false, object->GetTransform()->GetSiblingIndex()});
        return sticker;
    }
    // Children without a LobbySticker are passed over. The order is that of the children, so
    // back() is the topmost sticker.
    std::vector<StickerState> Shown() const {
        std::vector<StickerState> states;
        for (engine::Transform* child : m_Area->GetTransform()->Children())
            if (auto* sticker = child->GetSceneObject()->GetComponent<LobbySticker>()) states.push_back(sticker->Capture());
        return states;
    }
    engine::Transform* Area() const { return m_Area->GetTransform(); }

    engine::SceneObject* m_Area = nullptr;
};

TEST_F(StickerTest, AStickerIsKeptInsideItsPanel) {
    struct Case {
        const char* Name;
        engine::Vector2 At, Size, Expected;
    };
    // The panel spans -500..500 by -300..300.
    const Case cases[] = {
        {"inside", {100, 50}, {100, 100}, {100, 50}},
        {"past the left", {-480, 0}, {100, 100}, {-450, 0}},
        {"past the right and top", {470, 290}, {100, 100}, {450, 250}},
        {"wider than the panel", {-300, 0}, {1000, 100}, {0, 0}},
    };
    // Half the sticker's size is taken off each edge: 100 wide leaves centres from -450 to 450, so
    // -480 becomes -450 and 470 becomes 450, and 100 high turns 290 into 250. At the full width of
    // 1000 only x 0 is left.
    for (const Case& test : cases) {
        LobbySticker* sticker = Place({0, 0}, test.Size);
        // Written straight to the root after Place, so the shift measured below comes from
        // ClampInsidePanel alone.
        sticker->Root()->SetSizeDelta(test.Size);
        sticker->Root()->SetAnchoredPosition(test.At);
        sticker->ClampInsidePanel();
        EXPECT_FLOAT_EQ(sticker->Root()->AnchoredPosition().x, test.Expected.x) << test.Name;
        EXPECT_FLOAT_EQ(sticker->Root()->AnchoredPosition().y, test.Expected.y) << test.Name;
    }
    // Larger than the panel: flush with its max edge.
    LobbySticker* wide = Place({0, 0}, {100, 100});
    wide->Root()->SetSizeDelta({1200, 100});
    wide->Root()->SetAnchoredPosition({-50, 0});
    wide->ClampInsidePanel();
    // Half of 1200 is 600, so the centre ends at -100: the right edge meets 500 and the left one
    // hangs out to -700.
    EXPECT_FLOAT_EQ(wide->Root()->AnchoredPosition().x + 600, 500);
    // Fitting shrinks both sides by one factor.
    wide->FitInsidePanel();
    EXPECT_FLOAT_EQ(wide->Root()->SizeDelta().x, 1000);
    // The width goes from 1200 to 1000, a factor of 0.833, which takes the height from 100 to
    // 83.33.
    EXPECT_NEAR(wide->Root()->SizeDelta().y, 100 * 1000.0f / 1200, 1e-3);
}

TEST_F(StickerTest, TurnsWrapAndStopWhereTheStickerStillFits) {
    // One full turn is added or taken off: 190 - 360 = -170 and 540 - 360 = 180. A half turn stays
    // 180 and does not flip to -180.
    const std::pair<float, float> wraps[] = {{0, 0}, {190, -170}, {-190, 170}, {540, 180}, {360, 0}, {-90, -90}, {180, 180}};
    for (const auto& [in, out] : wraps) EXPECT_FLOAT_EQ(LobbySticker::WrapAngle(in), out) << in;

    // 700 wide in a panel 600 high: it cannot stand upright.
    LobbySticker* sticker = Place({0, 0}, {700, 100});
    // Upright, the 700 wide sticker would need 700 of the panel's 600 height, so the turn must
    // stop on the way.
    sticker->RotateTo(90);
    const float turned = sticker->Root()->LocalEulerAngles().z;
    float limit = 0;
    // Finds the largest fitting angle by brute force, independently of the code under test. The
    // turned box is 700 sin r + 100 cos r high, which passes 600 at about 49.9 degrees. Its width
    // never exceeds about 707, well within 1000, so height alone sets the limit.
    for (float a = 0; a <= 90; a += 0.001f) {
        const float r = a / LobbySticker::kRAD_TO_DEG;
        if (700 * std::sin(r) + 100 * std::cos(r) > 600) break;
        limit = a;
    }
    EXPECT_LE(turned, limit + 1e-3f);
    // 90 / 128 is about 0.7, so a stop between roughly 49.2 and 49.9 degrees is accepted.
    EXPECT_GE(turned, limit - 90.0f / 128) << "within 1/128 of the requested turn";
    EXPECT_TRUE(sticker->IsInsidePanel());
    // A turn that fits is taken whole.
    LobbySticker* small = Place({0, 0}, {100, 50});
    small->RotateTo(45);
    EXPECT_NEAR(small->Root()->LocalEulerAngles().z, 45, 1e-3);
}

TEST_F(StickerTest, ResizingKeepsTheConfiguredScaleAndThePanel) {
    LobbySticker* sticker = Place({0, 0}, {200, 100});
    const engine::Vector2 base = sticker->BaseSize();
    // The height divides the width below, so a base size of zero has to end the test here.
    ASSERT_GT(base.y, 0);
    const float aspect = base.x / base.y;
    struct Case {
        float Asked, Kept;
    };
    // "StickerResoureSize" holds 0.5, 1, 2.
    for (const Case& test : {Case{5, 2}, Case{0.1f, 0.5f}, Case{1.5f, 1.5f}}) {
        // The scale refers to the base size and not to the current one: the cases run on one
        // sticker, and 1.5 after 0.5 still gives 1.5 times the base height.
        sticker->ResizeTo(test.Asked);
        EXPECT_NEAR(sticker->Root()->SizeDelta().y, base.y * test.Kept, 1e-3) << test.Asked;
        EXPECT_NEAR(sticker->Root()->SizeDelta().x / sticker->Root()->SizeDelta().y, aspect, 1e-3) << test.Asked;
    }
    LobbySticker* tall = Place({0, 0}, {100, 400});
    tall->ResizeTo(2);
    EXPECT_LE(tall->Root()->SizeDelta().y, 600.0f + 1e-3f) << "the panel limits further";
    EXPECT_TRUE(tall->IsInsidePanel());
}

TEST_F(StickerTest, ASavedLayoutComesBackMirroredAndInOrder) {
    LobbySticker* first = Place({-200, 50}, {120, 80}, 30);
    LobbySticker* second = Place({150, -40}, {90, 90}, 0, 1502001);
    // Mirrors only the second sticker, so that a flag restored to the wrong one would be noticed.
    second->OnTouchChangeButton();
    // Selecting raises the first above the second; the save keeps it on top.
    LobbySticker::ShowButtons(first);
    StickerStorage::Save(Area(), "p");
    const std::string text = engine::Preferences::GetString(StickerStorage::BuildKey("p"));
    // An ordered document keeps the keys as they stand in the text. The plain json type sorts them
    // by name, and the checks on key order would then say nothing about the file.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : document.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Uid", "Items"}));
    ASSERT_EQ(document["Items"].size(), 2u);
    keys.clear();
    for (const auto& [key, value] : document["Items"][0].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ItemId", "AnchoredPos", "SizeDelta", "RotationZ", "FlipX", "SiblingIndex"}));
    EXPECT_EQ(document["Items"][1]["ItemId"], 1501001) << "the selected one last";

    // Captured while the first sticker is still raised, so this order matches the one just saved.
    const std::vector<StickerState> saved = Shown();
    engine::SceneObject::DestroyChildren(Area(), true);
    // A stray sticker that Load has to clear away; if it stayed, the count compared below would be
    // one too high.
    Place({0, 0}, {50, 50});
    StickerStorage::Load(Area(), kSTICKER_TEMPLATE, false, "p");
    const std::vector<StickerState> loaded = Shown();
    ASSERT_EQ(loaded.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(loaded[i].ItemId, saved[i].ItemId) << i;
        EXPECT_EQ(loaded[i].FlipX, saved[i].FlipX) << i;
        EXPECT_EQ(loaded[i].SiblingIndex, saved[i].SiblingIndex) << i;
        EXPECT_NEAR(loaded[i].RotationZ, saved[i].RotationZ, 1e-3) << i;
        EXPECT_NEAR(loaded[i].AnchoredPos.x, saved[i].AnchoredPos.x, 1e-3) << i;
        EXPECT_NEAR(loaded[i].SizeDelta.y, saved[i].SizeDelta.y, 1e-3) << i;
    }
    EXPECT_TRUE(loaded[0].FlipX) << "the mirrored one";
    for (engine::Transform* child : Area()->Children()) EXPECT_FALSE(child->GetSceneObject()->GetComponent<LobbySticker>()->IsEditable());
}

TEST_F(StickerTest, AMissingOrUnreadableDocumentLeavesTheAreaAndAccountsStayApart) {
    Place({10, 10}, {80, 80});
    // Four ways to be unreadable: broken syntax, no Items, Items that is not a list, and a root
    // that is not an object. The sticker already placed must outlast them all, so Load may clear
    // the area only after the document has proved usable.
    for (const char* text : {"{not json", R"({"Uid":"p"})", R"({"Uid":"p","Items":7})", "[]"}) {
        engine::Preferences::SetString(StickerStorage::BuildKey("p"), text);
        StickerStorage::Load(Area(), kSTICKER_TEMPLATE, false, "p");
        EXPECT_EQ(Shown().size(), 1u) << text;
    }
    StickerStorage::Load(Area(), kSTICKER_TEMPLATE, false, "q");
    EXPECT_EQ(Shown().size(), 1u) << "no document for q";

    // The document for p now holds one sticker and the one for q will hold two, so the counts tell
    // the accounts apart.
    StickerStorage::Save(Area(), "p");
    Place({-100, 0}, {80, 80});
    StickerStorage::Save(Area(), "q");
    // The area holds two stickers at this point, so coming down to one shows that Load replaces
    // the children and does not add to them.
    StickerStorage::Load(Area(), kSTICKER_TEMPLATE, true, "p");
    EXPECT_EQ(Shown().size(), 1u) << "p's own layout";
    StickerStorage::Load(Area(), kSTICKER_TEMPLATE, true, "q");
    EXPECT_EQ(Shown().size(), 2u);

    // More than the limit: the first ten.
    StickerStorage::Wrapper many{"p", {}};
    // Twelve entries with ids 1501001 to 1501012. With the first ten kept, the last one shown is
    // 1501010.
    for (int i = 0; i < 12; ++i) many.Items.push_back({1501001 + i, {0, 0}, {40, 40}, 0, false, i});
    engine::Preferences::SetString(StickerStorage::BuildKey("p"), StickerStorage::ToJson(many));
    StickerStorage::Load(Area(), kSTICKER_TEMPLATE, false, "p");
    const std::vector<StickerState> shown = Shown();
    // Fatal on a mismatch, because back() on an empty vector is undefined.
    ASSERT_EQ(shown.size(), StickerStorage::kMAX_STICKERS);
    EXPECT_EQ(shown.back().ItemId, 1501001 + 9);
}

TEST_F(StickerTest, TheLobbysStickerTemplateMirrorsAndDeletesFromItsHandles) {
    // The lobby's real template is needed here: the one from BuildSticker has no Mirror or Delete
    // under its handles.
    RegisterStickerTemplates();
    StickerStorage::Wrapper saved{"p", {{1501001, {100, 0}, {120, 120}, 0, false, 0}, {1502001, {-100, 0}, {120, 120}, 0, false, 1}}};
    engine::Preferences::SetString(StickerStorage::BuildKey("p"), StickerStorage::ToJson(saved));
    StickerStorage::Load(Area(), kLOBBY_STICKER_TEMPLATE, true, "p");
    ASSERT_EQ(Shown().size(), 2u);
    auto* first = Area()->Children()[0]->GetSceneObject()->GetComponent<LobbySticker>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->m_Buttons->ActiveSelf()) << "loaded with the handles hidden";
    int edits = 0;
    // The event is static and the lambda refers to a local counter, so it must be removed before
    // the test returns. An ASSERT between Add and Remove could return early and leave the listener
    // with a dangling reference.
    LobbySticker::AnyEdited().Add(this, [&edits] { ++edits; });
    first->OnTouchSticker();
    EXPECT_TRUE(first->m_Buttons->ActiveSelf());
    EXPECT_EQ(first->Root()->GetSiblingIndex(), 1) << "raised while selected";
    engine::Transform* handles = first->m_Buttons->GetTransform();
    handles->Find("Mirror")->GetSceneObject()->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_TRUE(first->Capture().FlipX);
    // Passing null clears the selection, which also has to undo the raise from index 0 to 1.
    LobbySticker::ShowButtons(nullptr);
    EXPECT_EQ(first->Root()->GetSiblingIndex(), 0) << "back in its place";
    first->OnTouchSticker();
    handles->Find("Delete")->GetSceneObject()->GetComponent<engine::Button>()->OnClick().Invoke();
    // A frame passes before counting, so a removal deferred within the frame is done as well.
    Frame();
    EXPECT_EQ(Shown().size(), 1u);
    // The mirror and the deletion count as edits; the two selections do not.
    EXPECT_EQ(edits, 2);
    LobbySticker::AnyEdited().Remove(this);
}

TEST_F(StickerTest, ASlotPlacesANewStickerAtTheCentreUpToTen) {
    RegisterStickerTemplates();
    engine::SceneObject* object = engine::SceneObject::CreateUI("Slot");
    auto* slot = object->AddComponent<ChangeStickerSlot>();
    // The test never assigns m_Toggle, so the slot has to find this component on its own object.
    object->AddComponent<engine::Toggle>();
    slot->m_StickerPrefab = kLOBBY_STICKER_TEMPLATE;
    slot->InitContext(Area());
    const Item* item = TableManager::Instance()->GetItem(1501001);
    ASSERT_NE(item, nullptr);
    slot->UpdateUI(0, item);
    // Counts active toasts only, as hidden ones may stay in the content. Asking HasCanvas first
    // gives 0 while no toast canvas exists.
    auto toasts = [] {
        int count = 0;
        if (UIToastCanvas::HasCanvas())
            for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
                if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf()) ++count;
        return count;
    };
    // Chooses the same slot afresh. It is deselected first so that the choice is new, and the
    // toggle is set without notifying so that OnToggleChanged runs just once, by the direct call.
    auto choose = [slot] {
        slot->ForceDeselect();
        slot->m_Toggle->SetIsOnWithoutNotify(true);
        slot->OnToggleChanged();
    };
    for (int i = 0; i < ChangeStickerSlot::kMAX_STICKER_COUNT; ++i) choose();
    ASSERT_EQ(Shown().size(), 10u);
    EXPECT_EQ(toasts(), 0);
    const StickerState last = Shown().back();
    EXPECT_EQ(last.ItemId, 1501001);
    EXPECT_FLOAT_EQ(last.AnchoredPos.x, 0);
    EXPECT_FLOAT_EQ(last.AnchoredPos.y, 0);
    int selected = 0;
    // Adds up the active flags, so 1 means that the earlier nine lost their handles as newer
    // stickers arrived.
    for (engine::Transform* child : Area()->Children()) selected += child->GetSceneObject()->GetComponent<LobbySticker>()->m_Buttons->ActiveSelf();
    EXPECT_EQ(selected, 1) << "only the newest shows its handles";
    choose();
    EXPECT_EQ(Shown().size(), 10u) << "the eleventh is refused";
    EXPECT_EQ(toasts(), 1);
    engine::SceneObject::DestroyChildren(Area()->Children().front(), true);
    // Destroyed immediately, since the next choice counts the stickers without a frame in between.
    engine::Object::DestroyImmediate(Area()->Children().front()->GetSceneObject());
    choose();
    EXPECT_EQ(Shown().size(), 10u) << "a deleted one makes room";
    EXPECT_EQ(toasts(), 1);
}

TEST_F(StickerTest, LeavingWithUnsavedChangesAsksOnceAndTheLobbyShowsTheSavedLayout) {
    // The setting is given no user id below, so it has to take it from the player data, and that
    // must be the id the layout is saved under.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "p"}})"));
    Place({0, 0}, {100, 100});
    StickerStorage::Save(Area(), "p");
    engine::SceneObject* editor = engine::SceneObject::CreateUI("StickerSetting");
    // Kept inactive until its fields are filled, so that the work done on activation finds the
    // area, the template and the popups.
    editor->SetActive(false);
    auto* setting = editor->AddComponent<Brackwen::Lobby::LobbyStickerSetting>();
    setting->m_StickerArea = Area();
    setting->m_StickerPrefab = kSTICKER_TEMPLATE;
    setting->m_SaveButtonBlock = engine::SceneObject::CreateUI("SaveBlock", editor->GetTransform());
    setting->m_SaveConfirmPopup = engine::SceneObject::CreateUI("SavePopup", editor->GetTransform());
    setting->m_ResetPopupObject = engine::SceneObject::CreateUI("ResetPopup", editor->GetTransform());
    int exits = 0;
    // The callback handed to TryShowSaveConfirm, which must hold it back until the question is
    // answered. The counter shows when it ran and how often.
    auto leave = [&] {
        // The lobby's closing reload, not editable.
        ++exits;
        StickerStorage::Load(Area(), kSTICKER_TEMPLATE, false, "p");
    };
    // Looked up again on each use, because Load replaces the stickers and an earlier pointer would
    // dangle.
    auto first = [this] { return Area()->Children().front()->GetSceneObject()->GetComponent<LobbySticker>(); };

    editor->SetActive(true);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(first()->IsEditable());
    EXPECT_TRUE(setting->m_SaveButtonBlock->ActiveSelf()) << "nothing to save yet";
    // False means that no question was raised. The callback is not run in that case either, as the
    // count of 0 further down confirms, so leaving is then up to the caller.
    EXPECT_FALSE(setting->TryShowSaveConfirm(leave)) << "nothing unsaved";

    // Don't save: one question, then the saved layout.
    first()->OnTouchChangeButton();
    EXPECT_FALSE(setting->m_SaveButtonBlock->ActiveSelf());
    ASSERT_TRUE(setting->TryShowSaveConfirm(leave));
    EXPECT_TRUE(setting->m_SaveConfirmPopup->ActiveSelf());
    EXPECT_TRUE(Brackwen::Lobby::LobbyStickerSetting::AnyPopupOpen());
    EXPECT_EQ(exits, 0);
    // Declining runs the callback once, and the reload inside it is what drops the unsaved mirror.
    setting->OnClickSaveCancel();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(setting->m_SaveConfirmPopup->ActiveSelf());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_FALSE(Shown()[0].FlipX) << "the unsaved mirror is gone";

    // A reset, then leaving: nothing asked, the saved sticker back.
    editor->SetActive(false);
    // Switched off and on to begin a new editing session, as the callback has just reloaded the
    // stickers with editable false.
    editor->SetActive(true);
    setting->OnTouchReset();
    setting->OnTouchResetConfirm();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(setting->TryShowSaveConfirm(leave));
    // Called by hand, since nothing was asked and so nothing else will run it. The reset left the
    // document alone, so the reload finds the saved sticker.
    leave();
    EXPECT_EQ(Shown().size(), 1u);

    // Save: stored, then left.
    editor->SetActive(false);
    editor->SetActive(true);
    first()->OnTouchChangeButton();
    ASSERT_TRUE(setting->TryShowSaveConfirm(leave));
    // The save has to come before the callback. The callback reloads from the preferences, so in
    // the other order the mirrored sticker would be replaced by the old one.
    setting->OnClickSaveConfirm();
    EXPECT_FALSE(setting->HasUnsavedChanges());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].FlipX) << "saved before leaving";
    editor->SetActive(false);
    // The static instance exists only while the editor is active, so callers have to expect null
    // once it is closed.
    EXPECT_EQ(Brackwen::Lobby::LobbyStickerSetting::Instance(), nullptr);
}

} // namespace
