/*
 * Tests the HUD's single widgets without a running battle: buff icon, order slot, skill button and
 * skill point slot. The fixture builds a touchable canvas and registers a recording screen as the
 * UIBattleHud instance, so that requests from the widgets end up in its lists. Tests build a
 * widget under that canvas, drive it with the input driver or by direct calls, and check either
 * the recorded requests or the looks and clips. Frames are stepped by hand, because clips and long
 * presses need time to pass.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "client/battle/BattleHudTemplates.h"
#include "client/battle/HudQueries.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudBuff.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "client/services/render/ColorHelper.h"
#include "client/battle/BattleFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

// Stands in for the battle screen: it keeps what its widgets asked of it.
class RecordingHud : public UIBattleHud {
public:
    // The pointer form of any_cast gives null for another type instead of throwing, so messages
    // that are not a kNOTIFY are ignored.
    void ReceiveObject(const std::any& message, SBehaviour* obj) override {
        if (const kNOTIFY* notice = std::any_cast<kNOTIFY>(&message)) received.push_back({*notice, obj});
    }
    // Stored with a null sender, which sets these notices apart from the messages that name the
    // widget asking.
    void Notify(const std::any& notice) override {
        if (const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice)) received.push_back({*value, nullptr});
    }
    // Keeps the entry's id and opens no popup, so a test sees just the request.
    void ShowOrderInfoPopup(const UnitBaseData& entry) override { orderInfo.push_back(entry.m_Suid); }

    // In order of arrival; the tests rely on the index and on the total count.
    std::vector<std::pair<kNOTIFY, SBehaviour*>> received;
    std::vector<uint64_t> orderInfo;
};

// The HUD widgets on the main UI canvas of the sample content, touched by the input driver.
class HudTouchTest : public BattleTest {
protected:
    // Builds the minimum a widget needs for touches, in order: event system, canvas with raycaster
    // and tag, the managers for that tag, the templates, and last the screen itself.
    void SetUp() override {
        BattleTest::SetUp();
        engine::InputDriver::SetFrameSeconds(kFRAME);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::SceneObject* canvas = engine::SceneObject::CreateUI("UICanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        // The managers below are initialised by this tag, so the canvas carries it beforehand.
        canvas->SetTag(EnumToString(kTAG::UICanvas));
        CanvasManager::Instance()->Initilaization({kTAG::UICanvas});
        UIOrderManager::Instance()->Initilaization({kTAG::UICanvas});
        UIInstanceManager::Instance()->Initialization(kTAG::UICanvas, {kTAG::UICanvas});
        RegisterBattleHudTemplates();
        engine::Resources::RegisterTemplate("Test/RecordingHud", [](engine::SceneObject& root) {
            root.GetTransform()->SetIsRect(true);
            root.AddComponent<RecordingHud>();
        });
        auto prefab = engine::Resources::Load("Test/RecordingHud");
        // Created as UIBattleHud so that it is registered under the type the real screen has. The
        // cast down is valid because the template adds a RecordingHud.
        screen = static_cast<RecordingHud*>(UIInstanceManager::Instance()->Create<UIBattleHud>(prefab.get()));
        ASSERT_NE(screen, nullptr);
        Frame(kFRAME);
    }
    // Instantiates the template under the canvas, switches it on explicitly, places it and returns
    // the wanted component. The scene owns the object, not the caller.
    template <typename T>
    static T* Make(const char* path, engine::Vector2 at = {}) {
        engine::SceneObject* obj = engine::Instantiate(path, Root());
        obj->SetActive(true);
        obj->GetTransform()->SetAnchoredPosition(at);
        return obj->GetComponent<T>();
    }
    static engine::Transform* Root() { return CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)->GetTransform(); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame(kFRAME);
    }

    RecordingHud* screen = nullptr;
};

// Goes through both looks of the icon. The recorded list grows as follows: 0 after a short tap, 1
// after a long press, still 1 after a tap on the tooltip, 2 after another long press, and 3 after
// a tap elsewhere, with the hide request last.
TEST_F(HudTouchTest, ALongPressOnEitherLookAsksForTheTooltipAndATouchOffItHidesIt) {
    BuffData row;
    row.Index = 3002;
    row.EffectID = 5102;
    row.BuffType = BuffData::kTYPE::Negative;
    ::Buff entry;
    entry.Index = 3002;
    entry.Duration = 2;
    UIBattleHudBuff* icon = Make<UIBattleHudBuff>(UIBattleHudBuff::kTEMPLATE_PATH, {-300, 0});
    icon->SetEntry(entry, &row);
    engine::SceneObject* tooltip = engine::SceneObject::CreateUI("BuffTooltip", Root());
    tooltip->GetTransform()->SetSizeDelta({200, 100});
    // Placed well away from the icon at x = -300, so a tap on one cannot land on the other.
    tooltip->GetTransform()->SetAnchoredPosition({300, 0});
    tooltip->AddComponent<engine::Image>();
    tooltip->AddComponent<EnemySkillInfoBuffTooltip>();
    Frame(kFRAME);

    using kNOTIFY = UIBattleHud::kNOTIFY;
    for (bool debuffLook : {false, true}) {
        // Emptied in each pass, because the sizes and indexes below count from zero.
        screen->received.clear();
        if (debuffLook) icon->SetDeBuff(true);
        else icon->SetBuff(true);
        // Each look has its own touch area, and the press must go to the one belonging to the look
        // just set.
        TouchEventButton* area = debuffLook ? icon->BtnOnTouchdBuff.Get() : icon->BtnOnTouchBuff.Get();
        // A short tap asks for nothing.
        ASSERT_TRUE(engine::InputDriver::Tap(area->GetSceneObject()));
        EXPECT_TRUE(screen->received.empty()) << debuffLook;
        ASSERT_TRUE(engine::InputDriver::PressAndHold(area->GetSceneObject(), 0.8f));
        ASSERT_EQ(screen->received.size(), 1u) << debuffLook;
        EXPECT_EQ(screen->received[0].first, kNOTIFY::ShowBuffTooltip);
        EXPECT_EQ(screen->received[0].second, icon);
        // A touch on the tooltip keeps it; one anywhere else hides it.
        ASSERT_TRUE(engine::InputDriver::Tap(tooltip));
        EXPECT_EQ(screen->received.size(), 1u) << debuffLook;
        ASSERT_TRUE(engine::InputDriver::PressAndHold(area->GetSceneObject(), 0.8f));
        ASSERT_TRUE(engine::InputDriver::TapAt({100, 100}));
        ASSERT_EQ(screen->received.size(), 3u) << debuffLook;
        EXPECT_EQ(screen->received[2].first, kNOTIFY::HideBuffTooltip);
    }
}

// Two entries with different ids are laid out and the second slot is tapped. Just one request with
// id 402 may arrive, which proves that the slot passes its own entry and not the first one.
TEST_F(HudTouchTest, ATouchedOrderSlotAsksForItsEntrysInformation) {
    UIBattleHudOrder* strip = BuildBattleHudOrder(Root(), "Strip");
    std::vector<UnitBaseData> entries(2);
    entries[0].m_Suid = 10203;
    entries[1].m_Suid = 402;
    strip->SetInitOrderTurn(entries);
    Frame(kFRAME);
    ASSERT_TRUE(engine::InputDriver::Tap(strip->m_OrderSlotList[1]->GetSceneObject()));
    // The braces make a list with the single element 402, not a vector of 402 elements.
    EXPECT_EQ(screen->orderInfo, std::vector<uint64_t>{402});
}

// Follows one button through idle off, on, and off during an animation, then checks its point
// labels. The looks change at different moments: the on look appears as its clip starts, while the
// off look is checked after its clip has ended.
TEST_F(HudTouchTest, ASkillButtonSwitchesFacesOnlyThroughItsClips) {
    UIBattleHudSkillButton* button = BuildBattleHudSkillButton(Root(), "Button", false);
    Frame(kFRAME);
    engine::Animation& clips = *button->m_Animation;
    // Turned off while idle: the off look at once, no clip.
    button->BtnOn->SetActive(true);
    button->BtnOff->SetActive(false);
    button->SetOnOffBtn(false);
    EXPECT_FALSE(clips.IsPlaying());
    EXPECT_FALSE(hud::Shown(button->BtnOn.Get()));
    EXPECT_TRUE(hud::Shown(button->BtnOff.Get()));
    // On: the on clip, then the current-skill clip with the selection effect.
    button->SetOnOffBtn(true);
    EXPECT_TRUE(clips.IsPlaying(UIBattleHudSkillButton::kCLIP_SKILL_ON));
    EXPECT_TRUE(hud::Shown(button->BtnOn.Get()));
    // Enough frames to pass the end of the clip. The cast cuts off a fraction, and the two extra
    // frames make up for it and for the switch to the next clip.
    Frames(static_cast<int>(kSKILL_BUTTON_CLIP_LENGTH / kFRAME) + 2);
    EXPECT_TRUE(clips.IsPlaying(UIBattleHudSkillButton::kCLIP_CURRENT_SKILL));
    EXPECT_TRUE(hud::Shown(button->EffectObj.Get()));
    // Off while animating: the off clip plays; the effect goes at once.
    button->SetOnOffBtn(false);
    EXPECT_FALSE(hud::Shown(button->EffectObj.Get()));
    EXPECT_TRUE(clips.IsPlaying(UIBattleHudSkillButton::kCLIP_SKILL_OFF));
    Frames(static_cast<int>(kSKILL_BUTTON_CLIP_LENGTH / kFRAME) + 2);
    EXPECT_TRUE(hud::Shown(button->BtnOff.Get()));
    EXPECT_FALSE(hud::Shown(button->BtnOn.Get()));

    // A negative number is shown as it is, with its sign, on both the on and the off label.
    button->SetTextPoint(-2);
    EXPECT_EQ(button->TextPointOn->GetText(), "-2");
    EXPECT_EQ(button->TextPointOff->GetText(), "-2");
    // Unaffordable is tried last and must change both labels' colour and also show the disabling
    // overlay.
    for (bool affordable : {true, false}) {
        button->SetTextPointColor(affordable);
        const engine::Color colour = ColorHelper::HexToColor(affordable ? "E8EAF0" : "F04447", 255).ToColor();
        EXPECT_EQ(button->TextPointOn->GetColor(), colour);
        EXPECT_EQ(button->TextPointOff->GetColor(), colour);
        EXPECT_EQ(hud::Shown(button->DisableObj.Get()), !affordable);
    }
}

// Uses one button for all four elements, so a particle left on from the previous case would be
// caught. None has index -1, which matches no entry: every particle must be hidden and the current
// one null.
TEST_F(HudTouchTest, TheUltimateButtonShowsTheParticleOfItsElement) {
    UIBattleHudSkillButton* button = BuildBattleHudSkillButton(Root(), "Ultimate", true);
    Frame(kFRAME);
    struct Case {
        kELEMENTAL element;
        int particle;
    };
    for (const Case& c : {Case{kELEMENTAL::Enforce, 0}, Case{kELEMENTAL::Control, 4}, Case{kELEMENTAL::Handling, 6},
                          Case{kELEMENTAL::None, -1}}) {
        button->SetSkillElement(c.element);
        button->SetOnOffBtn(true);
        EXPECT_TRUE(hud::Shown(button->BtnUltimate.Get()));
        for (int i = 0; i < static_cast<int>(button->m_UltimateParticle.size()); ++i)
            EXPECT_EQ(hud::Shown(button->m_UltimateParticle[i].Get()), i == c.particle) << int(c.element) << " " << i;
        EXPECT_EQ(button->UltimateParticle.Get(), c.particle < 0 ? nullptr : button->m_UltimateParticle[c.particle].Get());
    }
}

// SetFirstFrame must give the right look at once, without waiting for a clip. The loop ends with
// the pip lit, which is the state the use clip starts from.
TEST_F(HudTouchTest, APipsLooksAreItsClipsFirstFrames) {
    UIBattleHudSkillPointSlot* pip = BuildBattleHudSkillPointSlot(Root(), "Pip");
    Frame(kFRAME);
    for (bool lit : {true, false, true}) {
        pip->SetFirstFrame(lit);
        EXPECT_EQ(hud::Shown(pip->m_ObjectOfOn.Get()), lit);
    }
    int called = 0;
    pip->SetUseCheck([&called] { ++called; });
    // Two frames short of the clip's length the callback may not have run. Four more frames pass
    // the end, and it must have run exactly once.
    Frames(static_cast<int>(kSKILL_POINT_CLIP_LENGTH / kFRAME) - 2);
    EXPECT_EQ(called, 0);
    Frames(4);
    EXPECT_EQ(called, 1);
    pip->UpdateActive(false);
    EXPECT_FALSE(hud::Shown(pip->m_ObjectOfOn.Get()));
}

} // namespace
