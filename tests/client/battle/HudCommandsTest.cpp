/*
 * Drives the battle HUD from finger tap to battle state and checks both ends. The fixture enters a
 * stage, wires the buttons to the screen's handlers, records the HUD's action events in one list
 * and hands the turn to one character. The tests then tap a face, let the cool-down pass, tap
 * again and read the selected skill, the marked targets, the skill points, the raised events and
 * the unit's state. Order matters throughout: a tap inside the cool-down is ignored, and selecting
 * comes before confirming. Table-driven tests share one battle, so they put back what each case
 * changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "client/app/SettingManager.h"
#include "client/battle/BattleFixture.h"
#include "client/battle/BattleHudTemplates.h"
#include "client/battle/HudQueries.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UIGuidingSkillCutIn.h"
#include "client/battle/UISpineCharacter.h"
#include "client/data/tables/SkillTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDump.h"

namespace {

// Sample stage 101002 in a player turn of Seorin (10101, guide 20101 of grade SSR) with 10102 and
// 10105 beside her; the HUD's buttons are tapped as a finger would, the battle state read after.
class HudCommandsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadBundleTexts();
        SettingManager::Settings()->IsSubwayMode = false;
        EnterStage(101002, {10101, 10102, 10105, 0});
        InGameManager::Instance()->InGameStart();
        RunFor(5);
        // From here the tests choose the acting unit and the game state themselves, through
        // GiveTurnTo and ChangeState.
        ParkTurnLoop();
        hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
        ASSERT_NE(hud, nullptr);
        // The controls as the screen's initialisation binds them.
        for (int i = 0; i < 4; ++i) {
            // The face decides the flag handed to OnSkillButtonClick: the on face and the
            // ultimate's area pass true, which confirms, and the off face passes false, which
            // selects. The lambdas copy the screen pointer and the index, because the loop
            // variable is gone by the time a tap runs them.
            UIBattleHudSkillButton* button = Button(i);
            ASSERT_NE(button, nullptr);
            UIBattleHud* screen = hud;
            button->BtnOnTouch->OnClick.Add([screen, i] { screen->OnSkillButtonClick(i, true); });
            button->BtnOffTouch->OnClick.Add([screen, i] { screen->OnSkillButtonClick(i, false); });
            button->BtnUltimateTouch->OnClick.Add([screen, i] { screen->OnSkillButtonClick(i, true); });
        }
        for (const auto& slot : hud->m_BattleHudCharacter) {
            UIBattleHud* screen = hud;
            slot->OnUltimateSkillClicked = [screen](UIBattleHudCharacterSlot* s) { screen->HandleUltimateSkillActivateButton(s); };
            slot->OnTargetClicked = [screen](UIBattleHudCharacterSlot* s) { screen->HandleTargetClicked(s); };
        }
        // The input driver steps by the same frame length as Frames and PastCooldown, so time
        // spent inside a tap and time spent between taps are measured alike.
        engine::InputDriver::SetFrameSeconds(kFRAME);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvas);
        ASSERT_NE(canvas, nullptr);
        // Taps find their button through the event system and a raycaster on the UI canvas. The
        // check keeps a canvas that already has a raycaster from getting a second one.
        if (!canvas->GetSceneObject()->GetComponent<engine::GraphicRaycaster>())
            canvas->GetSceneObject()->AddComponent<engine::GraphicRaycaster>();
        // Each event appends its name in the order raised. The tests compare the whole list, so an
        // extra, doubled or missing event fails just as a wrong one does.
        hud->OnActionNormalAttack.Add(this, [this] { raised.push_back("normal"); });
        hud->OnActionSkillAttack.Add(this, [this] { raised.push_back("skill"); });
        hud->OnActionGuiding.Add(this, [this] { raised.push_back("guiding"); });
        hud->OnActionUltimateCharacter.Add(this, [this](int index) { raised.push_back("arm " + std::to_string(index)); });
        hud->OnActionUltimate.Add(this, [this] { raised.push_back("ultimate"); });

        // Auto must be off before the turn starts, since with it on the skill buttons are ignored
        // and no test could select anything.
        Info().InGameAuto = false;
        Info().isCurBattleTurn = false;
        Info().isCurBattleWave = false;
        seorin = GiveTurnTo(10101);
        ASSERT_NE(seorin, nullptr);
        GameStateManager::Instance()->ChangeState(kGameState::ActionTurn);
        // The turn start's effects, the default target, the cool-down of the turn start.
        RunFor(2.5);
        // What every test takes for granted: the HUD is waiting for a command, no attack runs, one
        // target is marked and the first tap will not fall into a cool-down. A failure here points
        // at the setup and not at the command under test.
        ASSERT_TRUE(hud->IsWaitAttack());
        ASSERT_FALSE(Info().IsAttackIng);
        ASSERT_EQ(Characters().m_TargetUnitList.size(), 1u);
        ASSERT_FALSE(hud->isButtonCooldown);
        ASSERT_NE(Info().clearData, nullptr);
        // Taken once the turn has settled, so that a later comparison shows whether a refused or
        // merely selecting tap moved the unit out of its waiting state.
        waiting = seorin->m_CurrentState;
    }
    void TearDown() override {
        SettingManager::Settings()->IsSubwayMode = false;
        BattleTest::TearDown();
    }

    // Takes units off the turn list until the first entry that has not yet acted is the player's
    // unit with this cuid, then starts the next action. Returns null when no such entry is left,
    // when the turn change fails or when another unit ends up acting.
    UnitBase* GiveTurnTo(int cuid) {
        // The bound ends the search even if removing units never brings the wanted one forward.
        // Falling out of the loop is harmless, because the acting unit's cuid is compared again at
        // the end.
        for (int guard = 0; guard < 12; ++guard) {
            auto list = Characters().GetTurnList();
            auto next = std::find_if(list.begin(), list.end(), [](const UnitBaseData& e) { return !e.isActionTurnEnd; });
            if (next == list.end()) return nullptr;
            UnitBase* unit = Characters().GetUnitSuid(next->m_Suid);
            if (unit && unit->isPlayer && unit->m_Cuid == cuid) break;
            Characters().RemoveFirstUnit();
        }
        if (!Characters().SetActionTurneChange()) return nullptr;
        UnitBase* actor = Characters().UnitisActionTurn();
        return actor && actor->m_Cuid == cuid ? actor : nullptr;
    }
    // The bounds-checked at turns a missing button into an exception instead of a stray read.
    UIBattleHudSkillButton* Button(int i) const { return hud->m_BattleHudAtkBtn.at(i).Get(); }
    UIBattleHudCharacterSlot* SlotOf(int cuid) const {
        for (const auto& slot : hud->m_BattleHudCharacter)
            if (slot && slot->GetUnit() && slot->GetUnit()->m_Cuid == cuid) return slot.Get();
        return nullptr;
    }
    // Taps a face of a button: the off face selects, the on face confirms.
    static bool TapFace(UIBattleHudSkillButton* button, bool on) {
        // The tap aims at the touch area of the chosen face, not at the button as a whole. Which
        // face can be hit depends on what the button shows at that moment, so callers assert the
        // result.
        engine::SceneObject* face = (on ? button->BtnOnTouch : button->BtnOffTouch)->GetSceneObject();
        return engine::InputDriver::Tap(face);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame(kFRAME);
    }
    // The two extra frames keep the next tap clear of the boundary, where rounding of the frame
    // steps could still leave the cool-down running.
    static void PastCooldown() { RunFor(UIBattleHud::kBUTTON_COOLDOWN + 2 * kFRAME); }
    static const SkillData* Skill(int index) { return TableManager::Instance()->GetSkillData(index); }
    std::vector<uint64_t> TargetIds() const {
        // Ids come in marking order and null entries are skipped, so comparing with a one-element
        // list checks both who is marked and that nobody else is.
        std::vector<uint64_t> ids;
        for (const auto& unit : Characters().m_TargetUnitList)
            if (unit) ids.push_back(unit->m_Suid);
        return ids;
    }
    // The toast of the text id is on screen, or was dropped for want of a toast canvas.
    bool Toasted(int textId) const {
        const std::string text = TextManager::Instance()->GetBundleText(textId);
        // An empty text would be found in any dump, so a text id without a text counts as not
        // toasted rather than as a false success.
        return !text.empty() && (engine::UIDump::Dump().find(text) != std::string::npos || log.Contains(text));
    }
    // How many toasts of the text id are on screen or were dropped for want of a toast canvas.
    int ToastCount(int textId) const {
        const std::string text = TextManager::Instance()->GetBundleText(textId);
        const std::string dump = engine::UIDump::Dump();
        int count = log.CountContaining(text, engine::kLOG_LEVEL::Warning);
        // The search resumes behind the last match, so one occurrence counts once. The emptiness
        // test must stay in the condition: an empty text matches at the same place again and
        // again, and the loop would not end.
        for (size_t at = dump.find(text); !text.empty() && at != std::string::npos; at = dump.find(text, at + text.size())) ++count;
        return count;
    }
    static bool SoundPlaying(int key) {
        const auto& pool = SoundManager::Instance()->SfxPool();
        // A pool entry can be null or can hold a key whose sound has ended, so presence, playing
        // and key are all required.
        return std::any_of(pool.begin(), pool.end(), [key](const auto& p) { return p && p->IsPlaying() && p->GetKey() == key; });
    }
    // A button shows its on face once its clip has turned it on.
    static bool IsOn(UIBattleHudSkillButton* button) {
        return button->m_Animation->IsPlaying(UIBattleHudSkillButton::kCLIP_SKILL_ON) ||
               button->m_Animation->IsPlaying(UIBattleHudSkillButton::kCLIP_CURRENT_SKILL);
    }
    void FillGauge(UnitBase* unit, float ratio) {
        // The unit is set first and the HUD is then given the value read back from it, so slot and
        // unit show the same gauge. A ratio of 1 is full and 0 is empty.
        unit->SetUltimateGaugeAbsolute(unit->UltimateGaugeValueMax * ratio);
        hud->SetCharacterUltimateGauge(unit->m_Cuid, unit->UltimateGaugeValue());
    }

    // Catches the warnings logged for toasts that found no canvas. It keeps growing through a
    // test, so a test that expects the same toast twice clears it in between.
    engine::LogCapture log;
    UIBattleHud* hud = nullptr;
    UnitBase* seorin = nullptr;
    // The esper's state while it waits for a command.
    kUnitState waiting = kUnitState::None;
    std::vector<std::string> raised;
};

TEST_F(HudCommandsTest, AManualTurnSelectsByOneTapAndConfirmsByTheNext) {
    Info().SkillPoint = 3;
    const uint64_t firstEnemy = Characters().m_TargetUnitList[0]->m_Suid;
    // The target marked by the turn start is cleared first, so the mark found after the tap must
    // come from the selection itself.
    Characters().TargetClear();
    ASSERT_TRUE(TapFace(Button(1), false));
    EXPECT_TRUE(SoundPlaying(UIBattleHud::kSOUND_SKILL_BUTTON));
    // Selected: the active skill is current, its button on and the others off, the
    // preview shows the two points it costs, the first living enemy is marked.
    EXPECT_EQ(Characters().m_skillData, Skill(101012));
    EXPECT_TRUE(IsOn(Button(1)));
    EXPECT_FALSE(IsOn(Button(0)));
    EXPECT_EQ(TargetIds(), std::vector<uint64_t>{firstEnemy});
    // Three points held less the two the skill costs leave a peak target of 1. The held count
    // below still reads 3, because selecting only previews the cost.
    EXPECT_EQ(hud->SkillPointPeakTarget(), 1);
    EXPECT_TRUE(hud->IsUseBarShown());
    EXPECT_FALSE(hud->IsGainBarShown());
    EXPECT_EQ(Info().SkillPoint, 3);
    EXPECT_EQ(seorin->m_CurrentState, waiting);
    EXPECT_TRUE(raised.empty());

    PastCooldown();
    // The on face can be tapped only after the clip has brought it up. The cast drops a part
    // frame, and the two added frames make up for that.
    Frames(static_cast<int>(kSKILL_BUTTON_CLIP_LENGTH / kFRAME) + 2);
    ASSERT_TRUE(TapFace(Button(1), true));
    EXPECT_EQ(raised, std::vector<std::string>{"skill"});
    EXPECT_TRUE(Info().IsAttackIng);
    // The cost is taken at the confirmation: 3 - 2 = 1.
    EXPECT_EQ(Info().SkillPoint, 1);
    EXPECT_EQ(seorin->m_SkillType, kSkillType::Active);
    EXPECT_EQ(seorin->m_SkillIndex, 101012);
    EXPECT_EQ(seorin->m_CurrentState, kUnitState::Skill);
    EXPECT_FALSE(hud->IsWaitAttack());
    EXPECT_TRUE(hud->IsPlayerSide());
}

TEST_F(HudCommandsTest, RefusalsAndIgnoredTouchesChangeNothing) {
    // Each case does its taps in act and checks them in expect. A failed ASSERT inside either
    // lambda leaves that lambda only, so the checks and the clean-up still run for that case.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void()> expect;
    };
    const uint64_t marked = Characters().m_TargetUnitList[0]->m_Suid;
    const std::vector<Case> cases = {
        {"no points for a cost of two",
         [&] {
             Info().SkillPoint = 0;
             ASSERT_TRUE(TapFace(Button(1), false));
         },
         [&] {
             EXPECT_TRUE(Toasted(UIBattleHud::kTEXT_NOT_ENOUGH_SP));
             EXPECT_EQ(Characters().m_skillData, nullptr);
             EXPECT_FALSE(IsOn(Button(1)));
             EXPECT_EQ(TargetIds(), std::vector<uint64_t>{marked});
             EXPECT_EQ(Info().SkillPoint, 0);
         }},
        {"a second touch within the cool-down, the confirmation included",
         [&] {
             Info().SkillPoint = 3;
             ASSERT_TRUE(TapFace(Button(1), false));
             // No time is let pass between the two taps, so the confirmation arrives during the
             // cool-down the selection started. Only the selection may take effect.
             ASSERT_TRUE(TapFace(Button(1), true));
         },
         [&] {
             EXPECT_EQ(Characters().m_skillData, Skill(101012));
             EXPECT_TRUE(raised.empty());
             EXPECT_FALSE(Info().IsAttackIng);
             EXPECT_EQ(Info().SkillPoint, 3);
             EXPECT_EQ(seorin->m_CurrentState, waiting);
         }},
        {"silence stops the active skill and the ultimate",
         [&] {
             seorin->SetSilence(true);
             Info().SkillPoint = 3;
             ASSERT_TRUE(TapFace(Button(1), false));
             // The gauge is full, so if the ultimate stays unarmed the silence is the reason and
             // not a lack of charge.
             FillGauge(seorin, 1);
             SlotOf(10101)->HandleUltimateSkillButtonClicked();
         },
         [&] {
             EXPECT_TRUE(Toasted(UIBattleHud::kTEXT_SILENCED));
             EXPECT_EQ(Characters().m_skillData, nullptr);
             EXPECT_FALSE(IsOn(Button(1)));
             EXPECT_FALSE(Info().isSpecial);
             EXPECT_TRUE(raised.empty());
             // The guiding skill and the normal attack still select.
             PastCooldown();
             ASSERT_TRUE(TapFace(Button(2), false));
             EXPECT_EQ(Characters().m_skillData, Skill(201011));
             PastCooldown();
             ASSERT_TRUE(TapFace(Button(0), false));
             EXPECT_EQ(Characters().m_skillData, Skill(101011));
         }},
        {"auto on ignores the buttons, the touch sound still plays",
         [&] {
             Info().InGameAuto = true;
             Info().SkillPoint = 3;
             ASSERT_TRUE(TapFace(Button(1), false));
             EXPECT_TRUE(SoundPlaying(UIBattleHud::kSOUND_SKILL_BUTTON));
             PastCooldown();
             ASSERT_TRUE(TapFace(Button(2), false));
             PastCooldown();
             // On the normal attack's on face a tap would confirm and raise "normal" if it were
             // heeded. The empty event list below shows it was dropped.
             ASSERT_TRUE(TapFace(Button(0), true));
             FillGauge(seorin, 1);
             SlotOf(10101)->HandleUltimateSkillButtonClicked();
         },
         [&] {
             // Checked as different from the two tapped skills rather than as null, so the test
             // makes no claim about which skill is current while auto is on.
             EXPECT_NE(Characters().m_skillData, Skill(101012));
             EXPECT_NE(Characters().m_skillData, Skill(201011));
             EXPECT_FALSE(hud->m_GuideCharacter->ActiveSelf());
             EXPECT_TRUE(raised.empty());
             EXPECT_FALSE(Info().isSpecial);
             EXPECT_EQ(seorin->m_CurrentState, waiting);
             EXPECT_EQ(Info().SkillPoint, 3);
         }},
        {"a gauge a hair short of full arms nothing",
         [&] {
             // A ratio of 0.99995 would pass for full if the gauge were rounded for the
             // comparison.
             FillGauge(seorin, 0.99995f);
             SlotOf(10101)->HandleUltimateSkillButtonClicked();
         },
         [&] {
             EXPECT_FALSE(Info().isSpecial);
             EXPECT_TRUE(raised.empty());
             EXPECT_TRUE(hud::Shown(hud->PlayerCharacterSlot.Get()));
             EXPECT_FALSE(hud::Shown(Button(3)->GetSceneObject()));
             EXPECT_FALSE(CameraManager::Instance()->IsBlackPlaneShown());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        c.expect();
        // Back to the turn's start for the next case.
        seorin->ClearAllStatus();
        // The cases run in one battle, so auto, events, log, gauge, target, skill and button faces
        // all have to return to the turn's start. Anything left over, such as a logged toast,
        // could make the next case pass or fail for the wrong reason.
        Info().InGameAuto = false;
        raised.clear();
        log.Clear();
        FillGauge(seorin, 0);
        Characters().TargetClear();
        // Despite its name, SetTargetClear is what puts the given unit back as the target after
        // TargetClear has emptied the list. The next case expects to find exactly this mark.
        Characters().SetTargetClear(Characters().GetUnitSuid(marked));
        Characters().m_skillData = nullptr;
        hud->SetGuideCharacterObj(false);
        // The normal attack is the button that is on when a turn starts. Button 3 is left out, as
        // it shows only while an ultimate is armed.
        for (int i = 0; i < 3; ++i) Button(i)->SetOnOffBtn(i == 0);
        RunFor(2);
    }
}

struct GainCase {
    const char* what;
    // Points held before the attack. Each case holds at least two, because the test first selects
    // the active skill, which costs that many.
    int points;
    bool blocked;
    // The peak the preview aims at, which can differ from the count after the attack: while
    // blocked with 2 points the preview still shows 3, yet the attack leaves 2.
    int previewed;
    bool gainBar;
    int after;
};

class HudGainTest : public HudCommandsTest, public testing::WithParamInterface<GainCase> {};

TEST_P(HudGainTest, ANormalAttackGainsAPointHeldAtFiveAndNoneWhileBlocked) {
    const GainCase& c = GetParam();
    Info().SkillPoint = c.points;
    hud->SetSkillPointBlocked(c.blocked);
    // The active skill first, so that the normal attack's off face selects it again.
    ASSERT_TRUE(TapFace(Button(1), false));
    PastCooldown();
    ASSERT_TRUE(TapFace(Button(0), false));
    EXPECT_EQ(Characters().m_skillData, Skill(101011));
    // At five points the gain has nowhere to go, so the peak stays 5 and no gain bar shows. With 2
    // points the peak is 3 and the bar shows, blocked or not.
    EXPECT_EQ(hud->SkillPointPeakTarget(), c.previewed);
    EXPECT_EQ(hud->IsGainBarShown(), c.gainBar);
    EXPECT_FALSE(hud->IsUseBarShown());
    PastCooldown();
    ASSERT_TRUE(TapFace(Button(0), true));
    EXPECT_EQ(raised, std::vector<std::string>{"normal"});
    EXPECT_EQ(seorin->m_CurrentState, kUnitState::Attack);
    EXPECT_EQ(seorin->m_SkillIndex, 101011);
    EXPECT_EQ(Info().SkillPoint, c.after);
}

INSTANTIATE_TEST_SUITE_P(Gains, HudGainTest,
                         testing::Values(GainCase{"AtFive", 5, false, 5, false, 5}, GainCase{"Blocked", 2, true, 3, true, 2},
                                         GainCase{"Plain", 2, false, 3, true, 3}),
                         [](const testing::TestParamInfo<GainCase>& info) { return std::string(info.param.what); });

TEST_F(HudCommandsTest, AnAllyIsPickedOnlyWhereTheSkillsTargetAllowsIt) {
    UIBattleHudCharacterSlot* own = SlotOf(10101);
    UIBattleHudCharacterSlot* other = SlotOf(10102);
    UIBattleHudCharacterSlot* fallen = SlotOf(10105);
    ASSERT_TRUE(own && other && fallen);
    // Only the slot's own hit points are set to zero, which is enough for the slot to refuse the
    // pick.
    fallen->CurrentHp = 0;
    struct Case {
        const char* what;
        TargetType target;
        int wide;
        UIBattleHudCharacterSlot* picked;
        bool taken;
    };
    const uint64_t marked = Characters().m_TargetUnitList[0]->m_Suid;
    for (const Case& c : {Case{"a selected ally", TargetType::SelectedAlly, 0, other, true},
                          Case{"a selected ally, oneself", TargetType::SelectedAlly, 0, own, true},
                          Case{"a fallen ally", TargetType::SelectedAlly, 0, fallen, false},
                          Case{"a wide ally skill", TargetType::SelectedAlly, 1, other, false},
                          Case{"self, one's own slot", TargetType::Self, 0, own, true},
                          Case{"self, another's slot", TargetType::Self, 0, other, false},
                          Case{"an enemy skill", TargetType::SelectedEnemy, 0, other, false}}) {
        SCOPED_TRACE(c.what);
        // A copy of the table row is altered, so the shared table keeps its values. The battle
        // holds a plain pointer to this local copy, which is why the pointer is set back to null
        // before the copy goes out of scope.
        SkillData row = *Skill(101012);
        row.Target = c.target;
        row.IsWide = c.wide;
        Characters().m_skillData = &row;
        c.picked->HandleTargetButtonClicked();
        if (c.taken) {
            EXPECT_EQ(TargetIds(), std::vector<uint64_t>{c.picked->GetUnit()->m_Suid});
            // Exactly one slot may show the mark, so the loop also catches a mark left on a slot
            // that was not picked.
            for (const auto& slot : hud->m_BattleHudCharacter)
                EXPECT_EQ(hud::Shown(slot->m_Target.Get()), slot.Get() == c.picked) << slot->Index;
        } else {
            // A refused pick must leave the enemy marked before it in place, not just fail to add
            // the ally.
            EXPECT_EQ(TargetIds(), std::vector<uint64_t>{marked});
            EXPECT_FALSE(hud::Shown(c.picked->m_Target.Get()));
        }
        for (const auto& slot : hud->m_BattleHudCharacter) slot->SetTarget(false);
        Characters().TargetClear();
        Characters().SetTargetClear(Characters().GetUnitSuid(marked));
        Characters().m_skillData = nullptr;
    }
    // Auto on picks nothing.
    SkillData row = *Skill(101012);
    row.Target = TargetType::SelectedAlly;
    Characters().m_skillData = &row;
    Info().InGameAuto = true;
    other->HandleTargetButtonClicked();
    EXPECT_EQ(TargetIds(), std::vector<uint64_t>{marked});
    // The local row ends with the test body while the fixture's teardown still runs, so the battle
    // must not keep pointing at it.
    Characters().m_skillData = nullptr;
}

class HudGuidingTest : public HudCommandsTest, public testing::WithParamInterface<bool> {};

TEST_P(HudGuidingTest, TheGuidingSequenceShowsTheCutInUnlessCensoredThenEntersGuiding) {
    const bool censored = GetParam();
    // The parameter is the setting that censors the cut-in. Teardown switches it off again, so it
    // does not carry over into other tests.
    SettingManager::Settings()->IsSubwayMode = censored;
    Info().SkillPoint = 2;
    const int guidingBefore = Info().guidingData.total;
    ASSERT_TRUE(TapFace(Button(2), false));
    EXPECT_EQ(Characters().m_skillData, Skill(201011));
    // Selecting the guiding skill clears the enemy marked at the turn start and brings up the
    // guide's picture instead.
    EXPECT_TRUE(Characters().m_TargetUnitList.empty());
    EXPECT_TRUE(hud->m_GuideCharacter->ActiveSelf());
    EXPECT_TRUE(hud->m_UISpineGuideCharacter->GetSceneObject()->ActiveInHierarchy());
    PastCooldown();
    ASSERT_TRUE(TapFace(Button(2), true));
    EXPECT_EQ(raised, std::vector<std::string>{"guiding"});
    EXPECT_TRUE(Info().IsAttackIng);
    EXPECT_TRUE(hud->isButtonCooldown);
    EXPECT_FALSE(hud->IsWaitAttack());
    // Measured from the confirming tap, so the length of the whole sequence can be checked at the
    // end and not just its parts.
    const double start = engine::Time::TimeSinceStart();
    // The hold and the guide's hide: the cut-in (none when censored) and the grade's sound.
    RunFor(UIBattleHud::kGUIDE_HOLD + kPICTURE_HIDE_CLIP_LENGTH + 2 * kFRAME);
    EXPECT_FALSE(hud->m_GuideCharacter->ActiveSelf());
    EXPECT_EQ(engine::FindObjectsOfType<UIGuidingSkillCutInTimeline>().size(), censored ? 0u : 1u);
    EXPECT_TRUE(SoundPlaying(UIBattleHud::kSOUND_GUIDE_SSR));
    // The cut-in's wait, the guide's show, then the guiding state.
    const double cutIn = censored ? UIBattleHud::kGUIDE_CUT_IN_CENSORED : UIBattleHud::kGUIDE_CUT_IN;
    // The run before went two frames past the guide's hide, so stopping four frames short of the
    // cut-in's length lands two frames before the expected end, where guiding must not have begun.
    RunFor(cutIn - 4 * kFRAME);
    EXPECT_FALSE(Info().isGuiding);
    // The guiding state passes its skill on to the guiding exchange at once.
    while (!Info().isGuiding && engine::Time::TimeSinceStart() - start < 8) Frame(kFRAME);
    const double seconds = engine::Time::TimeSinceStart() - start;
    EXPECT_NEAR(seconds, UIBattleHud::kGUIDE_HOLD + kPICTURE_HIDE_CLIP_LENGTH + cutIn, 4 * kFRAME);
    EXPECT_TRUE(hud->m_GuideCharacter->ActiveSelf());
    EXPECT_EQ(seorin->m_SkillIndex, 201011);
    EXPECT_EQ(seorin->_CurrentBp, seorin->_MaxBp);
    EXPECT_EQ(Info().SkillPoint, 2) << "the guiding skill costs nothing";
    EXPECT_EQ(Info().guidingData.total, guidingBefore + 1);
    RunFor(1 + kFRAME);
    EXPECT_TRUE(hud->m_GuideCharacter->GetComponent<UISpineCharacterAnim>()->SpeechBubble->ActiveSelf())
        << "the guiding exchange has begun";
}

INSTANTIATE_TEST_SUITE_P(Censoring, HudGuidingTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Censored" : "Shown"; });

TEST_F(HudCommandsTest, ThePreviewBarsStartBesideTheCurrentPipAndWidenByPoint) {
    ASSERT_EQ(hud->m_BattleHudSkillPoint.size(), 5u);
    auto pipX = [this](int i) { return hud->m_BattleHudSkillPoint[i]->RootTransform->AnchoredPosition().x; };
    // Here pip is the index of the pip the bar starts from and width the bar's expected size. A
    // negative change goes with the use bar and a positive one with the gain bar.
    struct Case {
        int points;
        bool use;
        int change;
        int pip;
        float width;
    };
    // Width is 17 for each point of change, so 3 points give 51 and 2 give 34. The starting pip
    // equals the points held, except that 5 points use pip 4, the last one.
    for (const Case& c : {Case{1, false, 3, 1, 51}, Case{4, true, -3, 4, 51}, Case{5, true, -2, 4, 34}, Case{0, false, 1, 0, 17}}) {
        SCOPED_TRACE(c.points);
        Info().SkillPoint = c.points;
        hud->SkillPointPeak(c.use, c.change);
        engine::Transform* bar = (c.use ? hud->m_SkillPointUse : hud->m_SkillPointGain).Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(hud::Shown(bar->GetSceneObject()));
        EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, pipX(c.pip) - 42.5f);
        EXPECT_FLOAT_EQ(bar->SizeDelta().x, c.width);
        // The pips show the count held now; the ones the change would turn play their check.
        const int low = std::min(c.points, c.points + c.change), high = std::max(c.points, c.points + c.change);
        for (int i = 0; i < 5; ++i) {
            UIBattleHudSkillPointSlot* pip = hud->m_BattleHudSkillPoint[i].Get();
            const bool checked = i >= low && i < high;
            const char* clip = c.use ? UIBattleHudSkillPointSlot::kCLIP_USE_CHECK : UIBattleHudSkillPointSlot::kCLIP_GAIN_CHECK;
            EXPECT_EQ(pip->m_Animation->IsPlaying(clip), checked) << i;
            // A pip playing its check is left out, because the clip may be switching its lit part
            // at this moment. The others must be lit exactly for the points held.
            if (!checked) {
                EXPECT_EQ(hud::Shown(pip->m_ObjectOfOn.Get()), c.points >= i + 1) << i;
            }
        }
        // No change: both bars go and the pips stop.
        hud->SkillPointPeak(false, 0);
        EXPECT_FALSE(hud->IsUseBarShown());
        EXPECT_FALSE(hud->IsGainBarShown());
        for (const auto& pip : hud->m_BattleHudSkillPoint) EXPECT_FALSE(pip->m_Animation->IsPlaying());
    }
}

TEST_F(HudCommandsTest, AnArmedUltimateIsConfirmedByItsButtonAndARefusalDisarmsIt) {
    // The sample cut-in's timeline, and a frame.
    constexpr double kCUT_IN_SECONDS = 1.5 + 2 * kFRAME;
    UIBattleHudCharacterSlot* slot = SlotOf(10101);
    ASSERT_NE(slot, nullptr);
    const uint64_t marked = Characters().m_TargetUnitList[0]->m_Suid;
    // This reference turns false once its object is destroyed, which is how the checks below tell
    // that the cut-in has gone.
    engine::Ref<engine::SceneObject> cutIn;
    auto arm = [&] {
        FillGauge(seorin, 1);
        // The cut-in is recognised as the director that did not exist before the click, so
        // directors already in the scene are not mistaken for it.
        const auto before = engine::FindObjectsOfType<engine::PlayableDirector>();
        // The slot's touch area lies over its ultimate button in the template: its click handler is called.
        slot->HandleUltimateSkillButtonClicked();
        ASSERT_TRUE(Info().isSpecial);
        for (engine::PlayableDirector* director : engine::FindObjectsOfType<engine::PlayableDirector>())
            if (std::find(before.begin(), before.end(), director) == before.end()) cutIn = director->GetSceneObject();
        ASSERT_TRUE(cutIn) << "the armed ultimate's cut-in";
    };
    // Both refusals must end in this same state: buttons and slot row back, black plane gone, the
    // single enemy marked again and the unit still waiting with its earlier skill type.
    auto expectDisarmed = [&] {
        EXPECT_FALSE(Info().isSpecial);
        EXPECT_FALSE(CameraManager::Instance()->IsBlackPlaneShown());
        EXPECT_TRUE(hud::Shown(Button(0)->GetSceneObject()));
        EXPECT_FALSE(hud::Shown(Button(3)->GetSceneObject()));
        EXPECT_TRUE(hud::Shown(hud->PlayerCharacterSlot.Get()));
        EXPECT_EQ(TargetIds(), std::vector<uint64_t>{marked});
        EXPECT_TRUE(hud->IsUIActive());
        EXPECT_EQ(seorin->m_CurrentState, waiting);
        EXPECT_EQ(seorin->m_SkillType, kSkillType::Normal);
        EXPECT_FALSE(cutIn) << "the disarmed ultimate's cut-in is gone";
    };

    // Armed: the slot row leaves for a while, button 3 alone shows, every enemy is marked.
    seorin->m_SkillType = kSkillType::Normal;
    arm();
    EXPECT_EQ(raised, std::vector<std::string>{"arm 10101"});
    EXPECT_FALSE(hud::Shown(hud->PlayerCharacterSlot.Get()));
    EXPECT_FALSE(hud::Shown(Button(0)->GetSceneObject()));
    EXPECT_TRUE(hud::Shown(Button(3)->GetSceneObject()));
    EXPECT_TRUE(CameraManager::Instance()->IsBlackPlaneShown());
    EXPECT_EQ(Characters().m_TargetUnitList.size(), Characters().GetUnitType(false).size());
    EXPECT_EQ(hud->skillType, kSkillType::Special);
    RunFor(UIBattleHud::kULTIMATE_SLOT_HIDE + kFRAME);
    EXPECT_TRUE(hud::Shown(hud->PlayerCharacterSlot.Get()));
    // The cut-in goes by itself at its end.
    RunFor(kCUT_IN_SECONDS - UIBattleHud::kULTIMATE_SLOT_HIDE);
    EXPECT_FALSE(cutIn);

    // Refused for want of points: back to the normal attack it was armed from.
    SkillData* ultimate = const_cast<SkillData*>(Skill(101013));
    const int cost = ultimate->ResourceSp;
    // A negative ResourceSp is a cost, so -3 against the one point held forces the refusal. This
    // writes to the shared skill row, and the old value goes back right after the tap so that the
    // later confirmation runs at the real cost.
    ultimate->ResourceSp = -3;
    Info().SkillPoint = 1;
    PastCooldown();
    raised.clear();
    ASSERT_TRUE(engine::InputDriver::Tap(Button(3)->BtnUltimateTouch->GetSceneObject()));
    ultimate->ResourceSp = cost;
    EXPECT_TRUE(SoundPlaying(UIBattleHud::kSOUND_ULTIMATE_BUTTON));
    EXPECT_TRUE(Toasted(UIBattleHud::kTEXT_NOT_ENOUGH_SP));
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Info().SkillPoint, 1);
    expectDisarmed();

    // Refused by the battle outside an action turn; the HUD stays.
    PastCooldown();
    arm();
    // The cut-in hides the HUD until just before its end.
    RunFor(kCUT_IN_SECONDS);
    GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
    // The toast must come from the tap below. Arming has also raised its own event, which would
    // otherwise keep the list from being empty.
    log.Clear();
    raised.clear();
    ASSERT_TRUE(engine::InputDriver::Tap(Button(3)->BtnUltimateTouch->GetSceneObject()));
    EXPECT_TRUE(Toasted(UIBattleHud::kTEXT_ATTACK_REFUSED));
    EXPECT_TRUE(raised.empty());
    expectDisarmed();

    // Confirmed: the gauge is spent, the esper enters its skill state, the HUD hides.
    GameStateManager::Instance()->ChangeState(kGameState::ActionTurn);
    // The same wait as after the turn start in the setup, so the battle accepts actions again
    // before the ultimate is armed a third time.
    RunFor(2.5);
    arm();
    RunFor(kCUT_IN_SECONDS);
    raised.clear();
    const int ultimatesBefore = Info().ultimateSkillData.total;
    ASSERT_TRUE(engine::InputDriver::Tap(Button(3)->BtnUltimateTouch->GetSceneObject()));
    EXPECT_EQ(raised, std::vector<std::string>{"ultimate"});
    EXPECT_LT(seorin->UltimateGaugeValue(), 1) << "spent, then charged again by the hits";
    EXPECT_EQ(seorin->m_CurrentState, kUnitState::Skill);
    EXPECT_EQ(seorin->m_SkillIndex, 101013);
    EXPECT_TRUE(Info().IsAttackIng);
    EXPECT_FALSE(hud->IsUIActive());
    EXPECT_EQ(Info().ultimateSkillData.total, ultimatesBefore + 1);
}

TEST_F(HudCommandsTest, ARefusedConfirmationShowsItsToastOnce) {
    // Without the game states the battle refuses every action.
    std::unique_ptr<GameState::GameFsm> states = std::move(GameStateManager::Instance()->m_GameState->m_Fsm);
    const int before = ToastCount(UIBattleHud::kTEXT_ATTACK_REFUSED);
    // No selection is needed first: the normal attack is already on at the turn start, so its on
    // face confirms straight away.
    ASSERT_TRUE(TapFace(Button(0), true));
    Frame(kFRAME);
    // Compared with the count taken before the tap, so toasts logged earlier do not matter. One
    // more means shown once, and two more would mean that two places report the same refusal.
    EXPECT_EQ(ToastCount(UIBattleHud::kTEXT_ATTACK_REFUSED), before + 1);
    EXPECT_TRUE(raised.empty());
    GameStateManager::Instance()->m_GameState->m_Fsm = std::move(states);
}

} // namespace
