/*
 * Drives the battle-ready widgets and the guide picker on a live stage and checks what they show
 * after taps, direct calls and timed frames. One fixture places widgets from their templates and
 * records them for teardown; a second builds on it with a small set of user data and opens the
 * picker through its creator. Tests mostly act, let frames run, then read labels, padding, sprites
 * or the user data, because animation and destruction need frames to pass.
 */
#include "client/stage/StageFixture.h"

#include "client/foundation/content/SpriteManager.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/features/formation/BattleReadySpareWidgets.h"
#include "client/features/formation/GuideInventory.h"
#include "client/foundation/ui/Pooling.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputDriver.h"

namespace {
constexpr float kFRAME = 1.0f / 60;
}

// The widgets no screen places yet, placed by the test from their templates on the popup canvas.
class BattleReadyWidgetsTest : public StageTest {
protected:
    // Widgets and picker go first, then a frame runs so their removal takes effect before the slot
    // pools are emptied; the base teardown comes last because the steps above still need the
    // stage.
    void TearDown() override {
        for (const auto& placed : m_Placed)
            if (engine::SceneObject* object = placed.Get()) engine::Object::Destroy(object);
        UIInstanceManager::Instance()->Destroy<GuideInventory>();
        Frame(kFRAME);
        // Asking first avoids reaching for a pool in tests that never pooled a slot.
        if (Pooling::HasInstance()) {
            Pooling::Instance()->Clear<UIBattleRepeatSlot>();
            Pooling::Instance()->Clear<GuideListSlot>();
        }
        StageTest::TearDown();
    }
    template <typename T>
    T* Place(const std::string& path) {
        engine::SceneObject* canvas = engine::SceneObject::FindWithTag("PopupCanvas");
        // Without a canvas carrying the tag the object is made with no parent.
        engine::SceneObject* made = engine::Instantiate(path, canvas ? canvas->GetTransform() : nullptr);
        if (!made) return nullptr;
        // Recorded before the component lookup, so an object lacking T is still destroyed at
        // teardown although the caller gets null.
        m_Placed.emplace_back(made);
        return made->GetComponent<T>();
    }
    // Builds a selector with rows 1 to 5 and a chosen animation length, so each test can pick run
    // times just short of or past the end. The frame lets the rows be laid out before a test
    // measures them.
    UIBattleRepeatButton* RepeatButton(float seconds) {
        auto* button = Place<UIBattleRepeatButton>(UIBattleRepeatButton::kTEMPLATE_PATH);
        if (!button) return nullptr;
        button->m_SlotAniamtionEndTime = seconds;
        button->MakeRepeatSlots(1, 5);
        Frame(kFRAME);
        return button;
    }
    // The list slides by its top padding: padding equal to this height means closed, 0 means fully
    // open.
    static float FullHeight(const UIBattleRepeatButton& button) { return button.m_RepeatSlotRoot->RectHeight(); }

    // References rather than raw pointers, since a test may dispose of a widget itself; teardown
    // skips those that yield null.
    std::vector<engine::Ref<engine::SceneObject>> m_Placed;
};

TEST_F(BattleReadyWidgetsTest, TheRepeatSelectorListsItsCountsClosedOpensAndTheThirdRowClosesItWithThree) {
    UIBattleRepeatButton* button = RepeatButton(0.3f);
    ASSERT_NE(button, nullptr);
    std::vector<std::string> labels;
    for (UIBattleRepeatSlot* slot : button->RepeatSlots()) labels.push_back(slot->m_RepeatLabel->GetText());
    EXPECT_EQ(labels, (std::vector<std::string>{"X1", "X2", "X3", "X4", "X5"}));
    const float full = FullHeight(*button);
    EXPECT_FLOAT_EQ(full, 5 * button->RepeatSlots()[0]->Height());
    EXPECT_FLOAT_EQ(button->TopPadding(), full) << "it starts closed";
    std::vector<int> picked;
    // The test object is the key under which the handler is later removed.
    button->AddOnSelectRepeatCount(this, [&picked](int count) { picked.push_back(count); });

    ASSERT_TRUE(engine::InputDriver::Tap(button->GetSceneObject()));
    EXPECT_TRUE(button->IsShowing());
    // 0.35 s outlasts the 0.3 s animation, so the padding has reached its end value.
    Run(0.35f);
    EXPECT_FLOAT_EQ(button->TopPadding(), 0);
    EXPECT_FALSE(button->IsAnimating());

    // Rows count from 1 and indexes from 0, so index 2 is the row X3.
    ASSERT_TRUE(engine::InputDriver::Tap(button->RepeatSlots()[2]->GetSceneObject()));
    EXPECT_EQ(picked, std::vector<int>{3});
    EXPECT_EQ(button->m_RepeatLabel->GetText(), "X3");
    EXPECT_FALSE(button->IsShowing());
    Run(0.35f);
    EXPECT_FLOAT_EQ(button->TopPadding(), full);

    button->RemoveOnSelectRepeatCount(this);
    // The row still updates the button's own label to X1; only the outside handler is gone, so the
    // picked list keeps its single 3.
    button->RepeatSlots()[0]->OnTouch();
    EXPECT_EQ(picked, std::vector<int>{3}) << "the handler is off every row";
    EXPECT_EQ(button->m_RepeatLabel->GetText(), "X1");
}

// With a linear curve over 0.6 s: open for half the time, then touch again.
TEST_F(BattleReadyWidgetsTest, AHalfOpenListReversesFromWhereItIsInHalfTheTime) {
    UIBattleRepeatButton* button = RepeatButton(0.6f);
    ASSERT_NE(button, nullptr);
    const float full = FullHeight(*button);
    button->OnTouch();
    Run(0.3f);
    const float half = button->TopPadding();
    // One frame moves a linear 0.6 s slide by 1/36 of the height, about 2.8%, so the 6% tolerance
    // allows roughly two frames of drift.
    EXPECT_NEAR(half, full / 2, full * 0.06f);
    button->OnTouch();
    EXPECT_FALSE(button->IsShowing());
    // Closing from halfway should take 0.3 s: at 0.25 s it is still moving, and the further 0.07 s
    // brings it to 0.32 s, just past the end.
    Run(0.25f);
    EXPECT_TRUE(button->IsAnimating()) << "not done before half the time";
    EXPECT_GT(button->TopPadding(), half);
    Run(0.07f);
    EXPECT_FALSE(button->IsAnimating()) << "done at half the time";
    EXPECT_FLOAT_EQ(button->TopPadding(), full);
}

TEST_F(BattleReadyWidgetsTest, LosingTheSelectionClosesTheListAFrameLaterUnlessARowTookIt) {
    for (bool toRow : {true, false}) {
        UIBattleRepeatButton* button = RepeatButton(0.3f);
        ASSERT_NE(button, nullptr);
        button->OnTouch();
        Run(0.35f);
        engine::EventSystem* events = engine::EventSystem::Current();
        // Touching the button must have selected it, otherwise the next line would take no
        // selection away from it.
        ASSERT_EQ(events->CurrentSelectedGameObject(), button->GetSceneObject());
        events->SetSelectedGameObject(toRow ? button->RepeatSlots()[1]->GetSceneObject() : nullptr);
        EXPECT_TRUE(button->IsShowing()) << "not before the next frame";
        Frame(kFRAME);
        Frame(kFRAME);
        EXPECT_EQ(button->IsShowing(), toRow) << toRow;
        // Each pass places its own button, so the first is disposed of before the second appears.
        button->DisposeObject();
        Frame(kFRAME);
    }
}

TEST_F(BattleReadyWidgetsTest, APurposeShowsItsTextOrTheEmptyTextWithItsIndexAndALitIcon) {
    auto* slot = Place<UIBattlePurposeSlot>(PrefabPaths::GetPath<UIBattlePurposeSlot>());
    ASSERT_NE(slot, nullptr);
    const BattlePurposeData* named = Tables().GetBattlePurposeData(1);
    ASSERT_NE(named, nullptr);
    BattlePurposeData unnamed;
    // Only the index is set, so the slot has no description to show and must fall back to the
    // empty text formatted with 77.
    unnamed.Index = 77;
    const std::pair<const BattlePurposeData*, std::string> cases[] = {
        {named, TextManager::Instance()->GetBundleText(named->Index_DESC)},
        {&unnamed, TextManager::Instance()->GetBundleTextFormating(UIBattlePurposeSlot::kTEXT_EMPTY, {77})},
    };
    for (const auto& [purpose, text] : cases) {
        slot->UpdatePurpose(purpose);
        // Guards the comparison below, which would also pass if both texts were missing.
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(slot->m_PurposeText->GetText(), text) << purpose->Index;
        EXPECT_EQ(slot->m_AchieveIcon->GetColor(), engine::Color::White());
    }
}

TEST_F(BattleReadyWidgetsTest, TheWeaknessCounterAndTheEnemyIconShowTheirElementCountAndSlotPicture) {
    auto* weakness = Place<BattleReadyWeakness>(BattleReadyWeakness::kTEMPLATE_PATH);
    ASSERT_NE(weakness, nullptr);
    weakness->UpdateInfo(kELEMENTAL::Nature, 3);
    EXPECT_EQ(weakness->m_CountText->GetText(), "X3");
    ASSERT_NE(weakness->m_ElementalIcon.Get(), nullptr);
    // Checks only that some sprite was assigned, not which one belongs to the element.
    EXPECT_FALSE(SpriteName(weakness->m_ElementalIcon.Get()).empty());

    auto* enemy = Place<UIEnemySlot>(PrefabPaths::GetPath<UIEnemySlot>());
    ASSERT_NE(enemy, nullptr);
    enemy->UpdateSlot(Tables().GetActorData(10101));
    EXPECT_EQ(SpriteName(enemy->m_SlotImage.Get()), "Icon_10101_SLOT");
    enemy->DisposeObject();
    EXPECT_EQ(enemy->m_SlotImage->GetSprite(), nullptr) << "disposal clears the picture";
}

// Adds user data in which each worn pair is stored twice, on the esper and on the guide; the two
// sides must agree, as the tests check both after a change.
class GuideInventoryTest : public BattleReadyWidgetsTest {
protected:
    void SetUp() override {
        BattleReadyWidgetsTest::SetUp();
        // 10101 wears g1; g2 is worn by 10102; g3 is free.
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "p", "level": 10},
            "esperList": [{"esperId": "e1", "tid": 10101, "level": 5, "equipGuideId": "g1"},
                          {"esperId": "e2", "tid": 10102, "level": 5, "equipGuideId": "g2"}],
            "guideList": [{"guideId": "g1", "tid": 20101, "level": 3, "equipEsperId": "e1"},
                          {"guideId": "g2", "tid": 20104, "level": 7, "equipEsperId": "e2"},
                          {"guideId": "g3", "tid": 20105, "level": 1, "equipEsperId": ""}]})"));
    }
    // The usage varies but the edited esper is always 10101, the wearer of g1 at the start. The
    // result can be null, so callers assert it.
    GuideInventory* Open(GuideInventory::kUSAGE usage) {
        PrefabCreator::CreateSUI<GuideInventory>([usage](GuideInventory* picker) {
            picker->ShowWithDirection();
            picker->UpdateSlot(usage, DataManager::Instance()->GetEsperData(10101));
        });
        Frame(kFRAME);
        return Get<GuideInventory>();
    }
    // Each slot's guide and whether it shows the edited esper's face.
    static std::vector<std::pair<std::string, bool>> Faces(const GuideInventory& picker) {
        std::vector<std::pair<std::string, bool>> out;
        // Pairs come in the picker's slot order, so the expected lists also fix the order g1, g2,
        // g3.
        for (const GuideListSlot* slot : picker.Slots()) out.emplace_back(slot->UserGuide()->guideId, Active(slot->m_CharacterRoot.Get()));
        return out;
    }
    // Looks a slot up by guide id instead of position; null when no slot holds that guide.
    static GuideListSlot* SlotOf(const GuideInventory& picker, const std::string& guideId) {
        for (GuideListSlot* slot : picker.Slots())
            if (slot->UserGuide()->guideId == guideId) return slot;
        return nullptr;
    }
};

TEST_F(GuideInventoryTest, EveryGuideHasASlotWithItsLevelAndNameAndOnlyTheEditedEspersGuideShowsItsFace) {
    GuideInventory* picker = Open(GuideInventory::kUSAGE::EditEsperPreset);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->m_DirectionAnimator->IsTriggerSet(picker->m_TriggerOfShow));
    // g2 has a wearer too, but 10102 is not being edited, so its face stays hidden.
    EXPECT_EQ(Faces(*picker), (std::vector<std::pair<std::string, bool>>{{"g1", true}, {"g2", false}, {"g3", false}}));
    GuideListSlot* worn = SlotOf(*picker, "g2");
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->m_LevelText->GetText(), "Lv.7");
    const GuideData* row = Tables().GetGuideData(20104);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(worn->m_NameText->GetText(), TextManager::Instance()->GetBundleText(row->NAME_INDEX())) << "the name, not the table id";
    EXPECT_NE(worn->m_NameText->GetText(), "20104");
    // Despite its name, the getter returns the icon path of the edited esper's actor row.
    EXPECT_EQ(picker->GetEsperName("g1"), Tables().GetActorData(10101)->IconPath);
    EXPECT_EQ(picker->GetEsperName("g2"), "");
}

TEST_F(GuideInventoryTest, ApplyingAChosenGuideRepairsBothPairsLocallyWhileTheFormationUsageChangesNothing) {
    GuideInventory* picker = Open(GuideInventory::kUSAGE::EditEsperPreset);
    ASSERT_NE(picker, nullptr);
    // Applying before any choice shows a message and leaves the pair e1 and g1 alone.
    picker->OnTouchApply();
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(GuideInventory::kTEXT_NO_GUIDE))) << "nothing chosen yet";
    EXPECT_EQ(DataManager::Instance()->GetEsperData(10101)->equipGuideId, "g1");

    ASSERT_TRUE(engine::InputDriver::Tap(SlotOf(*picker, "g2")->GetSceneObject()));
    ASSERT_NE(picker->CurrentGuide(), nullptr);
    EXPECT_EQ(picker->CurrentGuide()->guideId, "g2");
    // Swapping g1 for g2 on e1 touches four fields: e1 and g2 now point at each other, while e2
    // and g1 each lose their partner.
    picker->OnTouchApply();
    DataManager* data = DataManager::Instance();
    EXPECT_EQ(data->GetEsperData(10101)->equipGuideId, "g2");
    EXPECT_EQ(data->GetEsperData(10102)->equipGuideId, "") << "the guide's old wearer lets go";
    EXPECT_EQ(data->GetGuideData("g1")->equipEsperId, "") << "and so does the esper's old guide";
    EXPECT_EQ(data->GetGuideData("g2")->equipEsperId, "e1");
    EXPECT_EQ(Faces(*picker), (std::vector<std::pair<std::string, bool>>{{"g1", false}, {"g2", true}, {"g3", false}}));

    // The old picker must be gone before another opens, because the lookup is by type and could
    // otherwise find the earlier one.
    UIInstanceManager::Instance()->Destroy<GuideInventory>();
    Frame(kFRAME);
    picker = Open(GuideInventory::kUSAGE::EditFormation);
    ASSERT_NE(picker, nullptr);
    // e1 wears g2 by now, yet this usage shows no face at all.
    EXPECT_EQ(Faces(*picker), (std::vector<std::pair<std::string, bool>>{{"g1", false}, {"g2", false}, {"g3", false}}));
    picker->OnSelectSlot(data->GetGuideData("g3"));
    picker->OnTouchApply();
    EXPECT_EQ(data->GetEsperData(10101)->equipGuideId, "g2");
    EXPECT_EQ(data->GetGuideData("g3")->equipEsperId, "");
}

TEST_F(GuideInventoryTest, HidingOnlySetsItsTriggerUntilTheHideAnimationEndsAndDestroysThePicker) {
    GuideInventory* picker = Open(GuideInventory::kUSAGE::EditEsperPreset);
    ASSERT_NE(picker, nullptr);
    picker->HideWithDirection();
    Frame(kFRAME);
    EXPECT_TRUE(picker->m_DirectionAnimator->IsTriggerSet(picker->m_TriggerOfHide));
    EXPECT_TRUE(Active(picker));
    // Called by hand in place of the animation's end; until then the picker stays active with just
    // its trigger set.
    picker->OnEndHideAnimation();
    Frame(kFRAME);
    EXPECT_EQ(Get<GuideInventory>(), nullptr);
    // The event is shared by all slots, so a handler left behind would outlive the picker it
    // belongs to.
    EXPECT_TRUE(GuideListSlot::OnSelect().Empty()) << "the picker left the slots' event";
}
