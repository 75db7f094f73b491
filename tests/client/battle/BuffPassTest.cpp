/*
 * Drives the buff manager through started battles and checks when skills and passives fire, which
 * units receive their buffs, how turn and wave passes count them down, and how challenge rows
 * change damage and chances. Begin picks the units and seeds the battle's random source, so the
 * rolls start from a fixed point. A test then sets the actor and targets, casts or triggers a
 * stage, and reads the result from the manager's records, the unit or the battle log. Actor and
 * targets must be in place before the trigger, and delayed effects need RunFor before they can be
 * read.
 */
#include "client/battle/BattleHudTemplates.h"
#include "client/battle/HudQueries.h"
#include <gtest/gtest.h>

#include "client/battle/BuffFixture.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudHpBar.h"

namespace {

using Fire = BuffManager::ActionSkillFireType;
using Stage = BuffManager::SkillFireType;

TEST_F(BuffTest, FireTypesByActionStageAndHistory) {
    Begin(101003, {10101, 0, 10102, 0});
    // This state decides the rows below: a third of its HP puts the crawler under one half, and
    // the two reported events give seorin a critical hit dealt and a weakness hit taken.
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
    // A skill stage of None fits whatever stage is current, while BeforeAction fires at
    // BeforeAction and not at AfterAction. The HP condition on the target needs a defender, so the
    // same row turns false with null. The death row is false because the crawler is hurt but
    // alive.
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
    // Without a caster nothing fires, not even the unconditional combination that passes in the
    // first row above.
    EXPECT_FALSE(Buffs().CanTriggerWithFireType(nullptr, nullptr, kSkillType::Normal, Fire::None, Stage::None, Stage::None));
}

// The three selected target types choose their default whoever asks: a buff aimed
// at the selected ally during an attack lands on the acting side, and a cast with
// a just-cleared list still finds its unit.
TEST_F(BuffTest, SelectedTargetTypesGetTheirDefaultAtEveryMoment) {
    Begin(101003, {10101, 0, 10102, 0});
    ChangedRow<SkillData> active(Skill(101012)), passive(Skill(101014)), araPassive(Skill(101024)),
        monsterActive(Skill(190012));
    ASSERT_TRUE(active.get() && passive.get() && araPassive.get() && monsterActive.get() && !active->Buff.empty() &&
                !passive->Buff.empty() && !monsterActive->Buff.empty());
    // With no condition type this passive cannot answer the turn or wave starts that the cases set
    // off; a condition of None does not hold.
    araPassive->ConditionalType = kConditionalType::None;
    // Both active skills are cut down to a single entry of buff 3001 with no stage or event limit,
    // so a 3001 record on a unit shows that the entry's target type chose it.
    for (SkillData* skill : {active.get(), monsterActive.get()}) {
        skill->SkillFireType = Stage::None;
        skill->ActionSkillFireType = Fire::None;
        skill->Buff.resize(1);
        skill->Buff[0].Index = 3001;
        skill->Buff[0].AttachRate = 10000;
    }
    // The passive keeps the buff index of its own first entry, so the check at the end relies on
    // that entry being 3001. A probability of 0 passes each roll, which keeps chance out of the
    // test.
    passive->Buff.resize(1);
    passive->ConditionalTarget = static_cast<int>(TargetType::Self);
    passive->ConditionalProb = 0;

    enum class Moment { BeforeAction, AfterAction, TurnStart, WaveStart };
    // The cases use the second unit of each side, so both sizes are asserted before the table is
    // built.
    const std::vector<UnitBase*> allies = Characters().GetUnitType(true), enemies = Characters().GetUnitType(false);
    ASSERT_EQ(enemies.size(), 2u);
    ASSERT_EQ(allies.size(), 2u);
    // The attacked enemy is deliberately not the first one. A default choice lands on
    // enemies.front() and a real selection on this unit, so the two can be told apart.
    UnitBase* attacked = enemies[1];
    struct Case {
        TargetType type;
        Moment moment;
        UnitBase* receives;
        // A monster's action on the second esper, the selection being relative to the side that acts.
        bool monsterActs = false;
    };
    // SelectedAlly goes to the first unit of the acting side at each moment. The two enemy types
    // follow the defender during an action and fall back to the first enemy at a turn or wave
    // start, where nobody is attacked.
    const Case cases[] = {
        {TargetType::SelectedAlly, Moment::BeforeAction, enemies.front(), true},
        {TargetType::SelectedEnemy, Moment::BeforeAction, allies[1], true},
        {TargetType::AttackingEnemy, Moment::AfterAction, allies[1], true},
        {TargetType::SelectedAlly, Moment::BeforeAction, allies.front()},
        {TargetType::SelectedAlly, Moment::AfterAction, allies.front()},
        {TargetType::SelectedAlly, Moment::TurnStart, allies.front()},
        {TargetType::SelectedAlly, Moment::WaveStart, allies.front()},
        {TargetType::SelectedEnemy, Moment::BeforeAction, attacked},
        {TargetType::SelectedEnemy, Moment::AfterAction, attacked},
        {TargetType::SelectedEnemy, Moment::TurnStart, enemies.front()},
        {TargetType::SelectedEnemy, Moment::WaveStart, enemies.front()},
        {TargetType::AttackingEnemy, Moment::BeforeAction, attacked},
        {TargetType::AttackingEnemy, Moment::AfterAction, attacked},
        {TargetType::AttackingEnemy, Moment::TurnStart, enemies.front()},
        {TargetType::AttackingEnemy, Moment::WaveStart, enemies.front()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at moment " + std::to_string(static_cast<int>(c.moment)) +
                     (c.monsterActs ? ", a monster acting" : ""));
        // A 3001 record left by the case before would count as a hit, so the units are stripped
        // first.
        for (UnitBase* unit : Characters().GetUnitAll()) Buffs().RemoveAllBuffs(unit);
        active->Buff[0].Target = c.type;
        passive->Buff[0].Target = c.type;
        passive->ConditionalType = c.moment == Moment::WaveStart ? kConditionalType::WaveStart : kConditionalType::TurnStart;
        MakeActor(seorin);
        // The two flags tell the manager which start is under way, and during an action both are
        // off.
        Info().isCurBattleTurn = c.moment == Moment::TurnStart;
        Info().isCurBattleWave = c.moment == Moment::WaveStart;
        Characters().TargetClear();
        if (c.moment == Moment::BeforeAction || c.moment == Moment::AfterAction) {
            UnitBase* caster = c.monsterActs ? enemies.front() : seorin;
            UnitBase* defender = c.monsterActs ? allies[1] : attacked;
            SkillData* skill = c.monsterActs ? monsterActive.get() : active.get();
            skill->Buff[0].Target = c.type;
            MakeActor(caster);
            Characters().SetTargetClear(defender);
            caster->m_SkillIndex = skill->Index;
            caster->m_SkillType = skill->Type;
            // Before the action no defender is passed, so the manager has to find the unit from
            // the selection made above; after the action it is given directly.
            Buffs().TriggerBuffsByStage(caster, c.moment == Moment::AfterAction ? defender : nullptr, skill->Type,
                                        c.moment == Moment::AfterAction ? Stage::AfterAction : Stage::BeforeAction, 0);
            EXPECT_EQ(caster->m_SkillIndex, skill->Index) << "the action keeps its skill";
        } else {
            // The cast's own wait counts the entry whose default it will choose.
            EXPECT_FLOAT_EQ(Buffs().EstimateBuffEffectTime(seorin, passive->Index, 0.5f), 0.5f);
            // The selection is emptied again so that the pass starts without one, whatever the
            // estimate has left there.
            Characters().TargetClear();
            Buffs().ApplyPassiveBuffsConditionalType(passive->ConditionalType);
        }
        // The wait covers delayed attachments. It is also longer than the half second in which a
        // repeated condition on the same unit is ignored, so a later case with the same start
        // condition is not swallowed.
        RunFor(1.5);
        // Looking at all units also catches a buff that reached its receiver and somebody else as
        // well.
        for (UnitBase* unit : Characters().GetUnitAll())
            EXPECT_EQ(Record(unit, 3001) != nullptr, unit == c.receives) << BattleLog::Name(*unit);
    }
}

TEST_F(BuffTest, ConditionsByTheActionTheDefenderAndTheField) {
    Begin(101003, {10101, 0, 10102, 0});
    MakeActor(seorin);
    seorin->m_SkillType = kSkillType::Active;
    // The field is prepared for the table: sentinel has no HP, seorin's hit on the crawler was a
    // miss, and the cast below puts over-time debuffs, among them 3010, on the crawler.
    sentinel->SetHp(0);
    Buffs().ReportDamageEvent(seorin, crawler, kGameDamageType::Miss);
    Cast(seorin, 300007, crawler);
    Info().isCurBattleWave = true;
    Info().isCurBattleTurn = false;
    // The row is copied so that the buff it asks for can be changed without touching the table.
    SkillData withBuff = *Skill(300007);
    withBuff.ConditionalBuff = 3010;
    struct Case {
        int condition;
        UnitBase* defender;
        bool holds;
    };
    // The same code is asked with different defenders to show what it depends on. Code 404 holds
    // for the crawler, which carries 3010, and not for ara, who does not. Code 205 holds for
    // sentinel at 0 HP and not for the crawler.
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
        // The repeated call is intended: the second request for the same unit and passive must not
        // add another entry.
        Buffs().TryTriggerPassive(c.unit, seorin, crawler, 0, c.passive);
        const auto& queue = Buffs().QueuedPassiveBuffs();
        // Entries of earlier cases are still in the queue, so both the unit and the passive have
        // to match.
        const auto count = std::count_if(queue.begin(), queue.end(), [&c](const BuffManager::QueuedPassive& q) {
            return q.unit.Get() == c.unit && q.skillId == c.passive;
        });
        EXPECT_EQ(count, c.queued ? 1 : 0) << c.passive << " " << BattleLog::Name(*c.unit);
    }
    // A flush attaches them; a passive whose record is still on the unit is not queued again.
    Characters().m_TargetUnitList.clear();
    Arm(seorin, 300004);
    // Running the stage also flushes the queue. It is empty right after the call, while the buffs
    // are looked for one frame later.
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
    // Attachments are counted in the log because the record itself is removed between the triggers
    // and could not show how often it came.
    const std::string attached = "buff attach " + BattleLog::Name(*ara) + " 3003";
    Buffs().TriggerBuffCondition(kConditionalType::WaveStart, ara, 300030, 0.5f, 0);
    ASSERT_EQ(BattleLog::Instance()->Count(attached), 1);
    // With the record gone, a second attachment would be possible again. That the count stays at 1
    // therefore comes from the repeat block and not from a buff still present.
    Buffs().RemoveBuff(ara, Record(ara, 3003));
    Buffs().TriggerBuffCondition(kConditionalType::WaveStart, ara, 300030, 0.5f, 0);
    EXPECT_EQ(BattleLog::Instance()->Count(attached), 1);
    // Once half a second has passed the same condition on the same unit triggers again, and the
    // count goes to 2.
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
    // A copy of the row lets the loop change the probability without altering the table.
    SkillData skill = *Skill(300034);
    struct Roll {
        int prob;
        int fewest, most;
    };
    // The probability counts per 10,000, and 0 means no condition, so it passes all 100 rolls. A
    // value of 5000 should pass about 50 times; the bounds of 30 and 70 lie four standard
    // deviations away. A value of 1 should pass almost never, so up to 3 are allowed.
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
    // A very high hit stat against no resistance must succeed in all 50 tries. The reverse must
    // fail at least 10 times, without requiring that it never succeeds.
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
    // A missing caster gives false, although the same skill and target can succeed with one.
    EXPECT_FALSE(Buffs().EvaluateEftHitAndSet(nullptr, crawler, Skill(300034)));
}

TEST_F(BuffTest, AOneAttackRecordLeavesAfterTheNormalAttackWhetherItFiredOrNot) {
    Begin(101003, {10101, 0, 10102, 0});
    // The two shares lie on either side of half HP, where the buff's effect starts to apply. The
    // first round removes the record, so the second has to cast it anew.
    for (float share : {0.4f, 0.6f}) {
        MakeActor(seorin);
        Cast(seorin, 300022);
        ASSERT_TRUE(seorin->HasBuff(14020));
        crawler->_CurrentHp = static_cast<int>(crawler->_MaxHp * share);
        const int before = crawler->_CurrentHp;
        Arm(seorin, 300019);
        Buffs().TriggerBuffsByStage(seorin, crawler, kSkillType::Normal, Stage::AfterAction, 0);
        // The unit's own view and the manager's list are both checked, since a record left in one
        // of them would make the two disagree.
        EXPECT_FALSE(seorin->HasBuff(14020)) << share;
        EXPECT_EQ(Record(seorin, 14020), nullptr) << share;
        // The crawler loses HP at 0.6 and not at 0.4, so in the first round the record left
        // without having had an effect.
        EXPECT_EQ(crawler->_CurrentHp < before, share >= 0.5f) << share;
    }
}

TEST_F(BuffTest, TurnPassesCountTurnsWavePassesCountAllButTheStage) {
    Begin(101003, {10101, 0, 10102, 0});
    Cast(seorin, 300003, crawler);
    ASSERT_TRUE(crawler->IsStunned());
    // Seorin collects buffs of different duration kinds: 3012 ignores the turn pass, 3021 starts
    // at 2 and is counted by both passes, and 3001 is touched by neither.
    Cast(seorin, 300002);
    Cast(seorin, 300014);
    Cast(seorin, 300016);
    UIBattleHudCharacterSlot* slot = seorin->GetBattleHudCharacter();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(hud::IconOf(slot->m_BattleHudBuffList, 3021), nullptr);
    EXPECT_EQ(hud::Count(hud::IconOf(slot->m_BattleHudBuffList, 3021)), "2");

    // The turn pass ends the stun record 3004, and the stunned state has to go with it. Buff 3021
    // drops from 2 to 1, and its icon on the HUD must show the same number.
    Buffs().ProcessTurnDuration(kConditionalType::TurnEndSelf);
    EXPECT_EQ(Record(crawler, 3004), nullptr);
    EXPECT_FALSE(crawler->IsStunned());
    EXPECT_NE(Record(seorin, 3012), nullptr);
    EXPECT_NE(Record(seorin, 3001), nullptr);
    EXPECT_EQ(Record(seorin, 3021)->duration, 1);
    EXPECT_EQ(hud::Count(hud::IconOf(slot->m_BattleHudBuffList, 3021)), "1");
    EXPECT_EQ(BattleLog::Instance()->Count("buff expire " + BattleLog::Name(*crawler) + " 3004"), 1);

    // The wave pass removes 3012 and takes 3021 from 1 to 0, which also removes its icon. Buff
    // 3001 keeps its duration of 1.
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
    // The caster's stats are fixed so the ticks can be worked out by hand: 10 % of 300 is 30, 5 %
    // of 300 is 15, 3 % of 5000 is 150, and with the flat 40 the sum is 235.
    seorin->statValues[kSTAT::ATK] = 300;
    seorin->statValues[kSTAT::HP] = 5000;
    // The HP pool is far larger than the ticks, so the crawler survives and all four of them are
    // logged.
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
    // Sentinel's debuff yields no positive amount, so its HP stays the same and no tick is logged
    // for it.
    EXPECT_EQ(sentinel->_CurrentHp, sentinelHp);
    EXPECT_EQ(BattleLog::Instance()->Count("buff tick " + BattleLog::Name(*sentinel)), 0);
}

// The turn pass takes the units in the registry's order, each ticking and then
// counting down before the next: a caster whose ATK buff ends in the pass burns
// the later unit with its ATK as it is after the expiry.
TEST_F(BuffTest, TheTurnPassTicksAndCountsDownUnitByUnit) {
    Begin(101003, {10101, 0, 10102, 0});
    seorin->statValues[kSTAT::ATK] = 300;
    crawler->_MaxHp = crawler->_CurrentHp = 100000;
    // A RageUp value of 5000 is half on top, which takes ATK from 300 to 450. The record is made
    // by hand so that its duration can be cut from 2 to 1 and it ends in the coming pass.
    auto rage = Made(seorin, seorin, 300001, 3001, Buff::kVALUE::RageUp, 5000);
    ASSERT_NE(rage, nullptr);
    rage->duration = 1;
    Buffs().AddBuff(seorin, rage);
    ASSERT_FLOAT_EQ(seorin->GetFinalStat(kSTAT::ATK), 450);
    Cast(seorin, 300007, crawler);
    const std::vector<UnitBase*> order = Buffs().UnitsWithBuffs();
    const auto at = [&order](UnitBase* unit) { return std::find(order.begin(), order.end(), unit) - order.begin(); };
    // The test depends on seorin coming before the crawler. In the other order the burn would tick
    // while the ATK buff still held, and the result would be 45 instead of 30.
    ASSERT_LT(at(seorin), at(crawler));
    Buffs().ProcessTurnDuration(kConditionalType::TurnEndSelf);
    EXPECT_EQ(Record(seorin, 3001), nullptr);
    EXPECT_FLOAT_EQ(seorin->GetFinalStat(kSTAT::ATK), 300);
    // Burn, 10 % of 300.
    EXPECT_EQ(BattleLog::Instance()->Count("buff tick " + BattleLog::Name(*crawler) + " 3005 30"), 1);
}

TEST_F(BuffTest, ADamageOverTimeKillWaitsForTheNextTurnResult) {
    Begin(101003, {10101, 0, 10102, 0});
    // With 1 HP left the first tick is enough to kill, and the remaining debuffs find a dead unit.
    crawler->SetHp(1);
    Cast(seorin, 300007, crawler);
    Buffs().ProcessTurnDuration(kConditionalType::TurnEndSelf);
    EXPECT_FALSE(crawler->IsAlive());
    // The unit is dead but only marked. It is not put into Dying until ProcessPendingDotDeaths
    // handles the mark.
    EXPECT_TRUE(Buffs().IsDotDeathPending(crawler));
    EXPECT_NE(crawler->m_CurrentState, kUnitState::Dying);
    // One tick killed it; the others found it dead.
    EXPECT_EQ(BattleLog::Instance()->Count("buff tick " + BattleLog::Name(*crawler)), 1);
    // The monster dies once its bar is hidden: at once while the tick's slide still
    // runs on a shown bar, else when the hide clip has played.
    UIBattleHudHpBar* bar = crawler->m_UIBattleHudHpBar.Get();
    // This has to be read before the pending deaths are processed, because it decides which of the
    // two paths the death takes.
    const bool sliding = bar && bar->IsAnimating();
    Buffs().ProcessPendingDotDeaths();
    EXPECT_FALSE(Buffs().IsDotDeathPending(crawler));
    if (!sliding) {
        EXPECT_NE(crawler->m_CurrentState, kUnitState::Dying);
        RunFor(kHP_BAR_CLIP_LENGTH + 2 * kFRAME);
    }
    EXPECT_EQ(crawler->m_CurrentState, kUnitState::Dying);
    // The manager drops the dead unit's whole list, so the lookup gives null and not an empty
    // list.
    EXPECT_EQ(Buffs().GetActiveBuffs(crawler), nullptr);
}

TEST_F(BuffTest, ControlEffectsShortenAndRemoveByKindInListOrder) {
    Begin(101003, {10101, 0, 10102, 0});
    // A reduction takes a one-turn buff away.
    Cast(crawler, 300002);
    ASSERT_NE(Record(crawler, 3012), nullptr);
    Cast(seorin, 300010, crawler);
    EXPECT_EQ(Record(crawler, 3012), nullptr);
    // The control effect leaves a record of its own on the target, next to what it has removed.
    EXPECT_NE(Record(crawler, 3019), nullptr);

    // A cleanse takes the older over-time debuff before a plain one.
    Cast(crawler, 300017, ara);
    Cast(crawler, 300015);
    ASSERT_NE(Record(ara, 3005), nullptr);
    ASSERT_NE(Record(ara, 3002), nullptr);
    // The order of the two casts matters: 3005 was attached before 3002, and the cleanse takes one
    // debuff, so 3002 must remain.
    Cast(seorin, 300009);
    EXPECT_EQ(Record(ara, 3005), nullptr);
    EXPECT_NE(Record(ara, 3002), nullptr);
    EXPECT_NE(Record(ara, 3018), nullptr);

    // A unit without a list is untouched.
    Buffs().ApplyBuffControl(sentinel, kSTAT::BuffRemoveAll);
    // Controlling a unit without buffs must not create an empty list for it either.
    EXPECT_EQ(Buffs().GetActiveBuffs(sentinel), nullptr);
}

// At an esper's turn its mental points decide the berserk skill: at 0 its
// element's berserk skill becomes its skill and attaches; above 0 it goes.
TEST_F(BuffTest, TheBerserkSkillComesAtZeroMentalPointsAndGoesAboveZero) {
    Begin(101003, {10101, 0, 10102, 0});
    Info().isCurBattleTurn = false;
    Info().isCurBattleWave = false;
    struct Case {
        int bp;
        bool berserk;
    };
    UnitBase* esper = nullptr;
    // The sequence covers coming, staying, going and coming back: the second 0 must not stack
    // another record, 1 removes it, and the last 0 brings it again.
    for (const Case& c : {Case{0, true}, Case{0, true}, Case{1, false}, Case{0, true}}) {
        // A fresh snapshot starts a new round, so the same esper is first in each case and its
        // state carries over from one case to the next.
        Characters().GetTurnListClone();
        // The points are set before the turn is given, because the decision is made when the turn
        // arrives.
        for (UnitBase* unit : Characters().GetUnitType(true)) unit->SetBp(c.bp);
        UnitBase* actor = GiveTurnTo(true);
        ASSERT_NE(actor, nullptr);
        if (!esper) esper = actor;
        ASSERT_EQ(actor, esper) << "each round starts with the same esper";
        RunFor(1);
        // The element's number doubles as the id of its berserk skill, so it must be at least 1
        // for the lookup.
        const int element = static_cast<int>(esper->actorDataInfo->Elemental);
        ASSERT_GE(element, 1);
        const SkillData* burst = Skill(element);
        ASSERT_NE(burst, nullptr);
        ASSERT_EQ(burst->Type, kSkillType::Burst);
        const int buffId = burst->Buff.front().Index;
        SCOPED_TRACE("BP " + std::to_string(c.bp));
        if (c.berserk) {
            EXPECT_EQ(esper->m_SkillIndex, element);
        }
        EXPECT_EQ(Record(esper, buffId) != nullptr, c.berserk);
        const BuffManager::BuffList* list = Buffs().GetActiveBuffs(esper);
        // A unit without buffs has a null list, which counts as 0 here.
        const auto bursts = list ? std::count_if(list->begin(), list->end(), [buffId](const auto& r) { return r->buffId == buffId; }) : 0;
        EXPECT_EQ(bursts, c.berserk ? 1 : 0) << "a second berserk turn refreshes the record";
    }
}

// Season 1 of the sample challenge: rows 1 and 2 add 20 and 10 per cent to
// every hit; worked by hand, not through the bonus code.
TEST_F(BuffTest, TheChallengeBonusesAddUpAsWorkedByHand) {
    Begin(401001, {10101, 0, 10102, 0});
    ASSERT_TRUE(Info().GetChallengeBattleType());
    ASSERT_NE(Info().m_ChallengeBossData, nullptr);
    UnitBase* boss = Characters().GetUnitType(false).front();
    // The two rows are added and not multiplied: 0.20 + 0.10 = 0.30, so 1000 becomes 1300.
    // Compounding them would give 1320.
    EXPECT_FLOAT_EQ(Info().GetChallengeDamagePercentBonus(seorin, boss), 0.30f);
    EXPECT_FLOAT_EQ(Info().CalculateDamage(seorin, boss, 1000), 1300);
    EXPECT_FLOAT_EQ(Info().GetChallengeDebuffChanceBonus(boss), 0);

    // Row 2 made a debuff-chance row of 10 points that holds while the target carries a DEF-down debuff (204).
    ChangedRow<ChallengeDamageData> row(TableManager::Instance()->GetChallengeDamageData(2));
    ASSERT_NE(row.get(), nullptr);
    // Changing the output type takes row 2 out of the damage bonus, so 1000 becomes 1200 with row
    // 1 alone, whether or not its debuff condition holds.
    row->OutputType = 2;
    row->ConditionalBuff = 204;
    EXPECT_FLOAT_EQ(Info().CalculateDamage(seorin, boss, 1000), 1200);
    EXPECT_FLOAT_EQ(Info().GetChallengeDebuffChanceBonus(boss), 0) << "no DEF-down on the boss";
    // The debuff is made by hand and added directly, so no attach roll can make this step fail.
    Buffs().AddBuff(boss, Made(seorin, boss, 300003, 3002, Buff::kVALUE::RageDown, 1000));
    ASSERT_TRUE(boss->HasBuffOrDebuffStatType(204));
    EXPECT_FLOAT_EQ(Info().GetChallengeDebuffChanceBonus(boss), 10);

    // The points are added to the chance as they stand (per 10,000): 9,990 and 10 are certain,
    // 9,000 and 10 are not.
    SkillData chance = *Skill(300003);
    chance.IsConditional = false;
    // The helper counts how many of 400 rolls pass at the given probability. The unit matters
    // because the debuff-chance bonus depends on what it carries.
    auto passes = [&chance](UnitBase* unit, int prob) {
        chance.ConditionalProb = prob;
        int passed = 0;
        for (int i = 0; i < 400; ++i) passed += BuffManager::Instance()->ShouldTriggerBuff(unit, &chance);
        return passed;
    };
    // With the bonus the chance is 9990 + 10 = 10000, so no roll may fail.
    EXPECT_EQ(passes(boss, 9990), 400);
    const int ninety = passes(boss, 9000);
    // Here the chance is 9010 per 10,000, about 360 passes out of 400. The lower bound of 330
    // leaves about five standard deviations of room, and a full 400 would mean that the bonus
    // counts for far more than 10 points.
    EXPECT_LT(ninety, 400);
    EXPECT_GT(ninety, 330);
    // A chance of 0 counts as certain in a challenge.
    EXPECT_EQ(passes(seorin, 0), 400);
}

} // namespace
