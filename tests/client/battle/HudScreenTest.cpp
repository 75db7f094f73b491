/*
 * Runs a real sample battle up to its Start state and checks the battle HUD on it: toggles, pause,
 * tooltips, banners, bubble, side colours and character picture. StartBattle enters a stage, lets
 * the state machine reach Start, holds it there and leaves the live HUD in the fixture's hud
 * pointer. The tests then tap controls by scene path or call HUD methods directly, step game time
 * with RunFor or single frames, and compare the widgets with the shared battle information and the
 * stored user settings. Time scale and the HUD's turn events are static state, so the fixture or
 * the tests put them back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "client/battle/BuffManager.h"
#include "client/battle/BattleFixture.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/HudQueries.h"
#include "client/battle/UIBattleHudBuff.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudOrderInfoPopup.h"
#include "client/battle/UIBattleHudPause.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/support/TutorialTestStep.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace {

// Starts with the object's own name and puts each parent's name in front until there is no parent,
// so a button under RootOption ends in "RootOption/AutoButton". The object is dereferenced at once
// and must not be null.
std::string PathOf(const engine::SceneObject* obj) {
    std::string path = obj->Name();
    for (engine::Transform* up = obj->GetTransform()->Parent(); up; up = up->Parent())
        path = up->GetSceneObject()->Name() + "/" + path;
    return path;
}

// A battle of the sample world entered by its own start and held in Start with
// the HUD shown, touched through the event system.
class HudScreenTest : public BattleTest {
protected:
    // Brings the battle to a held Start state, then adds what touch input needs. It returns void
    // because the fatal ASSERT macros can be used only in void functions. The formation is taken
    // by value so that it can be moved on to EnterStage; tests pass four entries, with 0 for the
    // places they leave without a character.
    void StartBattle(int stageId, std::vector<int> formation) {
        LoadBundleTexts();
        EnterStage(stageId, std::move(formation));
        InGameManager::Instance()->InGameStart();
        RunFor(5);
        // Five seconds must be enough to arrive in Start. The hold comes after this check, so it
        // freezes the state the tests expect and not an earlier one.
        ASSERT_EQ(MachineState(), kGameState::Start);
        HoldInStart();
        hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->IsUIActive());
        Helper::BattleFormulaHelper::LoadConfigValues();
        // Existing clear data is kept; an empty object is made only when the stage entry left
        // none.
        if (!Info().clearData) Info().clearData = std::make_unique<ClearData>();
        Info().isCurBattleTurn = false;
        Info().isCurBattleWave = false;
        // The driver's frames get the same length as the fixture's, so time spent in a tap or a
        // hold adds up with time spent in Frame.
        engine::InputDriver::SetFrameSeconds(kFRAME);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Both canvases get a raycaster, because the tests touch controls on the HUD as well as
        // what opens above it.
        CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)->GetSceneObject()->AddComponent<engine::GraphicRaycaster>();
        CanvasManager::Instance()->GetCanvas(kTAG::PopupCanvas)->GetSceneObject()->AddComponent<engine::GraphicRaycaster>();
        RunFor(1);
    }
    void TearDown() override {
        // Several tests end with the time scale at 0 or 2.5. It is static and would carry over
        // into the next test, so it goes back to 1 before the base class tears the battle down.
        engine::Time::SetTimeScale(1);
        BattleTest::TearDown();
    }
    // An empty reference gives false instead of a crash, so ASSERT_TRUE(Tap(...)) also reports a
    // missing control. The path is worked out again on each tap.
    bool Tap(const engine::Ref<engine::SceneObject>& control) { return control && engine::InputDriver::Tap(PathOf(control.Get())); }
    // The path is relative to the HUD's own object, whose full path is put in front. StartBattle
    // must have set hud first.
    engine::SceneObject* Control(const char* path) { return engine::SceneObject::Find(PathOf(hud->GetSceneObject()) + "/" + path); }
    // Asks DataManager on each call and keeps no reference, which matters after
    // ForgetLocalUserData has dropped the earlier object.
    static LocalUserData& Local() { return *DataManager::Instance()->LocalUserData(); }

    // Not owned. Each StartBattle sets it again, and it dangles once the HUD is destroyed through
    // UIInstanceManager.
    UIBattleHud* hud = nullptr;
};

// Two taps go out in each case. If both counted, the setting would be back at its old value, so
// the comparison with the value before the taps proves that just one got through. In the free case
// auto goes from false to true; the guiding and ultimate cases must then leave it true.
TEST_F(HudScreenTest, TheAutoToggleSwitchesOnceInItsCooldownAndNotDuringAGuidingOrUltimate) {
    StartBattle(101002, {10101, 10102, 0, 0});
    engine::Ref<engine::SceneObject> autoButton = Control("RootOption/AutoButton");
    ASSERT_TRUE(autoButton);
    struct Case {
        const char* what;
        bool guiding, special;
        bool switches;
    };
    for (const Case& c : {Case{"free", false, false, true}, Case{"guiding", true, false, false},
                          Case{"ultimate", false, true, false}}) {
        // Lets the cool-down of the previous case run out, otherwise the first tap would be
        // swallowed too.
        RunFor(0.6);
        Info().isGuiding = c.guiding;
        Info().isSpecial = c.special;
        const bool before = Local().IS_BATTLE_AUTO_MODE;
        engine::LogCapture log;
        ASSERT_TRUE(Tap(autoButton)) << c.what;
        // The second touch falls inside the first one's cool-down.
        ASSERT_TRUE(Tap(autoButton)) << c.what;
        RunFor(0.1);
        // Expected in the blocked cases as well: a touch that switches nothing still starts the
        // cool-down.
        EXPECT_TRUE(hud->isButtonCooldown) << c.what;
        EXPECT_EQ(Local().IS_BATTLE_AUTO_MODE, c.switches ? !before : before) << c.what;
        EXPECT_EQ(Info().InGameAuto, Local().IS_BATTLE_AUTO_MODE) << c.what;
        EXPECT_EQ(hud::Shown(hud->autoBtn_On.Get()), Info().InGameAuto) << c.what;
        EXPECT_EQ(hud::Shown(hud->autoBtn_Off.Get()), !Info().InGameAuto) << c.what;
        // The message reports that only the UI toggle was applied because the FSM is not active,
        // which fits a battle held in Start. The text ends in "(True)", so the free case has to
        // begin with auto off. The capture is new in each case, so an earlier line cannot match.
        EXPECT_EQ(log.Contains("[Auto] FSM 비활성 상태에서 UI 토글만 적용됨 (True)"), c.switches) << c.what;
        // Both blocks are lifted so that the last tap below the loop can switch auto off again.
        Info().isGuiding = Info().isSpecial = false;
    }
    // Off again, after the cool-down.
    RunFor(0.6);
    ASSERT_TRUE(Tap(autoButton));
    RunFor(0.1);
    EXPECT_FALSE(Local().IS_BATTLE_AUTO_MODE);
    EXPECT_FALSE(Info().InGameAuto);
}

// Auto is switched on while a manual turn waits for its player. The AI must take over that turn
// within a few frames, act once, and keep the skill it chose even after the turn's own delayed
// default selection would have run.
TEST_F(HudScreenTest, AutoOnInAManualTurnLetsTheAIActAndKeepsItsChoice) {
    StartBattle(101002, {10101, 10102, 0, 0});
    // Set before the turn starts, since the AI's choice depends on it: with five points the test
    // expects the active skill further down.
    Info().SkillPoint = 5;
    UnitBase* actor = GiveTurnTo(true);
    ASSERT_NE(actor, nullptr);
    const std::string chose = "ai " + BattleLog::Name(*actor);
    GameStateManager::Instance()->ChangeState(kGameState::ActionTurn);
    RunFor(0.2);
    ASSERT_TRUE(hud->IsWaitAttack());
    // No entry yet shows that the turn really waits for the player, so the entry counted later can
    // come only from the toggle.
    ASSERT_EQ(BattleLog::Instance()->Count(chose), 0);
    // The turn's own cool-down is cut short so that the touch lands well before the pending mark.
    hud->StartCooldown(0);
    // One frame lets the zero-length cool-down finish before the tap.
    Frame(kFRAME);
    // The touch is the tap's first frame; the AI acts 0.05 s after the routine's next frame.
    ASSERT_TRUE(engine::InputDriver::Tap(PathOf(Control("RootOption/AutoButton"))));
    const double tapped = engine::Time::TimeSinceStart();
    while (BattleLog::Instance()->Count(chose) == 0 && engine::Time::TimeSinceStart() - tapped < 1) Frame(kFRAME);
    // The clock is read after the tap has returned. The allowance is the 0.05 s delay plus two
    // frames, one for the routine's next frame and one for rounding up to a whole frame.
    EXPECT_LE(engine::Time::TimeSinceStart() - tapped, 0.05 + 2 * kFRAME);
    ASSERT_EQ(BattleLog::Instance()->Count(chose), 1);
    const SkillData* chosen = Characters().m_skillData;
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->Type, kSkillType::Active) << "five points: the AI takes its active skill";
    // The manual turn's pending default target would have put the normal attack back.
    const double pending = BuffManager::Instance()->EstimateBuffEffectTime(actor, actor->m_SkillIndex, 0.5f) + 0.6;
    // Runs past the moment at which the default target would be set: the estimated effect time of
    // the chosen skill plus 0.6 s. Checking earlier would pass even if the choice were overwritten
    // later.
    RunFor(pending);
    EXPECT_EQ(actor->m_SkillIndex, chosen->Index);
    EXPECT_EQ(BattleLog::Instance()->Count(chose), 1) << "one action only";
}

TEST_F(HudScreenTest, TheSpeedToggleSetsTheTimeScaleAndStoresIt) {
    StartBattle(101002, {10101, 0, 0, 0});
    engine::Ref<engine::SceneObject> speed = Control("RootOption/SpeedButton");
    ASSERT_TRUE(speed);
    // The first pass switches the speed up and the second switches it back. Each sends two taps,
    // and the second one must be lost in the cool-down, or the scale would already have returned.
    for (bool on : {true, false}) {
        RunFor(0.6);
        ASSERT_TRUE(Tap(speed));
        ASSERT_TRUE(Tap(speed));
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), on ? Info().Speedx2 : Info().Speedx1);
        EXPECT_EQ(Local().IS_BATTLE_SPEED_MODE, on);
        EXPECT_EQ(hud::Shown(hud->speedBtn_On.Get()), on);
        EXPECT_EQ(hud::Shown(hud->speedBtn_Off.Get()), !on);
    }
}

// Runs two battles in one test, first a normal one and then one inside a tutorial step. Both start
// from stored settings that are on; the tutorial must start with both off and also write them back
// as off.
TEST_F(HudScreenTest, StoredTogglesApplyAtTheStartAndATutorialBattleStoresBothOff) {
    for (bool tutorial : {false, true}) {
        Local().IS_BATTLE_AUTO_MODE = true;
        Local().IS_BATTLE_SPEED_MODE = true;
        // Saved before StartBattle, because the battle applies the stored toggles while it starts.
        Local().Save();
        ScopedTutorialStep step;
        // The step has to be running before the battle starts, since the start decides whether the
        // stored toggles apply.
        if (tutorial) step.Start();
        StartBattle(101002, {10101, 0, 0, 0});
        EXPECT_EQ(Info().InGameAuto, !tutorial) << tutorial;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), tutorial ? 1.0f : 2.5f) << tutorial;
        // Drops the object held in memory, so that the next two checks read what was saved and not
        // what the battle left in memory.
        DataManager::Instance()->ForgetLocalUserData(DataManager::Instance()->LocalUserData().get());
        EXPECT_EQ(Local().IS_BATTLE_AUTO_MODE, !tutorial) << "as saved";
        EXPECT_EQ(Local().IS_BATTLE_SPEED_MODE, !tutorial) << "as saved";
        if (tutorial) step.End();
        // Clears the first battle, gives the teardown time to run and destroys its HUD, so that
        // the next StartBattle finds a fresh one.
        InGameManager::Instance()->InGameDataClear();
        RunFor(2.5);
        UIInstanceManager::Instance()->Destroy<UIBattleHud>();
        // The normal battle ends at 2.5. Without this reset the tutorial pass would begin at that
        // speed instead of 1.
        engine::Time::SetTimeScale(1);
    }
}

// The HUD is initialised while no battle state exists. If the state appears after 1.0 s, the
// button gets one click and one long-click handler; after 3.5 s the three-second wait is over and
// both counts stay 0.
TEST_F(HudScreenTest, AHudBeforeTheBattleStateBindsOnceItExistsWithinThreeSeconds) {
    RegisterBattleTemplates();
    for (double late : {3.5, 1.0}) {
        // Destroyed immediately, not at the end of the frame, because HasInstance must be false on
        // the next line. In the second pass this removes the state that the first pass created.
        if (GameInfoBase::HasInstance()) engine::Object::DestroyImmediate(Info().GetSceneObject());
        ASSERT_FALSE(GameInfoBase::HasInstance());
        UIInstanceManager::Instance()->Destroy<UIBattleHud>();
        UIBattleHud* early = PrefabCreator::CreateBundleSUI<UIBattleHud>();
        ASSERT_NE(early, nullptr);
        early->Initialize();
        // Held as a reference that can be tested, so the ASSERT_TRUE checks after each wait show
        // that the button still exists before its handlers are counted.
        engine::Ref<TouchEventButton> face = early->m_BattleHudAtkBtn[1]->BtnOffTouch.Get();
        RunFor(late);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->OnClick.Count(), 0u) << late;
        // The battle state appears; its own start-up is not wanted here.
        CameraManager::InGameTest = true;
        engine::SceneObject::Create("GameInfoBase")->AddComponent<GameInfoBase>();
        // The switch is static, so it is turned off again as soon as the component has been added.
        CameraManager::InGameTest = false;
        RunFor(0.2);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->OnClick.Count(), late < 3 ? 1u : 0u) << late;
        EXPECT_EQ(face->OnLongClick.Count(), late < 3 ? 1u : 0u) << late;
    }
}

// Opening a pause takes two waits: one clip length until the popup appears, then another until
// time stops. The first pass lets both run and expects a time scale of 0; the second closes the
// popup in between and expects 1.
TEST_F(HudScreenTest, PauseStopsTimeAfterTheClipTwiceUnlessThePopupClosesFirst) {
    StartBattle(101002, {10101, 0, 0, 0});
    engine::Ref<engine::SceneObject> pause = Control("RootOption/PauseButton");
    ASSERT_TRUE(pause);
    const float clip = kPAUSE_BUTTON_CLIP_LENGTH;
    for (bool closeEarly : {false, true}) {
        engine::Time::SetTimeScale(1);
        hud->OnTouchPause();
        // Stops one frame short of the clip, so the popup must still be absent or inactive. The
        // two frames after the check carry the time to one frame past the clip.
        RunFor(clip - kFRAME);
        UIBattleHudPause* popup = UIInstanceManager::Instance()->GetObject<UIBattleHudPause>();
        if (!closeEarly) {
            EXPECT_TRUE(!popup || !popup->GetSceneObject()->ActiveSelf()) << "not before one scaled clip length";
        }
        RunFor(2 * kFRAME);
        popup = UIInstanceManager::Instance()->GetObject<UIBattleHudPause>();
        ASSERT_NE(popup, nullptr) << closeEarly;
        EXPECT_TRUE(popup->GetSceneObject()->ActiveSelf()) << closeEarly;
        EXPECT_EQ(popup->m_Data, Info().m_StageSeqData);
        // The second pass opens the popup again, so a handler added on each opening would make
        // this 2.
        EXPECT_EQ(popup->OnHide.Count(), 1u) << "one handler, however often it opens";
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        if (closeEarly) popup->Hide();
        // Frames, not game time: the pause stops game time.
        for (int i = 0; i < static_cast<int>(clip / kFRAME) + 2; ++i) Frame(kFRAME);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), closeEarly ? 1.0f : 0.0f) << closeEarly;
        if (!closeEarly) {
            // Unscaled time still passes in a pause; the popup closes itself.
            popup->Hide();
            // Closing the popup must also end the HUD's wait, or the flag would remain set after
            // the pause.
            EXPECT_FALSE(hud->m_WaitForAnimationEnd);
        }
    }
}

// Gives up in the gap between the popup's appearance and the stop of time. The wait that is still
// running must then end without setting the time scale to 0.
TEST_F(HudScreenTest, AGiveUpBeforeThePauseHasStoppedTimeLeavesItAtOne) {
    StartBattle(101002, {10101, 0, 0, 0});
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"tutorialList":[{"groupId":1},{"groupId":2},{"groupId":3},{"groupId":4},{"groupId":5},{"groupId":6},{"groupId":7},{"groupId":8},{"groupId":9}]})"));
    engine::Time::SetTimeScale(1);
    hud->OnTouchPause();
    // One frame past the clip: the popup is there, while the second wait has just begun. The next
    // assertions confirm both before the give-up.
    RunFor(kPAUSE_BUTTON_CLIP_LENGTH + kFRAME);
    UIBattleHudPause* popup = UIInstanceManager::Instance()->GetObject<UIBattleHudPause>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(hud->m_WaitForAnimationEnd) << "the entry's unscaled wait is still under way";
    popup->OnTouchGameEnd();
    ASSERT_TRUE(popup->IsTouchedGameEnd) << "the give-up was sent";
    // Steps through the rest of the wait by frames, with two extra because the division is cut to
    // a whole number. A late stop of time would show here.
    for (int i = 0; i < static_cast<int>(kPAUSE_BUTTON_CLIP_LENGTH / kFRAME) + 2; ++i) Frame(kFRAME);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1) << "the result and the lobby after it run in game time";
    EXPECT_FALSE(hud->m_WaitForAnimationEnd);
}

// Covers two tooltips: the skill tooltip for the normal and the active skill, and the buff tooltip
// for an icon. Each must be created on first use and then be reused, which the pointer comparisons
// check.
TEST_F(HudScreenTest, LongPressesOpenTheSkillAndBuffTooltipsOnceEach) {
    StartBattle(101002, {10101, 0, 0, 0});
    UnitBase* actor = GiveTurnTo(true);
    ASSERT_NE(actor, nullptr);
    hud->SetSkillBtn(true);
    struct Case {
        int button;
        int skill;
    };
    const ActorBaseSkillGroup& skills = actor->actorDataInfo->BaseSkillGroup;
    UIToolTip* first = nullptr;
    for (const Case& c : {Case{0, skills.NormalAttack}, Case{1, skills.Active1S}}) {
        UIBattleHudSkillButton* button = hud->m_BattleHudAtkBtn[c.button].Get();
        // A skill button has an on face and an off face. The press goes to the one that is shown,
        // whichever look the button has at that moment.
        engine::SceneObject* face = hud::Shown(button->BtnOnTouch->GetSceneObject()) ? button->BtnOnTouch->GetSceneObject()
                                                                                      : button->BtnOffTouch->GetSceneObject();
        ASSERT_TRUE(engine::InputDriver::PressAndHold(PathOf(face), 0.8f)) << c.button;
        UIToolTip* tooltip = UIInstanceManager::Instance()->GetObject<UIToolTip>();
        ASSERT_NE(tooltip, nullptr) << c.button;
        if (!first) first = tooltip;
        EXPECT_EQ(tooltip, first) << "created once";
        EXPECT_EQ(hud->m_toolTip.Get(), tooltip);
        EXPECT_TRUE(hud::Shown(tooltip->GetSceneObject())) << c.button;
        const SkillData* row = Tables().GetSkillData(c.skill);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(hud::Read(tooltip->textName.Get()), TextManager::Instance()->GetBundleText(row->Index_DESC)) << c.button;
    }

    // A buff icon's long press opens the buff tooltip on it; a touch elsewhere hides it.
    BuffData row;
    // The icon is given this row's address, and the tooltip is later compared with that address,
    // so the row has to live until the end of the test.
    row.Index = 3002;
    row.BuffType = BuffData::kTYPE::Negative;
    ::Buff entry;
    entry.Index = 3002;
    entry.Duration = 2;
    engine::SceneObject* iconObj = engine::Instantiate(UIBattleHudBuff::kTEMPLATE_PATH, CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)->GetTransform());
    iconObj->SetActive(true);
    iconObj->GetTransform()->SetAnchoredPosition({-300, 100});
    UIBattleHudBuff* icon = iconObj->GetComponent<UIBattleHudBuff>();
    icon->SetEntry(entry, &row);
    icon->SetDeBuff(true);
    RunFor(kFRAME);
    // A character slot asking with itself gets nothing.
    hud->ReceiveObject(UIBattleHud::kNOTIFY::ShowBuffTooltip, hud->m_BattleHudCharacter[0].Get());
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<EnemySkillInfoBuffTooltip>(), nullptr);
    ASSERT_TRUE(engine::InputDriver::PressAndHold(icon->BtnOnTouchdBuff->GetSceneObject(), 0.8f));
    EnemySkillInfoBuffTooltip* buffTooltip = UIInstanceManager::Instance()->GetObject<EnemySkillInfoBuffTooltip>();
    ASSERT_NE(buffTooltip, nullptr);
    EXPECT_TRUE(hud::Shown(buffTooltip->GetSceneObject()));
    EXPECT_EQ(buffTooltip->ShownBuff(), &row);
    ASSERT_TRUE(engine::InputDriver::TapAt({50, 50}));
    EXPECT_FALSE(hud::Shown(buffTooltip->GetSceneObject()));
    // The second press must bring back the hidden tooltip and not build another.
    ASSERT_TRUE(engine::InputDriver::PressAndHold(icon->BtnOnTouchdBuff->GetSceneObject(), 0.8f));
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<EnemySkillInfoBuffTooltip>(), buffTooltip);
    EXPECT_TRUE(hud::Shown(buffTooltip->GetSceneObject()));
}

// Opens the popup for each entry of the turn list and checks that the slot marked as current
// belongs to that entry. The callbacks collect the popup they are given, so the end can compare
// them.
TEST_F(HudScreenTest, TheOrderInformationPopupIsCreatedOnceAndRefilled) {
    StartBattle(101002, {10101, 0, 0, 0});
    std::vector<UIBattleHudOrderInfoPopup*> ready;
    for (const UnitBaseData& entry : Characters().GetTurnList()) {
        hud->ShowOrderInfoPopup(entry);
        UIBattleHudOrderInfoPopup* popup = UIInstanceManager::Instance()->GetObject<UIBattleHudOrderInfoPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(hud::Shown(popup->GetSceneObject()));
        // Stays false if no slot is marked as current, so a popup without a selection fails as
        // well.
        bool selected = false;
        for (const auto& slot : popup->m_OrderSlotList)
            if (slot && slot->IsCurrentOrder()) selected = slot->m_suid == entry.m_Suid;
        EXPECT_TRUE(selected) << entry.m_Suid;
        popup->Hide();
        hud->GetOrCreateOrderInfoPopup([&ready](UIBattleHudOrderInfoPopup* p) { ready.push_back(p); });
    }
    // With fewer than two popups the comparison below would prove nothing.
    ASSERT_GE(ready.size(), 2u);
    for (UIBattleHudOrderInfoPopup* popup : ready) EXPECT_EQ(popup, ready.front());
}

// Each banner is checked 0.1 s before and 0.1 s after its end; for the boss alarm that is at 3.9 s
// and 4.1 s. Before the end no turn start may have been raised, and after it exactly one. The wave
// and boss banners also fade out the skill buttons and the order strip meanwhile.
TEST_F(HudScreenTest, BannersShowTheirLinesRaiseTheTurnStartAtTheirEndAndGiveBackTheButtons) {
    StartBattle(101002, {10101, 0, 0, 0});
    Info().CurBattleWave = 2;
    Info().SetCurTurn(3);
    struct Case {
        const char* what;
        void (UIBattleHud::*banner)();
        double length;
        bool fades;
    };
    // The round case must come first. NewTurn leaves the wave text alone, so "Wave 1" still stands
    // although the current wave is 2; NewWave then writes "Wave 2".
    for (const Case& c : {Case{"round", &UIBattleHud::NewTurn, 2.0, false}, Case{"wave", &UIBattleHud::NewWave, 2.0, true},
                          Case{"boss", &UIBattleHud::BossAlarm, 4.0, true}}) {
        int raised = 0;
        // The test object serves as the key for removal. The handler refers to a counter local to
        // this pass, so it is removed before the pass ends.
        UIBattleHud::OnTurnStart().Add(this, [&raised] { ++raised; });
        (hud->*c.banner)();
        RunFor(c.length - 0.1);
        EXPECT_EQ(raised, 0) << c.what;
        EXPECT_TRUE(hud::Shown(hud->m_TurnWaveToast.Get())) << c.what;
        EXPECT_EQ(hud::Read(hud->m_TurnText.Get()), "Turn 3") << c.what;
        EXPECT_EQ(hud::Read(hud->m_WaveText.Get()), c.fades ? "Wave 2" : "Wave 1") << c.what;
        if (c.fades) {
            EXPECT_FLOAT_EQ(hud->m_BattleHudAtkBtnCanvasGroup->Alpha(), 0) << c.what;
            EXPECT_FLOAT_EQ(hud->m_Order->m_OrderCanvasGroup->Alpha(), 0) << c.what;
        }
        RunFor(0.2);
        EXPECT_EQ(raised, 1) << c.what;
        EXPECT_FALSE(hud::Shown(hud->m_TurnWaveToast.Get())) << c.what;
        EXPECT_FALSE(hud::Shown(hud->m_BossMonsterAlarm.Get())) << c.what;
        EXPECT_FLOAT_EQ(hud->m_BattleHudAtkBtnCanvasGroup->Alpha(), 1) << c.what;
        EXPECT_FLOAT_EQ(hud->m_Order->m_OrderCanvasGroup->Alpha(), 1) << c.what;
        UIBattleHud::OnTurnStart().Remove(this);
    }
}

// A turn-start handler that throws must not keep the start banner open: the exception's text goes
// to the log and the banner object is hidden all the same.
TEST_F(HudScreenTest, AThrowingTurnStartHandlerIsLoggedAndTheStartBannerStillCloses) {
    StartBattle(101002, {10101, 0, 0, 0});
    UIBattleHud::OnTurnStart().Add(this, [] { throw std::runtime_error("no state"); });
    engine::LogCapture log;
    hud->SetStartObj();
    EXPECT_TRUE(hud::Shown(hud->m_BattleHudStart.Get()));
    EXPECT_EQ(hud->m_WaveText->GetText(), "Wave 1");
    EXPECT_EQ(hud->m_TurnText->GetText(), "Turn 1");
    RunFor(3.8);
    EXPECT_TRUE(log.Contains("[UIBattleHud] OnTurnStart exception: no state"));
    EXPECT_FALSE(hud::Shown(hud->m_BattleHudStart.Get()));
    // The event is static, so the throwing handler would otherwise outlive this test.
    UIBattleHud::OnTurnStart().Remove(this);
}

// Handlers are left behind at two moments: during a battle, where InGameDataClear must drop them,
// and after the teardown, where entering the next battle must. The counter stays 0 if neither
// runs.
TEST_F(HudScreenTest, AHandlerLeftByABattleDoesNotRunInTheNext) {
    StartBattle(101002, {10101, 0, 0, 0});
    int stale = 0;
    UIBattleHud::OnTurnStart().Add(this, [&stale] { ++stale; });
    UIBattleHud::OnWaveEnd().Add(this, [&stale] { ++stale; });
    InGameManager::Instance()->InGameDataClear();
    EXPECT_FALSE(UIBattleHud::OnTurnStart().Contains(this));
    EXPECT_FALSE(UIBattleHud::OnWaveEnd().Contains(this));
    RunFor(2.5);
    UIInstanceManager::Instance()->Destroy<UIBattleHud>();
    // Left after the teardown, before the next battle's scene.
    UIBattleHud::OnTurnStart().Add(this, [&stale] { ++stale; });
    // Enters the stage by hand because StartBattle would hold the machine in Start. Here it has to
    // run on to ActionTurn, which proves that the new battle's handlers were not dropped with the
    // old ones.
    EnterStage(101002, {10101, 0, 0, 0});
    InGameManager::Instance()->InGameStart();
    RunFor(6);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(MachineState(), kGameState::ActionTurn) << "the battle's own handlers still ran";
}

// Checks three situations in turn: wave 1, which has no bubble; wave 2 inside a tutorial, where it
// is suppressed; and wave 2 outside one, where the rows must play in order.
TEST_F(HudScreenTest, TheBubblePlaysItsRowsInSortOrderOnlyOnABubbleWaveOutsideATutorial) {
    StartBattle(101005, {10101, 10102, 0, 0});
    EXPECT_FALSE(hud::Shown(hud->m_BubbleObject.Get())) << "wave 1 has no bubble";
    Info().CurBattleWave = 2;
    {
        ScopedTutorialStep step;
        step.Start();
        hud->NewWave();
        // Longer than the two-second wave banner, so a bubble would be visible by now if the
        // tutorial did not prevent it.
        RunFor(2.5);
        EXPECT_FALSE(hud::Shown(hud->m_BubbleObject.Get())) << "none in a tutorial";
        step.End();
    }

    hud->NewWave();
    // Passes the wave banner, after which the bubble begins. The step times below count from here.
    RunFor(2.0 + kFRAME);
    // Sort 1 (a growl, no portrait, cleared at once), then the two of sort 2 in table order.
    struct Step {
        double at;
        const char* text;
        bool portrait;
    };
    const double begin = engine::Time::TimeSinceStart();
    // The growl shows at 0.2 s and has been replaced by 0.9 s. The first line still stands at 4.0
    // s, the second has taken over by 4.6 s, and by 7.5 s the bubble is gone.
    for (const Step& s : {Step{0.2, "Glrrrk…", false}, Step{0.9, "Everyone, hold formation!", true},
                          Step{4.0, "Everyone, hold formation!", true}, Step{4.6, "Careful, it's poison!", true}}) {
        // Runs to a fixed moment counted from begin, so small overruns do not add up from step to
        // step.
        RunUntil(begin + s.at);
        EXPECT_TRUE(hud::Shown(hud->m_BubbleObject.Get())) << s.at;
        EXPECT_EQ(hud::Read(hud->m_BubbleText.Get()), s.text) << s.at;
        EXPECT_EQ(hud::Shown(hud->m_BubbleCharacterObject.Get()), s.portrait) << s.at;
    }
    RunUntil(begin + 7.5);
    EXPECT_FALSE(hud::Shown(hud->m_BubbleObject.Get()));
}

// Switches to the player's side and then to the enemy's. The material switch goes from 1 to 0, and
// the tint from about (0.447, 0.918, 1) to about (1, 0.365, 0.365).
TEST_F(HudScreenTest, TheSideLookFollowsTheActingSide) {
    StartBattle(101002, {10101, 0, 0, 0});
    struct Case {
        bool player;
        float switchValue;
        engine::Color colour;
    };
    for (const Case& c : {Case{true, 1, {114 / 255.0f, 234 / 255.0f, 1, 1}}, Case{false, 0, {1, 93 / 255.0f, 93 / 255.0f, 1}}}) {
        hud->ToggleSwitches(c.player);
        EXPECT_EQ(hud::Shown(hud->m_PlayerObj.Get()), c.player);
        EXPECT_EQ(hud::Shown(hud->m_EnemyObj.Get()), !c.player);
        EXPECT_FLOAT_EQ(hud->targetColorSwitchRenderer->GetMaterial()->GetFloat("_Enermy_Color_Switch"), c.switchValue);
        // An empty list would let the colour loop pass without checking anything.
        ASSERT_FALSE(hud->targetColorRenderer.empty());
        for (const auto& renderer : hud->targetColorRenderer) {
            const engine::Color got = renderer->GetMaterial()->GetColor("_Color");
            EXPECT_NEAR(got.r, c.colour.r, 1e-4) << c.player;
            EXPECT_NEAR(got.g, c.colour.g, 1e-4) << c.player;
            EXPECT_NEAR(got.b, c.colour.b, 1e-4) << c.player;
        }
    }
}

// Sets the actor's picture with two faces: Face_11 must turn the burst overlay on, and Idle must
// turn it off again. A hit then shows the picture with Face_09.
TEST_F(HudScreenTest, ThePictureShowsTheActorWithItsFaceAndTheBurstOverlay) {
    StartBattle(101002, {10101, 0, 0, 0});
    UnitBase* esper = Characters().GetUnitCuid(10101, true);
    ASSERT_NE(esper, nullptr);
    struct Case {
        kLDUnitState face;
        bool burst;
    };
    for (const Case& c : {Case{kLDUnitState::Face_11, true}, Case{kLDUnitState::Idle, false}}) {
        hud->SetChoiseSpine(esper, c.face);
        EXPECT_EQ(hud->ChoiseFace(), c.face);
        EXPECT_EQ(hud->m_EsperCharacterBurst->ActiveSelf(), c.burst);
        EXPECT_EQ(hud->GetChoiseSpine(), hud->m_UISpineCharacter->GetUnitSpineModel());
        EXPECT_EQ(hud->GetChoiseSpine()->GetUnit(), esper);
    }
    // Hidden first, so that the last check proves SetEsperHit shows the picture by itself.
    hud->SetEsperCharacterObj(false);
    hud->SetEsperHit(esper);
    EXPECT_EQ(hud->ChoiseFace(), kLDUnitState::Face_09);
    EXPECT_TRUE(hud::Shown(hud->m_EsperCharacter.Get()));
}

// Hiding works through the canvas group: alpha goes to 0 and it stops being interactable, and
// showing reverses both. The option row and the target-type test are checked afterwards on the
// same HUD.
TEST_F(HudScreenTest, HidingTheHudRestartsTheCooldownAndTakesItsTouches) {
    StartBattle(101002, {10101, 0, 0, 0});
    // Lets any running cool-down end, so that the flag seen after SetUIActive(false) must come
    // from that call.
    RunFor(0.6);
    ASSERT_FALSE(hud->isButtonCooldown);
    hud->SetUIActive(false);
    EXPECT_TRUE(hud->isButtonCooldown);
    EXPECT_FLOAT_EQ(hud->m_CanvasGroup->Alpha(), 0);
    EXPECT_FALSE(hud->m_CanvasGroup->Interactable());
    hud->SetUIActive(true);
    EXPECT_FLOAT_EQ(hud->m_CanvasGroup->Alpha(), 1);
    EXPECT_TRUE(hud->m_CanvasGroup->Interactable());
    hud->SetOptionActive(false);
    EXPECT_FALSE(hud::Shown(hud->m_RootOption.Get()));
    struct Case {
        TargetType target;
        bool expected;
    };
    // True is expected for allied targets that need no pick, such as SelfIncludedAllies and
    // HighestAttackAlly. Self, SelectedAlly and AttackingEnemy must give false.
    for (const Case& c : {Case{TargetType::Self, false}, Case{TargetType::SelfIncludedAllies, true}, Case{TargetType::SelectedAlly, false},
                          Case{TargetType::HighestAttackAlly, true}, Case{TargetType::AttackingEnemy, false}})
        EXPECT_EQ(hud->IsTargetAlliesWithoutSelected(c.target), c.expected) << static_cast<int>(c.target);
}

} // namespace
