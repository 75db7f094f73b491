/*
 * Drives hits, counterattacks, deaths and the end of an action on real units, and a separate suite
 * checks the choice of guiding lines. An attack sets the skill and the target on the shared
 * character manager, whose routines then run frame by frame until the state machine reaches
 * TurnResult. The tests follow this path by the target's reaction flag, the battle log and the
 * machine's state. Most of them depend on the check that ends an action: it clears the targets
 * after 0.2 s and changes the state 0.5 s later. A test that runs several actions therefore has to
 * put the machine back to Wait between them.
 */
#include "client/battle/BattleHudTemplates.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/data/tables/GuideTables.h"
#include "engine/ui/Canvas.h"
#include <gtest/gtest.h>

#include "client/battle/BattleEffectLoad.h"
#include "client/battle/BattleFixture.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

// Hits and ends of actions on the units of 101003's first wave, with the
// game-state machine of the scene and no screen.
class HitTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Helper::BattleFormulaHelper::LoadConfigValues();
        // The log is a singleton, so entries of an earlier test would otherwise be added to the
        // counts made here.
        BattleLog::Instance()->Clear();
        CreateUnits(101003, {10101, 0, 10102, 0});
        seorin = Characters().GetUnitCuid(10101, true);
        ara = Characters().GetUnitCuid(10102, true);
        crawler = Characters().GetUnitSuid(190010);
        sentinel = Characters().GetUnitSuid(190021);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the four units without checking them.
        ASSERT_TRUE(seorin && ara && crawler && sentinel);
        ASSERT_EQ(MachineState(), kGameState::Wait);
    }

    // Starts the hits of an attack on the target with the attacker's skill.
    void Attack(UnitBase* attacker, UnitBase* target, int skillId, bool addAttack = false) {
        attacker->m_SkillIndex = skillId;
        const SkillData* skill = Tables().GetSkillData(skillId);
        // This ASSERT leaves only the helper, not the calling test. The test would then go on with
        // no hit started and fail at its own checks.
        ASSERT_NE(skill, nullptr);
        attacker->m_SkillType = skill->Type;
        // The hit routines read the skill and the target from the manager, so both are set before
        // CollisionWithDelay starts them.
        Characters().m_skillData = skill;
        Characters().SetTargetClear(target);
        Characters().CollisionWithDelay(attacker, target, true, addAttack);
    }
    // Game times (from now) at which the target reacts to a hit, until `seconds` have passed.
    std::vector<double> Reactions(UnitBase* target, double seconds, double* turnResultAt = nullptr) {
        std::vector<double> times;
        const double begin = engine::Time::TimeSinceStart();
        // A hit may have landed before the first frame of this loop; it counts as time 0. The flag
        // is then cleared so that the next hit can be seen.
        if (target->isCollisionHandled) times.push_back(0);
        target->isCollisionHandled = false;
        while (engine::Time::TimeSinceStart() - begin < seconds) {
            Frame(kFRAME);
            const double now = engine::Time::TimeSinceStart() - begin;
            // The flag is read once a frame, so times are exact to one frame, and two hits within
            // the same frame would count as one.
            if (target->isCollisionHandled) {
                times.push_back(now);
                target->isCollisionHandled = false;
            }
            // A negative value means "not seen yet", so the caller must start with one such as -1.
            // Only the first frame in TurnResult is recorded; a value still negative afterwards
            // means that the action never ended.
            if (turnResultAt && *turnResultAt < 0 && MachineState() == kGameState::TurnResult) *turnResultAt = now;
        }
        return times;
    }
    // A Counterattack record on the unit that always passes its attach roll.
    static void GiveCounter(UnitBase* unit, float value, float perLevel, int level) {
        auto record = std::make_shared<SkillBuffData>();
        record->statType = kSTAT::Counterattack;
        record->buff.AttachRate = 10000;
        record->buff.Value = value;
        record->buff.ValueEquation = perLevel;
        record->skillLevel = level;
        // The key is fixed, so a second call on the same unit replaces its record instead of
        // adding another.
        unit->activeBuffs[9001] = record;
        unit->AddStatus(kSTAT::Counterattack);
    }

    UnitBase* seorin = nullptr;
    UnitBase* ara = nullptr;
    UnitBase* crawler = nullptr;
    UnitBase* sentinel = nullptr;
};

TEST_F(HitTest, HitsFollowOneAnotherAndOnlyTheFinalOneEndsTheAction) {
    // 101013 hits twice; three hits are asked for directly.
    Characters().m_skillData = Tables().GetSkillData(101011);
    seorin->m_SkillType = kSkillType::Normal;
    Characters().SetTargetClear(crawler);
    Characters().StartRoutine(Characters().HandleCollisionByCount(seorin, crawler, true, false, 3));
    double ended = -1;
    const std::vector<double> times = Reactions(crawler, 3.5, &ended);
    ASSERT_EQ(times.size(), 3u);
    // Hits are 0.7 s apart. Each time is only known to the frame, hence the tolerance of one frame
    // plus a little for rounding.
    EXPECT_NEAR(times[1] - times[0], 0.7, kFRAME + 1e-6);
    EXPECT_NEAR(times[2] - times[1], 0.7, kFRAME + 1e-6);
    // The third hit's reaction, its 0.2 s, the check's 0.2 s and 0.5 s.
    EXPECT_NEAR(ended, times[2] + 0.2 + 0.7, 2 * kFRAME);
}

TEST_F(HitTest, ZeroHitsIsOneFinalHitAndAnAddedAttackNeverEndsTheAction) {
    Characters().m_skillData = Tables().GetSkillData(101011);
    Characters().SetTargetClear(crawler);
    // A count of 0 still has to give one hit that ends the action; otherwise the battle would stay
    // in this turn for good.
    Characters().StartRoutine(Characters().HandleCollisionByCount(seorin, crawler, true, false, 0));
    double ended = -1;
    EXPECT_EQ(Reactions(crawler, 1.5, &ended).size(), 1u);
    EXPECT_GT(ended, 0);

    // The first half left the machine in TurnResult. It has to be back in Wait, or the last check
    // could not show that the added attack changed nothing.
    GameStateManager::Instance()->ChangeState(kGameState::Wait);
    Attack(sentinel, seorin, 190021, true);
    double never = -1;
    EXPECT_EQ(Reactions(seorin, 3, &never).size(), 1u);
    EXPECT_LT(never, 0);
    EXPECT_EQ(MachineState(), kGameState::Wait);
}

TEST_F(HitTest, AnEsperWithACounterAnswersAMonstersFinalHitOnly) {
    GiveCounter(seorin, 10000, 0, 1);
    Attack(crawler, seorin, 190011);
    // Watches the attacker, not the struck esper: the single reaction found here is the counter
    // landing on the monster.
    const std::vector<double> struck = Reactions(crawler, 2);
    EXPECT_EQ(BattleLog::Instance()->Count("counter esper 10101"), 1);
    // The counter is an added attack: the action's line names the monster's attack only.
    EXPECT_EQ(BattleLog::Instance()->Count("action monster 19001#190010 skill 190011 -> esper 10101"), 1);
    EXPECT_EQ(BattleLog::Instance()->Count("action"), 1);
    EXPECT_EQ(struck.size(), 1u);
    // The counter replaces the esper's current skill with her normal attack, and the manager's
    // shared skill data has to match it.
    EXPECT_EQ(seorin->m_SkillIndex, seorin->actorDataInfo->BaseSkillGroup.NormalAttack);
    ASSERT_NE(Characters().m_skillData, nullptr);
    EXPECT_EQ(Characters().m_skillData->Index, seorin->m_SkillIndex);
    RunFor(1);

    // An esper's hit on an ally draws no counter, nor does a buff whose roll fails.
    GiveCounter(ara, 10000, 0, 1);
    Attack(seorin, ara, 101011);
    RunFor(2);
    // Value 0 replaces the earlier 10000 under the same key, so the esper still has the status but
    // her roll fails. The count below stays at the one counter from the first attack.
    GiveCounter(seorin, 0, 0, 1);
    Attack(sentinel, seorin, 190021);
    RunFor(2);
    EXPECT_EQ(BattleLog::Instance()->Count("counter"), 1);
}

TEST_F(HitTest, OnlyEnemyAimedSkillsFlashTheScreenOfAStruckEsper) {
    auto flashes = [] {
        int count = 0;
        for (engine::SceneObject* root : engine::SceneManager::GetActiveScene()->RootObjects())
            if (root->Name() == "FX_HitScreen(Clone)" && !root->IsDestroyPending()) ++count;
        return count;
    };
    Attack(crawler, seorin, 190011);
    // The flash is there one frame after the hit, and within the two seconds that follow it has
    // removed itself.
    Frame(kFRAME);
    EXPECT_EQ(flashes(), 1);
    RunFor(2);
    EXPECT_EQ(flashes(), 0);
    // The guiding skill aims at allies.
    Characters().m_skillData = Tables().GetSkillData(201011);
    // Calls the hit step directly with a monster as attacker and an esper as target, so only the
    // skill data decides that no flash appears.
    Characters().ProcessTargetUnit(crawler, seorin, nullptr, true, false, 1, true);
    Frame(kFRAME);
    EXPECT_EQ(flashes(), 0);
    // Every effect row of the sample world names a template of the effect pack.
    for (int id : {5001, 5002, 5003, 5004, 5005, 5101, 5102, 5103, 5104, 5105, 5106, 5107, 5108, 5109, 5110}) {
        const EffectData* row = Tables().GetEffectData(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_NE(BattleEffectLoad::LoadEffect(row->FolderPath, row->Path), nullptr) << id;
    }
    EXPECT_EQ(BattleEffectLoad::LoadEffect("Effect/Skill", "FX_Missing"), nullptr);
}

TEST_F(HitTest, AnActionWithoutKillOrSkillEndsSevenTenthsOfASecondLater) {
    Characters().m_skillData = nullptr;
    Characters().SetTargetClear(crawler);
    // Set so that the check further down shows the routine clearing it.
    Info().IsAttack = true;
    Characters().StartRoutine(Characters().CheckGameState(seorin, crawler));
    // Lies between the two steps: at 0.65 s the targets are already cleared, but the state changes
    // only at 0.7 s. Another 0.1 s reaches 0.75 s and finds TurnResult.
    RunFor(0.65);
    EXPECT_EQ(MachineState(), kGameState::Wait);
    EXPECT_TRUE(Characters().m_TargetUnitList.empty());
    EXPECT_FALSE(Info().IsAttack);
    RunFor(0.1);
    EXPECT_EQ(MachineState(), kGameState::TurnResult);
    EXPECT_EQ(seorin->m_CurrentState, kUnitState::Idle);
}

TEST_F(HitTest, AKillWaitsForTheDeathAndOnlyAnEspersOwnKillChargesTheGauge) {
    struct Case {
        const char* what;
        UnitBase* killer;
        UnitBase* victim;
        kSkillType type;
        bool charged;
    };
    // Read from the config table, so the expected gauge follows the data instead of a number
    // written here.
    const float charge = Tables().GetConfigData("UltimateGaugeChargeValue_6")->ConfigValue[0].Value;
    // A dying unit leaves the field, so each case has a victim of its own.
    for (const Case& c : {Case{"monster", crawler, ara, kSkillType::Normal, false},
                          Case{"normal attack", seorin, crawler, kSkillType::Normal, true},
                          Case{"ultimate", seorin, sentinel, kSkillType::Special, false}}) {
        // Clears the charge left by the previous case; the normal kill's charge would otherwise
        // still show in the ultimate case, which expects 0.
        seorin->SetUltimateGaugeAbsolute(0);
        c.killer->SetUltimateGaugeAbsolute(0);
        c.killer->m_SkillType = c.type;
        Characters().m_skillData = nullptr;
        // Five more than the remaining health, so the hit surely kills; health has to stop at 0
        // and not go below.
        c.victim->TakeDamage(c.killer, c.victim, kGameDamageType::Normal, c.victim->_CurrentHp + 5, 0, false);
        EXPECT_EQ(c.victim->_CurrentHp, 0) << c.what;
        // The previous case ended in TurnResult, so without this the last check of the loop could
        // pass before the new action had ended.
        GameStateManager::Instance()->ChangeState(kGameState::Wait);
        // Taken before the check starts and held as a Ref, since the bar may be gone once its unit
        // has died. The conditions below then simply skip it.
        engine::Ref<UIBattleHudHpBar> bar = c.victim->m_UIBattleHudHpBar;
        Characters().StartRoutine(Characters().CheckGameState(c.killer, c.victim));
        // A monster dies once its bar's hide clip has played (at once for a bar off screen).
        if (bar && bar->IsActiveAndEnabled()) RunFor(kHP_BAR_CLIP_LENGTH + 2 * kFRAME);
        if (bar && bar->GetSceneObject()->ActiveInHierarchy()) {
            EXPECT_FLOAT_EQ(bar->GetComponent<engine::CanvasGroup>()->Alpha(), 0) << c.what;
        }
        EXPECT_EQ(c.victim->m_CurrentState, kUnitState::Dying) << c.what;
        EXPECT_FLOAT_EQ(seorin->ultimateGaugeValue, c.charged ? charge : 0) << c.what;
        // The usual 0.7 s and a little more, counted from the death and not from the start of the
        // check.
        RunFor(0.75);
        EXPECT_EQ(MachineState(), kGameState::TurnResult) << c.what;
    }
    // Two of the three cases have the esper as killer and one has the monster.
    EXPECT_EQ(BattleLog::Instance()->Count("kill esper 10101"), 2);
    EXPECT_EQ(BattleLog::Instance()->Count("hit monster 19001"), 1);
    EXPECT_EQ(BattleLog::Instance()->Count("kill monster 19001"), 1);
}

TEST_F(HitTest, ADeathThatNeverEndsHoldsTheCheckForThreeSecondsAtMost) {
    // The flag is shared between the routine and whoever reports the death. Here nobody sets it,
    // so only the limit of 3 s can end the wait.
    auto done = std::make_shared<bool>(false);
    engine::LogCapture log;
    engine::RoutineHandle wait = Characters().StartRoutine(CharacterManager::WaitForDeath(done, 3, "a monster"));
    RunFor(2.9);
    EXPECT_FALSE(wait->IsDone());
    // Total 3.1 s: the wait has given up and logged exactly one warning, so a lost death report
    // cannot stop the battle.
    RunFor(0.2);
    EXPECT_TRUE(wait->IsDone());
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 1);
    auto quick = std::make_shared<bool>(false);
    engine::RoutineHandle other = Characters().StartRoutine(CharacterManager::WaitForDeath(quick, 3, "another"));
    *quick = true;
    // Once the flag is set, one frame is enough; the routine does not wait for its limit.
    Frame(kFRAME);
    EXPECT_TRUE(other->IsDone());
}

TEST_F(HitTest, ALateCheckOfAnEarlierActionLeavesTheNextTurnAlone) {
    Characters().m_skillData = nullptr;
    Characters().SetTargetClear(crawler);
    // The next action turn begins while the check waits: before it clears the targets, or after.
    for (double begins : {0.1, 0.3}) {
        Characters().StartRoutine(Characters().CheckGameState(seorin, crawler));
        // The check clears the targets at 0.2 s, so 0.1 s stops before that step and 0.3 s between
        // it and the change of state at 0.7 s.
        RunFor(begins);
        // Marks the waiting check as belonging to an earlier turn. It must then leave alone the
        // target and the attack flag set below.
        Characters().BeginActionTurn();
        Characters().SetTargetClear(sentinel);
        Info().IsAttack = true;
        // Long enough for the old check to pass both of its steps; the state, the targets and the
        // flag must all be those of the new turn.
        RunFor(1);
        EXPECT_EQ(MachineState(), kGameState::Wait) << begins;
        ASSERT_EQ(Characters().m_TargetUnitList.size(), 1u) << begins;
        EXPECT_EQ(Characters().m_TargetUnitList[0].Get(), sentinel);
        EXPECT_TRUE(Info().IsAttack);
    }
}

TEST(GuidingLinesTest, TheLinesFollowTheMatchAndTheirTexts) {
    using Type = CharacterTextData::kCHAR_TEXT_TYPE;
    auto row = [](int group, Type type, std::vector<int> partners, std::vector<int> texts) {
        CharacterTextData data;
        data.CharacterGroup = group;
        data.TextTypeGroup = type;
        // Partners and texts are parallel lists: the partner's position in the first picks the
        // text in the second.
        for (int p : partners) data.MatchingCharacter.push_back({p});
        for (int t : texts) data.MatchingText.push_back({t});
        return data;
    };
    const std::vector<CharacterTextData> esper = {row(10101, Type::GuidingNoMatched, {}, {11}),
                                                  row(10101, Type::GuidingMatched2, {2101, 2102}, {21, 22}),
                                                  row(10101, Type::LobbyTouch, {2103}, {31})};
    const std::vector<CharacterTextData> guide = {row(2101, Type::GuidingMatched1, {10101}, {41}),
                                                  row(2101, Type::GuidingNoMatched, {}, {51})};
    const std::vector<CharacterTextData> guideWithoutMatch = {row(2102, Type::GuidingNoMatched, {}, {61})};
    // This guide names the esper, but answers an unmatched esper with its unmatched line.
    const std::vector<CharacterTextData> guide2103 = {row(2103, Type::GuidingMatched1, {10101}, {81}),
                                                      row(2103, Type::GuidingNoMatched, {}, {82})};
    // Matches guide 2101 but has no text to show, which gives -1 for the esper's line.
    const std::vector<CharacterTextData> esperWithoutTexts = {row(10101, Type::GuidingMatched1, {2101}, {})};
    struct Case {
        const char* what;
        const std::vector<CharacterTextData>* esperRows;
        const std::vector<CharacterTextData>* guideRows;
        int guideGroup;
        // Does not mean that both texts were found: the case without texts is complete although
        // its esper text is -1, while a guide without any rows makes the lines incomplete.
        bool complete;
        int esperText, guideText;
    };
    for (const Case& c : {Case{"matched both ways", &esper, &guide, 2101, true, 21, 41},
                          Case{"second partner's text", &esper, &guideWithoutMatch, 2102, true, 22, 61},
                          Case{"no match: both unmatched", &esper, &guide2103, 2103, true, 11, 82},
                          Case{"no rows for the guide", &esper, nullptr, 2101, false, 21, -1},
                          Case{"a row without texts", &esperWithoutTexts, &guide, 2101, true, -1, 41}}) {
        const CharacterManager::GuidingLines lines = CharacterManager::ChooseGuidingLines(c.esperRows, c.guideRows, 10101, c.guideGroup);
        EXPECT_EQ(lines.IsComplete(), c.complete) << c.what;
        EXPECT_EQ(lines.esperText, c.esperText) << c.what;
        EXPECT_EQ(lines.guideText, c.guideText) << c.what;
    }
    // A row whose partners do not hold the partner shows its first text.
    const std::vector<CharacterTextData> other = {row(10101, Type::GuidingMatched1, {2105}, {71, 72})};
    EXPECT_EQ(CharacterManager::ChooseGuidingLines(&other, &guide, 10101, 2105).esperText, 71);
    EXPECT_TRUE(CharacterManager::IsMatched(esper[1], 2102));
    // A row with no partners matches nobody.
    EXPECT_FALSE(CharacterManager::IsMatched(esper[0], 2102));
}

} // namespace
