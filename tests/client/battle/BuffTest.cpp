/*
 * Runs buff casts and direct applications in a battle set up by Begin and checks what they leave
 * behind: records on units, stat values, skill points, the damage history, loop effects and lines
 * in the battle log. A test either casts a skill by id and looks the resulting record up with
 * Record, or builds a record with Made and hands it to the manager or the unit itself. Some
 * effects land during the cast and others only as simulated time passes, so the RunFor calls
 * between steps are part of what is tested.
 */
#include "client/battle/HudQueries.h"
#include <gtest/gtest.h>

#include "client/battle/BuffFixture.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "engine/scene/SceneObject.h"

namespace {

// The list pointer is null here, not an empty list, so the four queries have to answer no without
// reading it. The last of them also passes a null unit.
TEST_F(BuffTest, AUnitWithoutAListAnswersNoAndTheHpRateDividesByAtLeastOne) {
    Begin(101003, {10101, 0, 10102, 0});
    ASSERT_EQ(Buffs().GetActiveBuffs(crawler), nullptr);
    EXPECT_FALSE(Buffs().UnitHasAnyBuff(crawler));
    EXPECT_FALSE(Buffs().UnitHasAnyDebuff(crawler));
    EXPECT_FALSE(Buffs().UnitHasSpecificBuff(crawler, 3001));
    EXPECT_FALSE(Buffs().UnitHasSpecificDebuff(nullptr, 3002));
    struct Case {
        int maxHp, hp;
        float rate;
    };
    // The divisor is raised to at least 1 and the result held between 0 and 1. With a maximum of
    // 0, 5 / 1 is cut to 1; -3 / 100 is lifted to 0; 50 / 200 stays 0.25; 120 / 80 = 1.5 is cut to
    // 1.
    for (const Case& c : {Case{0, 5, 1.0f}, Case{100, -3, 0.0f}, Case{200, 50, 0.25f}, Case{80, 120, 1.0f}}) {
        crawler->_MaxHp = c.maxHp;
        crawler->_CurrentHp = c.hp;
        EXPECT_FLOAT_EQ(BuffManager::GetHpRate(crawler), c.rate) << c.maxHp << " " << c.hp;
    }
    // No unit means rate 0, unlike a unit whose maximum is 0, which can still answer 1.
    EXPECT_EQ(BuffManager::GetHpRate(nullptr), 0.0f);
    // The counter never goes below 0.
    Buffs().EndBuffProcess();
    EXPECT_EQ(Buffs().BuffsProcessing(), 0);
}

// The first argument of a report is the dealer and the second the receiver, and the two sides are
// stored apart. Normal is also the answer for a unit with nothing recorded.
TEST_F(BuffTest, TheDamageHistoryKeepsEachSidesLastResult) {
    Begin(101003, {10101, 0, 10102, 0});
    Buffs().ReportDamageEvent(seorin, crawler, kGameDamageType::Critical);
    // Without a dealer only the receiving side is written, so the Miss replaces the crawler's
    // Critical while Seorin's dealt result stays.
    Buffs().ReportDamageEvent(nullptr, crawler, kGameDamageType::Miss);
    EXPECT_EQ(Buffs().GetLastDealtType(seorin), kGameDamageType::Critical);
    EXPECT_EQ(Buffs().GetLastTakenType(crawler), kGameDamageType::Miss);
    EXPECT_EQ(Buffs().GetLastTakenType(seorin), kGameDamageType::Normal);
    Buffs().ClearDamageHistory(crawler);
    EXPECT_EQ(Buffs().GetLastTakenType(crawler), kGameDamageType::Normal);
    EXPECT_EQ(Buffs().GetLastDealtType(seorin), kGameDamageType::Critical);
    // A null unit clears the whole history, including the dealt entry that clearing the crawler
    // left in place.
    Buffs().ClearDamageHistory(nullptr);
    EXPECT_EQ(Buffs().GetLastDealtType(seorin), kGameDamageType::Normal);
}

// One effect object is held per unit and buff id, and the manager owns it: both replacing and
// unregistering destroy it. The objects are only marked for destruction, which is why they can
// still be asked about it afterwards.
TEST_F(BuffTest, ASecondEffectObjectForTheSameBuffDestroysTheFirst) {
    Begin(101003, {10101, 0, 10102, 0});
    auto* first = engine::SceneObject::Create("first");
    auto* second = engine::SceneObject::Create("second");
    Buffs().RegisterLoopFx(crawler, 3005, first);
    Buffs().RegisterLoopFx(crawler, 3005, second);
    EXPECT_TRUE(first->IsDestroyPending());
    EXPECT_FALSE(second->IsDestroyPending());
    EXPECT_EQ(Buffs().GetLoopFx(crawler, 3005), second);
    Buffs().UnregisterLoopFx(crawler, 3005);
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_EQ(Buffs().GetLoopFx(crawler, 3005), nullptr);
}

// Rates are counted out of 10000, and a missing entry counts as a failed roll.
TEST_F(BuffTest, TheAttachRollFailsBelowZeroNeverPassesAtZeroAndAlwaysAtTenThousand) {
    Begin(101003, {10101, 0, 10102, 0});
    struct Case {
        float rate;
        int fewest, most;
    };
    // The sure cases demand an exact count out of 200. An even roll at 5000 passes about 100 times
    // with a deviation near 7, so 60 to 140 leaves more than five deviations on either side and
    // chance should not fail the test.
    for (const Case& c : {Case{-5, 0, 0}, Case{0, 0, 0}, Case{10000, 200, 200}, Case{5000, 60, 140}}) {
        ::Buff entry;
        entry.AttachRate = c.rate;
        int passed = 0;
        for (int i = 0; i < 200; ++i) passed += Buffs().ShouldTriggerBuffAttachRate(crawler, &entry, Skill(190012));
        EXPECT_GE(passed, c.fewest) << c.rate;
        EXPECT_LE(passed, c.most) << c.rate;
    }
    EXPECT_FALSE(Buffs().ShouldTriggerBuffAttachRate(crawler, nullptr, Skill(190012)));
}

// The first cast attaches and holds the processing counter at 1 for its half second. The second
// finds the same buff on the unit and only renews the record it has, so neither the counter nor
// the attack moves.
TEST_F(BuffTest, ARefreshCopiesTheDurationWithoutApplyingAgainOrPausing) {
    Begin(101003, {10101, 0, 10102, 0});
    const float atk = seorin->GetStatValue(kSTAT::ATK);
    Cast(seorin, 300016, nullptr, 0.5f);
    EXPECT_EQ(Buffs().BuffsProcessing(), 1);
    // The two extra frames carry the clock past the end of the pause, whatever the rounding of the
    // frame steps.
    RunFor(0.5 + 2 * kFRAME);
    EXPECT_EQ(Buffs().BuffsProcessing(), 0);
    const auto record = Record(seorin, 3021);
    ASSERT_NE(record, nullptr);
    const float raised = seorin->GetStatValue(kSTAT::ATK);
    EXPECT_GT(raised, atk);
    // Lowered by hand so that the refresh can be seen: without this the duration could read 2
    // simply because nothing had touched it.
    record->duration = 1;
    Cast(seorin, 300016, nullptr, 0.5f);
    EXPECT_EQ(Buffs().BuffsProcessing(), 0);
    EXPECT_EQ(record->duration, 2);
    // The same record has to survive, since a replacement could add the attack share a second
    // time.
    EXPECT_EQ(Record(seorin, 3021), record);
    EXPECT_FLOAT_EQ(seorin->GetStatValue(kSTAT::ATK), raised);
    EXPECT_EQ(BattleLog::Instance()->Count("buff attach " + BattleLog::Name(*seorin) + " 3021"), 1);
    EXPECT_EQ(BattleLog::Instance()->Count("buff refresh " + BattleLog::Name(*seorin) + " 3021"), 1);
}

// The first cast must leave both enemies without 3002, and the second must give 3001 to both
// espers.
TEST_F(BuffTest, AStageEntryReachesEspersOnly) {
    Begin(101003, {10101, 0, 10102, 0});
    Cast(seorin, 300015);
    EXPECT_EQ(Record(crawler, 3002), nullptr);
    EXPECT_EQ(Record(sentinel, 3002), nullptr);
    Cast(seorin, 300014);
    EXPECT_NE(Record(seorin, 3001), nullptr);
    EXPECT_NE(Record(ara, 3001), nullptr);
}

TEST_F(BuffTest, ADispelTakesTheFirstBuffWhateverItsImmunityAndIsAttachedItself) {
    Begin(101003, {10101, 0, 10102, 0});
    // Added before the two casts so that it stands first in the crawler's list; the dispel goes by
    // position, so the order of these three lines decides which buff is lost.
    Buffs().AddBuff(crawler, Made(crawler, crawler, 300001, 3008, Buff::kVALUE::None, 0));
    ASSERT_TRUE(Record(crawler, 3008)->isDispellImmune);
    Cast(crawler, 300001);
    Cast(crawler, 300002);
    // Checked before the dispel as well, so that the same check afterwards shows the ability was
    // kept rather than gained.
    ASSERT_TRUE(crawler->CanCounterAttack());
    Cast(seorin, 300008, crawler);
    EXPECT_EQ(Record(crawler, 3008), nullptr) << "the first buff, though its row is marked immune";
    EXPECT_NE(Record(crawler, 3011), nullptr);
    EXPECT_TRUE(crawler->CanCounterAttack());
    EXPECT_NE(Record(crawler, 3012), nullptr);
    // 3017 is the dispel's own buff, which stays on the target after it has removed the other one.
    EXPECT_NE(Record(crawler, 3017), nullptr);
}

TEST_F(BuffTest, AnUltimateHealOnlyHealsItsCasterAndOneLedByAnotherHealAttachesNothing) {
    Begin(101003, {10101, 0, 10102, 0});
    // At half hit points there is room for a heal to show, and the integer division matches the
    // one in the comparison below.
    for (UnitBase* esper : {seorin, ara}) esper->SetHp(esper->_MaxHp / 2);
    const int araHp = ara->_CurrentHp;
    Cast(seorin, 300012);
    EXPECT_GT(seorin->_CurrentHp, seorin->_MaxHp / 2);
    EXPECT_EQ(ara->_CurrentHp, araHp);
    EXPECT_EQ(Record(seorin, 3022), nullptr);
    EXPECT_EQ(Record(ara, 3022), nullptr);

    // Neither of the two buff ids may appear on either esper, so the whole skill has attached
    // nothing.
    Cast(seorin, 300013);
    for (UnitBase* esper : {seorin, ara}) {
        EXPECT_EQ(Record(esper, 3023), nullptr);
        EXPECT_EQ(Record(esper, 3001), nullptr);
    }
}

// Both espers cast the same team skill, 300041, and it reaches the whole team. Records 3001 and
// 3003 must be missing, so no other team skill was cast alongside.
TEST_F(BuffTest, ADailyStageCastsTheTeamSkillOfItsSizeByEachEsper) {
    Begin(301001, {10101, 10102, 0, 0});
    MakeActor(seorin);
    Buffs().ApplyDailyStageBuffs();
    RunFor(1);
    for (UnitBase* esper : {seorin, ara}) {
        EXPECT_EQ(Record(esper, 3001), nullptr);
        EXPECT_EQ(Record(esper, 3003), nullptr);
        const auto record = Record(esper, 3007);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->skillId, 300041);
    }
    // Two casters and one team-wide buff give Seorin one attach from the first cast and one
    // refresh from the second.
    EXPECT_EQ(BattleLog::Instance()->Count("buff attach " + BattleLog::Name(*seorin) + " 3007"), 1);
    EXPECT_EQ(BattleLog::Instance()->Count("buff refresh " + BattleLog::Name(*seorin) + " 3007"), 1);
}

// The first cast happens inside ApplyStageBuffs, before a frame has run, and the second a fifth of
// a second later. Each record names its own holder as caster, which tells the two casts apart.
TEST_F(BuffTest, AStagesTeamSkillsAreCastByItsTeamAFifthOfASecondApart) {
    Begin(201001, {10101, 10102, 0, 0});
    MakeActor(seorin);
    Buffs().ApplyStageBuffs();
    const auto first = Record(seorin, 3001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->durationType, Buff::kDURATION::Stage);
    EXPECT_EQ(first->caster.Get(), seorin);
    EXPECT_EQ(Record(ara, 3001), nullptr);
    RunFor(0.2 + kFRAME);
    const auto second = Record(ara, 3001);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->caster.Get(), ara);
}

// The value is a share out of 10000 of the attack: 200 * 1000 / 10000 = 20. The points added are
// also kept in RageATKUp, and the HUD icon comes and goes with the record.
TEST_F(BuffTest, ARageAtkUpAddsItsShareOfTheBaseAndItsRemovalRestoresIt) {
    Begin(101003, {10101, 0, 10102, 0});
    seorin->statValues[kSTAT::ATK] = 200;
    const auto record = Made(seorin, seorin, 300016, 3001, Buff::kVALUE::RageUp, 1000);
    seorin->ApplyBuff(record);
    EXPECT_DOUBLE_EQ(seorin->GetFinalStat(kSTAT::ATK), 220);
    EXPECT_FLOAT_EQ(seorin->statValues[kSTAT::RageATKUp], 20);
    ASSERT_NE(seorin->GetBattleHudCharacter(), nullptr);
    EXPECT_NE(hud::IconOf(seorin->GetBattleHudCharacter()->m_BattleHudBuffList, 3001), nullptr);
    seorin->RemoveBuff(record);
    EXPECT_DOUBLE_EQ(seorin->GetFinalStat(kSTAT::ATK), 200);
    EXPECT_FLOAT_EQ(seorin->statValues[kSTAT::RageATKUp], 0);
    EXPECT_FALSE(seorin->HasBuff(3001));
    EXPECT_EQ(hud::IconOf(seorin->GetBattleHudCharacter()->m_BattleHudBuffList, 3001), nullptr);
    // Removed once, undone once.
    seorin->RemoveBuff(record);
    // Taking the 20 points off twice would give 180.
    EXPECT_DOUBLE_EQ(seorin->GetFinalStat(kSTAT::ATK), 200);
}

// Shares build on the attack as it stands when they are applied: 200 + 10% = 220, then 5% of 220
// adds 11 to make 231, not 230. Removal takes back the points that record added, so dropping the
// first leaves 231 - 20 = 211, where a fresh calculation from the base would give 210.
TEST_F(BuffTest, TwoBuffsOfOneStatEndAtTheBaseInEitherOrder) {
    Begin(101003, {10101, 0, 10102, 0});
    for (bool firstOut : {true, false}) {
        seorin->statValues[kSTAT::ATK] = 200;
        const auto a = Made(seorin, seorin, 300016, 3001, Buff::kVALUE::RageUp, 1000);
        const auto b = Made(seorin, seorin, 300016, 3021, Buff::kVALUE::RageUp, 500);
        seorin->ApplyBuff(a);
        seorin->ApplyBuff(b);
        EXPECT_DOUBLE_EQ(seorin->GetFinalStat(kSTAT::ATK), 231) << firstOut;
        seorin->RemoveBuff(firstOut ? a : b);
        EXPECT_DOUBLE_EQ(seorin->GetFinalStat(kSTAT::ATK), firstOut ? 211 : 220) << firstOut;
        seorin->RemoveBuff(firstOut ? b : a);
        EXPECT_DOUBLE_EQ(seorin->GetFinalStat(kSTAT::ATK), 200) << firstOut;
        EXPECT_FLOAT_EQ(seorin->statValues[kSTAT::RageATKUp], 0) << firstOut;
    }
}

// The point is granted when the buff is attached. Granting it while stats are gathered would add
// another on each of the three reads. The gauge is compared as well, because a skill point must
// not also fill it.
TEST_F(BuffTest, ASkillPointBuffGivesItsPointOnceNotOnEveryStatRead) {
    Begin(101003, {10101, 0, 10102, 0});
    Info().SkillPoint = 2;
    seorin->SetUltimateGaugeAbsolute(10);
    const float gauge = seorin->UltimateGaugeValue();
    Cast(seorin, 300018);
    EXPECT_EQ(Info().SkillPoint, 3);
    for (int i = 0; i < 3; ++i) seorin->GetCurrentStats();
    EXPECT_EQ(Info().SkillPoint, 3);
    EXPECT_FLOAT_EQ(seorin->UltimateGaugeValue(), gauge);
}

} // namespace
