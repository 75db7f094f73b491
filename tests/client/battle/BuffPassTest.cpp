#include "client/battle/BattleHudTemplates.h"
#include "client/battle/HudQueries.h"
#include <gtest/gtest.h>

#include "client/battle/BuffFixture.h"
#include "client/battle/UIBattleHudCharacterSlot.h"

namespace {

using Fire = BuffManager::ActionSkillFireType;
using Stage = BuffManager::SkillFireType;

TEST_F(BuffTest, FireTypesByActionStageAndHistory) {
    Begin(101003, {10101, 0, 10102, 0});
    crawler->_CurrentHp = crawler->_MaxHp / 3;
    Buffs().ReportDamageEvent(seorin, crawler, kGameDamageType::Critical);
    Buffs().ReportDamageEvent(crawler, seorin, kGameDamageType::Weakness);
    struct Case {
        Fire action;
        Stage skillStage, current;
        kSkillType skillType;
        UnitBase* defender;
        bool fires;
    };
    const Case cases[] = {
        {Fire::None, Stage::None, Stage::None, kSkillType::Normal, nullptr, true},
        {Fire::OnAttack, Stage::BeforeAction, Stage::AfterAction, kSkillType::Normal, nullptr, false},
        {Fire::OnAttack, Stage::BeforeAction, Stage::BeforeAction, kSkillType::Normal, nullptr, true},
        {Fire::OnNormalAttack, Stage::None, Stage::AfterAction, kSkillType::Active, nullptr, false},
        {Fire::OnActiveSkill, Stage::None, Stage::AfterAction, kSkillType::Active, nullptr, true},
        {Fire::OnHitByUltimateSkill, Stage::None, Stage::AfterAction, kSkillType::Special, nullptr, true},
        {Fire::OnAttackTargetDeath, Stage::None, Stage::AfterAction, kSkillType::Normal, crawler, false},
        {Fire::OnAttackHpBelow50, Stage::None, Stage::AfterAction, kSkillType::Normal, crawler, true},
        {Fire::OnAttackHpBelow50, Stage::None, Stage::AfterAction, kSkillType::Normal, nullptr, false},
        {Fire::OnHitHpBelow50, Stage::None, Stage::AfterAction, kSkillType::Normal, nullptr, false},
        {Fire::OnAttackCritical, Stage::None, Stage::AfterAction, kSkillType::Normal, nullptr, true},
        {Fire::OnAttackMiss, Stage::None, Stage::AfterAction, kSkillType::Normal, nullptr, false},
        {Fire::OnHitWeak, Stage::None, Stage::AfterAction, kSkillType::Normal, nullptr, true},
        {Fire::OnHitAndDeath, Stage::None, Stage::AfterAction, kSkillType::Normal, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Buffs().CanTriggerWithFireType(seorin, c.defender, c.skillType, c.action, c.skillStage, c.current),
                  c.fires)
            << static_cast<int>(c.action) << " " << static_cast<int>(c.skillStage);
    EXPECT_FALSE(Buffs().CanTriggerWithFireType(nullptr, nullptr, kSkillType::Normal, Fire::None, Stage::None, Stage::None));
}

TEST_F(BuffTest, ConditionsByTheActionTheDefenderAndTheField) {
    Begin(101003, {10101, 0, 10102, 0});
    MakeActor(seorin);
    seorin->m_SkillType = kSkillType::Active;
    sentinel->SetHp(0);
    Buffs().ReportDamageEvent(seorin, crawler, kGameDamageType::Miss);
    Cast(seorin, 300007, crawler);
    Info().isCurBattleWave = true;
    Info().isCurBattleTurn = false;
    SkillData withBuff = *Skill(300007);
    withBuff.ConditionalBuff = 3010;
    struct Case {
        int condition;
        UnitBase* defender;
        bool holds;
    };
    const Case cases[] = {
        {1, crawler, true},    {2, crawler, false},    {101, nullptr, true},   {202, crawler, false},
        {203, crawler, true},  {304, crawler, true},   {205, sentinel, true},  {205, crawler, false},
        {108, crawler, true},  {208, crawler, true},   {107, crawler, false},  {402, crawler, false},
        {404, crawler, true},  {404, ara, false},      {403, crawler, false},  {424, nullptr, true},
        {421, nullptr, false}, {3, crawler, false},    {0, crawler, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Buffs().EvaluateConditionalType(static_cast<kConditionalType>(c.condition), seorin, c.defender, &withBuff),
                  c.holds)
            << c.condition;
}

TEST_F(BuffTest, APassiveIsQueuedOnlyOnItsSideAndOncePerFlush) {
    Begin(101003, {10101, 0, 10102, 0});
    MakeActor(seorin);
    struct Case {
        int passive;
        UnitBase* unit;
        bool queued;
    };
    // 300031 answers the unit's own attack, 300032 a hit on it.
    for (const Case& c : {Case{300031, crawler, false}, Case{300031, seorin, true}, Case{300032, seorin, false},
                          Case{300032, crawler, true}}) {
        Buffs().TryTriggerPassive(c.unit, seorin, crawler, 0, c.passive);
        Buffs().TryTriggerPassive(c.unit, seorin, crawler, 0, c.passive);
        const auto& queue = Buffs().QueuedPassiveBuffs();
        const auto count = std::count_if(queue.begin(), queue.end(), [&c](const BuffManager::QueuedPassive& q) {
            return q.unit.Get() == c.unit && q.skillId == c.passive;
        });
        EXPECT_EQ(count, c.queued ? 1 : 0) << c.passive << " " << BattleLog::Name(*c.unit);
    }
    // A flush attaches them; a passive whose record is still on the unit is not queued again.
    Characters().m_TargetUnitList.clear();
    Arm(seorin, 300004);
    Buffs().TriggerBuffsByStage(seorin, crawler, kSkillType::Active, Stage::AfterAction, 0);
    EXPECT_TRUE(Buffs().QueuedPassiveBuffs().empty());
    RunFor(kFRAME);
    EXPECT_TRUE(seorin->HasBuff(3021));
    EXPECT_TRUE(crawler->HasBuff(3011));
    Buffs().TryTriggerPassive(seorin, seorin, crawler, 0, 300031);
    EXPECT_TRUE(Buffs().QueuedPassiveBuffs().empty());
}

TEST_F(BuffTest, TheSameConditionOnTheSameUnitTriggersOnceWithinHalfASecond) {
    Begin(101003, {10101, 0, 10102, 0});
    MakeActor(seorin);
    Info().isCurBattleWave = true;
    const std::string attached = "buff attach " + BattleLog::Name(*ara) + " 3003";
    Buffs().TriggerBuffCondition(kConditionalType::WaveStart, ara, 300030, 0.5f, 0);
    ASSERT_EQ(BattleLog::Instance()->Count(attached), 1);
    Buffs().RemoveBuff(ara, Record(ara, 3003));
    Buffs().TriggerBuffCondition(kConditionalType::WaveStart, ara, 300030, 0.5f, 0);
    EXPECT_EQ(BattleLog::Instance()->Count(attached), 1);
    RunFor(0.5);
    Buffs().TriggerBuffCondition(kConditionalType::WaveStart, ara, 300030, 0.5f, 0);
    EXPECT_EQ(BattleLog::Instance()->Count(attached), 2);
    // Another unit is another key; a condition the skill does not name triggers nothing.
    Buffs().TriggerBuffCondition(kConditionalType::TurnStart, seorin, 300030, 0.5f, 0);
    EXPECT_EQ(Record(seorin, 3003), nullptr);
    Buffs().TriggerBuffCondition(kConditionalType::WaveStart, seorin, 300030, 0.5f, 0);
    EXPECT_NE(Record(seorin, 3003), nullptr);
}

TEST_F(BuffTest, TheConditionRollPassesAtZeroAndANegativeOnlySkillNeedsAnEffectHit) {
    Begin(101003, {10101, 0, 10102, 0});
    SkillData skill = *Skill(300034);
    struct Roll {
        int prob;
        int fewest, most;
    };
    for (const Roll& r : {Roll{0, 100, 100}, Roll{10000, 100, 100}, Roll{1, 0, 3}, Roll{5000, 30, 70}}) {
        skill.ConditionalProb = r.prob;
        int passed = 0;
        for (int i = 0; i < 100; ++i) passed += Buffs().ShouldTriggerBuff(seorin, &skill);
        EXPECT_GE(passed, r.fewest) << r.prob;
        EXPECT_LE(passed, r.most) << r.prob;
    }
    struct Hit {
        float hit, resist;
        int fewest, most;
    };
    for (const Hit& h : {Hit{100000, 0, 50, 50}, Hit{0, 100000, 0, 40}}) {
        seorin->statValues[kSTAT::EFT_HIT] = h.hit;
        crawler->statValues[kSTAT::EFT_RES] = h.resist;
        int passed = 0;
        for (int i = 0; i < 50; ++i) passed += Buffs().EvaluateEftHitAndSet(seorin, crawler, Skill(300034));
        EXPECT_GE(passed, h.fewest) << h.hit;
        EXPECT_LE(passed, h.most) << h.hit;
        // A Positive entry needs no roll; over-time kinds count for nothing.
        EXPECT_TRUE(Buffs().EvaluateEftHitAndSet(seorin, crawler, Skill(300031)));
        EXPECT_FALSE(Buffs().EvaluateEftHitAndSet(seorin, crawler, Skill(300017)));
    }
    EXPECT_FALSE(Buffs().EvaluateEftHitAndSet(nullptr, crawler, Skill(300034)));
}

TEST_F(BuffTest, AOneAttackRecordLeavesAfterTheNormalAttackWhetherItFiredOrNot) {
    Begin(101003, {10101, 0, 10102, 0});
    for (float share : {0.4f, 0.6f}) {
        MakeActor(seorin);
        Cast(seorin, 300022);
        ASSERT_TRUE(seorin->HasBuff(14020));
        crawler->_CurrentHp = static_cast<int>(crawler->_MaxHp * share);
        const int before = crawler->_CurrentHp;
        Arm(seorin, 300019);
        Buffs().TriggerBuffsByStage(seorin, crawler, kSkillType::Normal, Stage::AfterAction, 0);
        EXPECT_FALSE(seorin->HasBuff(14020)) << share;
        EXPECT_EQ(Record(seorin, 14020), nullptr) << share;
        EXPECT_EQ(crawler->_CurrentHp < before, share >= 0.5f) << share;
    }
}

TEST_F(BuffTest, TurnPassesCountTurnsWavePassesCountAllButTheStage) {
    Begin(101003, {10101, 0, 10102, 0});
    Cast(seorin, 300003, crawler);
    ASSERT_TRUE(crawler->IsStunned());
    Cast(seorin, 300002);
    Cast(seorin, 300014);
    Cast(seorin, 300016);
    UIBattleHudCharacterSlot* slot = seorin->GetBattleHudCharacter();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(hud::IconOf(slot->m_BattleHudBuffList, 3021), nullptr);
    EXPECT_EQ(hud::Count(hud::IconOf(slot->m_BattleHudBuffList, 3021)), "2");

    Buffs().ProcessTurnDuration(kConditionalType::TurnEndSelf);
    EXPECT_EQ(Record(crawler, 3004), nullptr);
    EXPECT_FALSE(crawler->IsStunned());
    EXPECT_NE(Record(seorin, 3012), nullptr);
    EXPECT_NE(Record(seorin, 3001), nullptr);
    EXPECT_EQ(Record(seorin, 3021)->duration, 1);
    EXPECT_EQ(hud::Count(hud::IconOf(slot->m_BattleHudBuffList, 3021)), "1");
    EXPECT_EQ(BattleLog::Instance()->Count("buff expire " + BattleLog::Name(*crawler) + " 3004"), 1);

    Buffs().ProcessWaveDuration();
    EXPECT_EQ(Record(seorin, 3012), nullptr);
    EXPECT_EQ(Record(seorin, 3021), nullptr);
    EXPECT_EQ(hud::IconOf(slot->m_BattleHudBuffList, 3021), nullptr);
    const auto stage = Record(seorin, 3001);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->duration, 1);
    EXPECT_NE(Record(ara, 3001), nullptr);
}

TEST_F(BuffTest, DamageOverTimeReadsTheCastersStatsAndOnlyPositiveAmountsHurt) {
    Begin(101003, {10101, 0, 10102, 0});
    seorin->statValues[kSTAT::ATK] = 300;
    seorin->statValues[kSTAT::HP] = 5000;
    crawler->_MaxHp = crawler->_CurrentHp = 100000;
    Cast(seorin, 300007, crawler);
    Cast(seorin, 300017, sentinel);
    const int sentinelHp = sentinel->_CurrentHp;
    Buffs().ProcessTurnDuration(kConditionalType::TurnEndSelf);
    struct Tick {
        int buffId, amount;
    };
    // Burn 10 % and Bleeding 5 % of the caster's ATK, Poison 3 % of its HP stat, Encroachment its flat 40.
    for (const Tick& t : {Tick{3005, 30}, Tick{3015, 15}, Tick{3010, 150}, Tick{3016, 40}})
        EXPECT_EQ(BattleLog::Instance()->Count("buff tick " + BattleLog::Name(*crawler) + " " + std::to_string(t.buffId) +
                                               " " + std::to_string(t.amount)),
                  1)
            << t.buffId;
    EXPECT_EQ(crawler->_CurrentHp, 100000 - 235);
    EXPECT_EQ(sentinel->_CurrentHp, sentinelHp);
    EXPECT_EQ(BattleLog::Instance()->Count("buff tick " + BattleLog::Name(*sentinel)), 0);
}

TEST_F(BuffTest, ADamageOverTimeKillWaitsForTheNextTurnResult) {
    Begin(101003, {10101, 0, 10102, 0});
    crawler->SetHp(1);
    Cast(seorin, 300007, crawler);
    Buffs().ProcessTurnDuration(kConditionalType::TurnEndSelf);
    EXPECT_FALSE(crawler->IsAlive());
    EXPECT_TRUE(Buffs().IsDotDeathPending(crawler));
    EXPECT_NE(crawler->m_CurrentState, kUnitState::Dying);
    // One tick killed it; the others found it dead.
    EXPECT_EQ(BattleLog::Instance()->Count("buff tick " + BattleLog::Name(*crawler)), 1);
    Buffs().ProcessPendingDotDeaths();
    EXPECT_FALSE(Buffs().IsDotDeathPending(crawler));
    // The monster dies once its bar's hide clip has played.
    RunFor(kHP_BAR_CLIP_LENGTH + 2 * kFRAME);
    EXPECT_EQ(crawler->m_CurrentState, kUnitState::Dying);
    EXPECT_EQ(Buffs().GetActiveBuffs(crawler), nullptr);
}

TEST_F(BuffTest, ControlEffectsShortenAndRemoveByKindInListOrder) {
    Begin(101003, {10101, 0, 10102, 0});
    // A reduction takes a one-turn buff away.
    Cast(crawler, 300002);
    ASSERT_NE(Record(crawler, 3012), nullptr);
    Cast(seorin, 300010, crawler);
    EXPECT_EQ(Record(crawler, 3012), nullptr);
    EXPECT_NE(Record(crawler, 3019), nullptr);

    // A cleanse takes the older over-time debuff before a plain one.
    Cast(crawler, 300017, ara);
    Cast(crawler, 300015);
    ASSERT_NE(Record(ara, 3005), nullptr);
    ASSERT_NE(Record(ara, 3002), nullptr);
    Cast(seorin, 300009);
    EXPECT_EQ(Record(ara, 3005), nullptr);
    EXPECT_NE(Record(ara, 3002), nullptr);
    EXPECT_NE(Record(ara, 3018), nullptr);

    // A unit without a list is untouched.
    Buffs().ApplyBuffControl(sentinel, kSTAT::BuffRemoveAll);
    EXPECT_EQ(Buffs().GetActiveBuffs(sentinel), nullptr);
}

} // namespace
