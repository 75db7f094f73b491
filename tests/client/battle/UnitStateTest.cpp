/*
 * Enters unit states directly and checks what each one does to the unit, the turn and the screen.
 * A test usually picks the actor with MakeActor, loads a skill with Arm, sets the targets and then
 * calls ChangeState. Some effects must be there as soon as that call returns, and others after
 * RunFor or Frame has let time pass, so where a check stands relative to those calls is part of
 * what it proves. Results are read from the battle log, the game state machine, the unit's fields
 * and the scene.
 */
#include <gtest/gtest.h>

#include "client/battle/CameraManager.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UnitSpineModel.h"
#include "client/battle/UnitStates.h"
#include "client/battle/UnitFixture.h"
#include "client/data/player/LocalData.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/timeline/PlayableDirector.h"

namespace {

// The unit state machines of 101003's units, with the screen.
class UnitStateTest : public SampleUnitsTest {
protected:
    // Looks among the scene's root objects for the timeline instance, so 10101 is searched as
    // "FX_UltimateSkill_10101(Clone)". An object already marked for destruction is skipped and
    // can't pass for a new one.
    static engine::SceneObject* Ultimate(int esper) {
        const std::string name = "FX_UltimateSkill_" + std::to_string(esper) + "(Clone)";
        for (engine::SceneObject* root : engine::SceneManager::GetActiveScene()->RootObjects())
            if (root->Name() == name && !root->IsDestroyPending()) return root;
        return nullptr;
    }
    // Counts logged entries into the state. A refused change therefore shows as a count that stays
    // put, even where the current state alone would look the same.
    static int Entries(UnitBase* unit, kUnitState state) {
        return BattleLog::Instance()->Count("unit " + BattleLog::Name(*unit) + " " + EnumToString(state));
    }
};

TEST_F(UnitStateTest, TheSameStateOrAnUnregisteredOneIsRefused) {
    EXPECT_EQ(crawler->m_CurrentState, kUnitState::None);
    ASSERT_NE(crawler->m_Fsm, nullptr);
    for (kUnitState state : {kUnitState::None, kUnitState::Idle, kUnitState::Attack, kUnitState::Skill, kUnitState::Guiding,
                             kUnitState::Dying})
        EXPECT_TRUE(crawler->m_Fsm->HasState(state)) << EnumToString(state);
    crawler->ChangeState(kUnitState::Idle, false);
    EXPECT_EQ(Entries(crawler, kUnitState::Idle), 1);
    // Idle is asked for again with both values of the second argument, and the count stays at 1,
    // so the flag does not force a second entry.
    crawler->ChangeState(kUnitState::Idle, false);
    crawler->ChangeState(kUnitState::Idle, true);
    EXPECT_EQ(Entries(crawler, kUnitState::Idle), 1);
    // None of these five is in the registered list above. A refusal has to leave the unit's own
    // m_CurrentState and the machine's Current_State() both at Idle, since the two are stored
    // apart and must agree.
    for (kUnitState state : {kUnitState::IdleBurst, kUnitState::Move, kUnitState::UltimateSkill, kUnitState::Struck, kUnitState::Guard}) {
        crawler->ChangeState(state, false);
        EXPECT_EQ(crawler->m_CurrentState, kUnitState::Idle) << EnumToString(state);
        EXPECT_EQ(crawler->m_Fsm->Current_State(), kUnitState::Idle) << EnumToString(state);
    }
    // Only the current state's component runs.
    EXPECT_TRUE(crawler->GetComponent<IdleState>()->Enabled());
    EXPECT_FALSE(crawler->GetComponent<AttackState>()->Enabled());
}

TEST_F(UnitStateTest, AnAttackWithoutALivingTargetEndsTheTurnAndHitsNothing) {
    for (bool alive : {false, true}) {
        MakeActor(seorin);
        Arm(seorin, 101011);
        // The target is set first and its HP after, so in the first pass the attack starts with a
        // target whose HP is 0.
        Characters().SetTargetClear(crawler);
        crawler->SetHp(alive ? crawler->_MaxHp : 0);
        // The earlier pass finished in TurnResult, so the machine is put back to Start before the
        // turn's end can be tested again.
        GameStateManager::Instance()->ChangeState(kGameState::Start);
        // Cleared in each pass so that the hit count below covers this attack alone.
        BattleLog::Instance()->Clear();
        seorin->ChangeState(kUnitState::Attack, false);
        // No frame has run yet. Against the dead target, ChangeState itself has already ended the
        // turn and returned the unit to Idle, while against the living one the unit is still in
        // Attack.
        EXPECT_EQ(MachineState() == kGameState::TurnResult, !alive) << alive;
        EXPECT_EQ(seorin->m_CurrentState, alive ? kUnitState::Attack : kUnitState::Idle) << alive;
        // Long enough for the living case to land its hit and finish, after which both cases must
        // have reached the same end state.
        RunFor(2.5);
        EXPECT_EQ(BattleLog::Instance()->Count("hit esper 10101"), alive ? 1 : 0) << alive;
        EXPECT_EQ(MachineState(), kGameState::TurnResult) << alive;
        EXPECT_EQ(seorin->m_CurrentState, kUnitState::Idle) << alive;
    }
}

TEST_F(UnitStateTest, AnEspersUltimateAtAlliesSkipsTheCameraAndTheCharge) {
    struct Case {
        const char* what;
        int skill;
        std::vector<UnitBase*> targets;
        bool atEnemies;
    };
    for (const Case& c : {Case{"at allies", 101022, {seorin, ara}, false}, Case{"at enemies", 101013, {crawler, sentinel}, true}}) {
        seorin->ChangeState(kUnitState::Idle, false);
        MakeActor(seorin);
        Arm(seorin, c.skill);
        // The Skill state is entered directly here, so the type that marks the skill as an
        // ultimate is set by hand.
        seorin->m_SkillType = kSkillType::Special;
        // Starting from 0 makes any charge visible as a value above 0.
        seorin->SetUltimateGaugeAbsolute(0);
        Characters().SetMultiTargets(c.targets);
        ForgetEffectSounds();
        seorin->ChangeState(kUnitState::Skill, false);
        // Checked before any frame runs: at allies the timeline already exists, while at enemies
        // it has to wait for the skill camera.
        EXPECT_EQ(Ultimate(10101) != nullptr, !c.atEnemies) << c.what;
        EXPECT_EQ(seorin->ultimateGaugeValue > 0, c.atEnemies) << c.what;
        // One frame beyond the camera's time, so the timeline must now exist in both cases.
        RunFor(CameraManager::kSKILL_CAMERA_TIME + kFRAME);
        engine::SceneObject* timeline = Ultimate(10101);
        ASSERT_NE(timeline, nullptr) << c.what;
        EXPECT_EQ(timeline->GetComponent<engine::PlayableDirector>()->State(), engine::kPLAY_STATE::Playing) << c.what;
        float pitch = 0;
        EXPECT_EQ(LastEffectKey(&pitch), 10101 + SkillState::kVOICE_OFFSET) << c.what;
        EXPECT_FLOAT_EQ(pitch, SkillState::kVOICE_SPEED) << c.what;
        // Removed, with a frame to take effect, because the next case begins by expecting no
        // timeline.
        engine::Object::Destroy(timeline);
        RunFor(kFRAME);
    }
}

TEST_F(UnitStateTest, AMonstersUltimateVoiceIsItsResourceNumberAtTheChosenSpeed) {
    for (bool speedMode : {false, true}) {
        DataManager::Instance()->LocalUserData()->IS_BATTLE_SPEED_MODE = speedMode;
        crawler->ChangeState(kUnitState::Idle, false);
        MakeActor(crawler);
        Arm(crawler, 190032);
        crawler->m_SkillType = kSkillType::Special;
        Characters().SetMultiTargets({seorin});
        ForgetEffectSounds();
        crawler->ChangeState(kUnitState::Skill, false);
        float pitch = 0;
        EXPECT_EQ(LastEffectKey(&pitch), crawler->m_resourceID + SkillState::kVOICE_OFFSET) << speedMode;
        // With speed mode off a monster's voice plays at 1.25, and with it on at the Speedx2
        // setting.
        EXPECT_FLOAT_EQ(pitch, speedMode ? Info().Speedx2 : 1.25f) << speedMode;
    }
    // The flag sits in user data reached through a singleton, so it is put back to off.
    DataManager::Instance()->LocalUserData()->IS_BATTLE_SPEED_MODE = false;
}

TEST_F(UnitStateTest, TheTimelineBindsOnlyTheSkeletonTracksAndPlaysWithoutASkeleton) {
    auto timeline = ResourcesLoad::LoadUltimateSkillEffect(true, 10101);
    ASSERT_NE(timeline, nullptr);
    for (bool withSkeleton : {true, false}) {
        // Each pass gets a new instance, so bindings made with the skeleton can't show up in the
        // pass without one.
        engine::SceneObject* instance = engine::Instantiate(*timeline);
        engine::PlayableDirector* director = instance->GetComponent<engine::PlayableDirector>();
        SkillState::PlaySkillTimeline(instance, withSkeleton ? crawler->m_Spine.Get() : nullptr);
        EXPECT_EQ(director->State(), engine::kPLAY_STATE::Playing) << withSkeleton;
        engine::Object* skeleton = crawler->m_Spine->GetComponent<engine::spine::SkeletonAnimation>();
        // With a skeleton, every output except "Camera Track" must be bound to the
        // SkeletonAnimation component found on the spine model. Without one, all outputs stay
        // unbound and the director still plays.
        for (const engine::PlayableBinding& output : director->PlayableAsset()->Outputs()) {
            const bool bound = withSkeleton && output.StreamName != "Camera Track";
            EXPECT_EQ(director->GetGenericBinding(output.SourceObject), bound ? skeleton : nullptr) << output.StreamName;
        }
    }
    // For 19001 both loaders return null.
    EXPECT_EQ(ResourcesLoad::LoadUltimateSkillEffect(true, 19001), nullptr);
    EXPECT_EQ(ResourcesLoad::LoadUltimateCutInSkillEffect(19001), nullptr);
}

TEST_F(UnitStateTest, ADeathTakesTheUnitOffTheFieldWithItsSound) {
    struct Case {
        UnitBase* unit;
        bool boss;
        int sound;
    };
    // The boss flag selects the death sound: 5020 for a boss, 5019 for the other monster.
    crawler->isBoss = true;
    const int kills = Info().clearData->killMonster;
    for (const Case& c : {Case{crawler, true, 5020}, Case{sentinel, false, 5019}}) {
        // The id is copied before the death, because the unit is destroyed within the next frame
        // and can't be read afterwards.
        const uint64_t suid = c.unit->m_Suid;
        // These references turn false once their objects are destroyed, which is how the end of
        // the unit and its HP bar is seen.
        engine::Ref<UnitBase> ref = c.unit;
        engine::Ref<engine::SceneObject> bar = c.unit->m_HpBar;
        ForgetEffectSounds();
        c.unit->ChangeState(kUnitState::Dying, false);
        EXPECT_EQ(LastEffectKey(), c.sound) << suid;
        // Lookup, turn list and order slot must already be cleared by the state change itself.
        // Only the objects wait for the frame below.
        EXPECT_EQ(Characters().GetUnitSuid(suid), nullptr) << suid;
        EXPECT_TRUE(std::none_of(Characters().m_UnitTurnList.begin(), Characters().m_UnitTurnList.end(),
                                 [suid](const UnitBaseData& entry) { return entry.m_Suid == suid; }));
        EXPECT_EQ(hud->RemovedOrderSlots().back(), suid);
        Frame(kFRAME);
        EXPECT_FALSE(ref) << suid;
        EXPECT_FALSE(bar) << suid;
    }
    // Compared with the count taken before the loop, since clearData may already hold kills.
    EXPECT_EQ(Info().clearData->killMonster, kills + 2);
    EXPECT_EQ(BattleLog::Instance()->Count("death monster"), 2);

    const int deaths = Info().clearData->deathFriendly;
    // A part-filled gauge lets the check below show that death empties it.
    ara->SetUltimateGaugeAbsolute(50);
    UIBattleHudCharacterSlot* slot = ara->GetBattleHudCharacter();
    ASSERT_NE(slot, nullptr);
    ara->ChangeState(kUnitState::Dying, false);
    EXPECT_TRUE(slot->m_GrayscaleControl->isGrayscale);
    EXPECT_FLOAT_EQ(ara->ultimateGaugeValue, 0);
    EXPECT_EQ(Info().clearData->deathFriendly, deaths + 1);
    EXPECT_EQ(Characters().GetUnitCuid(10102, true), nullptr);
}

TEST_F(UnitStateTest, AnAutomaticEspersGuidingRowPlaysTheSequenceThenEntersGuiding) {
    ASSERT_NE(seorin->GetGuideData(), nullptr);
    MakeActor(seorin);
    ActorAI guiding;
    guiding.Index = 1;
    guiding.ActionType = kACTIONTYPE::Guiding;
    guiding.AIGroupSortType = 1;
    // This guiding row is the whole AI list, so ExecuteNextAI has no other action to pick.
    seorin->ActorAIs = {&guiding};
    seorin->aiRepeatCounts = {{1, -1}};
    // BP starts at 0 so that the refill to the maximum can be seen.
    seorin->SetBp(0);
    GameStateManager::Instance()->ChangeState(kGameState::Start);
    seorin->ExecuteNextAI();
    EXPECT_EQ(seorin->_CurrentBp, seorin->_MaxBp);
    EXPECT_TRUE(Info().isGuiding);
    EXPECT_EQ(MachineState(), kGameState::Start);
    // The three constants add up to the length of the sequence. At that moment Guiding has not
    // been entered, and half a second later it has been entered exactly once.
    RunFor(UIBattleHud::kGUIDE_HOLD + UIBattleHud::kGUIDE_CUT_IN + kPICTURE_HIDE_CLIP_LENGTH);
    EXPECT_EQ(Entries(seorin, kUnitState::Guiding), 0);
    RunFor(0.5);
    EXPECT_EQ(Entries(seorin, kUnitState::Guiding), 1);
    EXPECT_EQ(seorin->m_SkillType, kSkillType::Guiding);
    // Guiding hands the unit back to Idle while its exchange is still running, so the entry has to
    // be counted in the log and can't be read from the current state.
    EXPECT_EQ(seorin->m_CurrentState, kUnitState::Idle);
    // The guiding exchange ends the turn.
    RunFor(6);
    EXPECT_EQ(MachineState(), kGameState::TurnResult);
}

TEST_F(UnitStateTest, AGuidingWithoutTargetsChargesTheGaugeAndEndsTheTurnOnceAfterItsExchange) {
    MakeActor(seorin);
    Arm(seorin, seorin->GetGuideData()->BaseSkillGroup.Guiding);
    Characters().TargetClear();
    seorin->SetUltimateGaugeAbsolute(0);
    GameStateManager::Instance()->ChangeState(kGameState::Start);
    // Cleared after the change to Start, so the TurnResult count at the end belongs to this
    // guiding alone.
    BattleLog::Instance()->Clear();
    seorin->ChangeState(kUnitState::Guiding, false);
    EXPECT_GT(seorin->ultimateGaugeValue, 0);
    EXPECT_EQ(seorin->m_CurrentState, kUnitState::Idle);
    EXPECT_EQ(MachineState(), kGameState::Start) << "the exchange is still to come";
    RunFor(8);
    EXPECT_EQ(MachineState(), kGameState::TurnResult);
    // Exactly one entry: having no targets must not end the turn a second time beside the
    // exchange.
    EXPECT_EQ(BattleLog::Instance()->Count("state TurnResult"), 1);
}

} // namespace
