/*
 * Builds battles from stage rows and formations and checks the units that come out: ids and slots,
 * levels, guides, turn order, stats, status counters, removal and the value snapshots taken of a
 * unit. Most tests call CreateUnits and then read the registry behind Characters(), which keeps
 * both sides in one list. Turn entries are copies made by GetTurnListClone, so a later stat change
 * does not reorder them until the next call. Loading ends in a callback, so a test that starts a
 * load itself has to run frames until its flag is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/battle/BattleFixture.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/data/tables/StateHelper.h"
#include "engine/core/Log.h"

namespace {

// Units created by the battle's own start, without the HUD or the state machine.
class BattleUnitsTest : public BattleTest {};

TEST_F(BattleUnitsTest, MonstersComeFirstThenTheFormationKeepingItsSlotsAndALaterWaveFollows) {
    engine::LogCapture log;
    // The zero in the second slot creates no unit. The ids expected below follow from table index
    // and slot: monster 19002 in slot 1 gives 19002 * 10 + 1 = 190021, and esper 10101 gives 10101
    // * 2 + 10001 = 30203.
    CreateUnits(101003, {10101, 0, 10102, 10104});
    // Wave 1 of 101003: spawners 301 (19001) and 302 (19002) in slots 0 and 1.
    EXPECT_EQ(Suids(Characters().GetUnitAll()),
              (std::vector<uint64_t>{190010, 190021, 10101 * 2 + 10001, 10102 * 2 + 10001, 10104 * 2 + 10001}));
    EXPECT_EQ(Characters().SpwawnerLV, 3);
    UnitBase* monster = Characters().GetUnitSuid(190021);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->m_Lv, 3);
    EXPECT_EQ(monster->m_Waveid, 302);
    EXPECT_EQ(monster->m_Weak.size(), 1u);
    EXPECT_EQ(monster->GetTransform()->LocalPosition(), Info().EnemyPos[1]);
    EXPECT_NE(monster->m_UIBattleHudHpBar.Get(), nullptr);
    // The HP bar already exists and knows its maximum, but its object stays inactive at this
    // point.
    EXPECT_FALSE(monster->m_HpBar->ActiveSelf());
    EXPECT_FLOAT_EQ(monster->m_UIBattleHudHpBar->maxHealth, static_cast<float>(monster->_MaxHp));
    ASSERT_EQ(monster->ActorAIs.size(), 2u);
    EXPECT_EQ(monster->ActorAIs[0]->Index, 1);
    // A row without a limit counts as -1.
    EXPECT_EQ(monster->aiRepeatCounts, (std::map<int, int>{{1, 2}, {2, -1}}));
    // Five units stand in the registry, yet this list has three entries, as many as the formation
    // has filled slots.
    EXPECT_EQ(Characters().m_DestroyUnitList.size(), 3u);

    // The lent esper of the fourth slot: its stage row, level and guide, linked once.
    UnitBase* guest = Characters().GetUnitCuid(10104, true);
    ASSERT_NE(guest, nullptr);
    ASSERT_NE(guest->_cachedNpcData, nullptr);
    EXPECT_EQ(guest->_cachedNpcData->Index, 501);
    EXPECT_EQ(guest->m_Lv, 20);
    ASSERT_NE(guest->GetGuideData(), nullptr);
    EXPECT_EQ(guest->GetGuideData()->Index, 20103);
    EXPECT_EQ(guest->GetGuideData()->GuideLevel, 10);
    // The table row still reads 0 while the guest's guide reads 10, so linking must set the level
    // on the unit's own guide data and leave the shared row unchanged.
    EXPECT_EQ(Tables().GetGuideData(20103)->GuideLevel, 0);
    EXPECT_TRUE(Characters().hasRunNpcGuide());
    // A second unit for the same lent character gets no guide, and the log still holds a single
    // link message. This extra unit stays in the registry and counts in the total checked after
    // the next wave.
    UnitBase* again = Characters().CreateUnit(3, 10104, true, 0, 3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetGuideData(), nullptr);
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const auto& e) { return e.Message == "[Guide] NPC Guide Linked (20103)"; }),
              1);
    // The player's own esper: its level, guide and skill levels.
    UnitBase* seorin = Characters().GetUnitCuid(10101, true);
    ASSERT_NE(seorin, nullptr);
    EXPECT_EQ(seorin->m_Lv, 30);
    ASSERT_NE(seorin->GetGuideData(), nullptr);
    EXPECT_EQ(seorin->GetGuideData()->Index, 20101);
    EXPECT_EQ(UnitBase::GetEsperDataSkillLevel(10101, kSkillType::Normal), 3);
    EXPECT_EQ(UnitBase::GetEsperDataSkillLevel(10104, kSkillType::Normal), 3);

    // The next wave's monsters come after the espers.
    Info().CurBattleWave = 2;
    // The flag is set by the callback, and the loop stops after 100 frames at the latest, so a
    // load that never finishes fails at the assertion instead of hanging the test.
    bool spawned = false;
    Characters().Monster([&spawned](bool ok) { spawned = ok; });
    for (int i = 0; i < 100 && !spawned; ++i) Frame(kFRAME);
    ASSERT_TRUE(spawned);
    const std::vector<uint64_t> ids = Suids(Characters().GetUnitAll());
    // Five units from the start, the extra one made above and two new monsters give 8. The new ids
    // show the swapped places of this wave: 19002 in slot 0 is 190020 and 19001 in slot 1 is
    // 190011.
    ASSERT_EQ(ids.size(), 8u);
    EXPECT_EQ(std::vector<uint64_t>(ids.end() - 2, ids.end()), (std::vector<uint64_t>{190020, 190011}));
    EXPECT_EQ(Characters().SpwawnerLV, 4);
}

TEST_F(BattleUnitsTest, OnlyTheFourthSlotLendsItsCharacter) {
    EnterStage(101003, {10101, 0, 0, 10104});
    // The row is copied so that the swap does not touch the table. Moving the entry from index 3
    // to index 4 leaves the formation's fourth slot without a lent character, so 10104 must come
    // out as an ordinary esper with no stage row and no guide.
    StageSeqData moved = *Tables().GetStageSeqData(101003);
    std::swap(moved.Slot[3], moved.Slot[4]);
    // Both the battle info and the story manager point at the changed copy before Init runs.
    Info().m_StageSeqData = &moved;
    StoryManager::Instance()->m_CurrentStageData = &moved;
    bool done = false;
    Characters().Init([&done](bool ok) { done = ok; });
    for (int i = 0; i < 200 && !done; ++i) Frame(kFRAME);
    ASSERT_TRUE(done);
    UnitBase* esper = Characters().GetUnitCuid(10104, true);
    ASSERT_NE(esper, nullptr);
    EXPECT_EQ(esper->_cachedNpcData, nullptr);
    EXPECT_EQ(esper->GetGuideData(), nullptr);
    EXPECT_FALSE(Characters().hasRunNpcGuide());
    // The changed row is a local object, so both pointers have to be cleared before it goes out of
    // scope.
    Info().m_StageSeqData = nullptr;
    StoryManager::Instance()->m_CurrentStageData = nullptr;
}

TEST_F(BattleUnitsTest, ASpawnListKeepsTheSlotsOfMissingSpawnerRows) {
    CreateUnits(101002, {10101, 0, 0, 0});
    // 101002 wave 1 names spawner 0 in slots 0 and 2: no row, the slots stay empty.
    const std::vector<WaveMonsterInfo>& spawns = Characters().waveMonsterInfoLis;
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].Position, 1);
    EXPECT_EQ(spawns[1].Position, 3);
    EXPECT_EQ(Suids(Characters().GetAllUnitIsPlayer(false)), (std::vector<uint64_t>{190011, 190013}));
    // The index in the returned list is not the slot: the second monster in the list stands at
    // enemy position 3, as its id 190013 also shows.
    EXPECT_EQ(Characters().GetAllUnitIsPlayer(false)[1]->GetTransform()->LocalPosition(), Info().EnemyPos[3]);
    // A wave number the stage has no monsters for gives an empty spawn list.
    Info().CurBattleWave = 9;
    EXPECT_TRUE(Characters().GetWaveMonsterData().empty());
}

TEST_F(BattleUnitsTest, TurnOrderIsSpeedThenEspersThenLevelAndHoldsForTheRound) {
    CreateUnits(101003, {10101, 10102, 10105, 0});
    UnitBase* monster = Characters().GetUnitSuid(190010);
    UnitBase* other = Characters().GetUnitSuid(190021);
    UnitBase* fast = Characters().GetUnitCuid(10105, true);
    UnitBase* level30 = Characters().GetUnitCuid(10101, true);
    UnitBase* level20 = Characters().GetUnitCuid(10102, true);
    ASSERT_TRUE(monster && other && fast && level30 && level20);
    // With 0 HP this monster has to be missing from the snapshot, which leaves four entries.
    other->_CurrentHp = 0;
    // Two ties are set up. At speed 120 the esper goes before the monster, and at speed 100 the
    // level 30 esper goes before the level 20 one.
    monster->statValues[kSTAT::SPD] = 120;
    fast->statValues[kSTAT::SPD] = 120;
    level30->statValues[kSTAT::SPD] = 100;
    level30->m_Lv = 30;
    level20->statValues[kSTAT::SPD] = 100;
    level20->m_Lv = 20;
    // The snapshot has to be taken after the stats are set, because the order is fixed here.
    Characters().GetTurnListClone();
    auto order = [] {
        std::vector<uint64_t> ids;
        for (const UnitBaseData& entry : Characters().GetTurnList()) ids.push_back(entry.m_Suid);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<uint64_t>{fast->m_Suid, monster->m_Suid, level30->m_Suid, level20->m_Suid}));

    // A speed change inside the round waits for the next snapshot.
    level20->statValues[kSTAT::SPD] = 300;
    ASSERT_TRUE(Characters().SetActionTurneChange());
    EXPECT_EQ(Characters().UnitisActionTurn(), fast);
    EXPECT_TRUE(Info().GetActionTurn());
    // A living actor lifts the dying reason; the state is not ActionTurn yet.
    EXPECT_EQ(static_cast<int>(Info().GetInputBlockReasons()), 16);
    // The entry that has acted must be dropped first; the next change then picks the new head of
    // the list and clears the old actor's flag.
    Characters().RemoveFirstUnit();
    ASSERT_TRUE(Characters().SetActionTurneChange());
    EXPECT_EQ(Characters().UnitisActionTurn(), monster);
    EXPECT_FALSE(Info().GetActionTurn());
    EXPECT_FALSE(fast->isActionTurn);

    // A unit killed before its turn leaves the list and is skipped.
    Characters().RemoveFirstUnit();
    // Setting HP to 0 does not take the unit out of the list. SetUnitRemove does that, so the turn
    // passes straight to the level 20 esper.
    level30->_CurrentHp = 0;
    Characters().SetUnitRemove(level30);
    ASSERT_TRUE(Characters().SetActionTurneChange());
    EXPECT_EQ(Characters().UnitisActionTurn(), level20);
    Characters().RemoveFirstUnit();
    // With the last entry gone the round is over, and asking for another actor returns false.
    EXPECT_TRUE(Characters().IsAllUnitTurnEnd());
    EXPECT_FALSE(Characters().SetActionTurneChange());

    // The new snapshot picks up the speed of 300 set during the last round, so the level 20 esper
    // now leads. The two dead units are absent.
    Characters().GetTurnListClone();
    EXPECT_EQ(order(), (std::vector<uint64_t>{level20->m_Suid, fast->m_Suid, monster->m_Suid}));
}

TEST_F(BattleUnitsTest, EqualEntriesKeepTheUnitListOrder) {
    CreateUnits(101003, {10101, 10102, 10105, 10107});
    // With speed and level equal, the side still decides first: the espers come before the
    // monsters although the registry lists the monsters first. Within a side the registry order
    // holds, so the sort must not shuffle equal entries.
    for (UnitBase* unit : Characters().GetUnitAll()) {
        unit->statValues[kSTAT::SPD] = 100;
        unit->m_Lv = 10;
    }
    Characters().GetTurnListClone();
    std::vector<uint64_t> ids;
    for (const UnitBaseData& entry : Characters().GetTurnList()) ids.push_back(entry.m_Suid);
    EXPECT_EQ(ids, (std::vector<uint64_t>{30203, 30205, 30211, 30215, 190010, 190021}));
}

TEST_F(BattleUnitsTest, StatsGaugeCountersAndRemovals) {
    CreateUnits(101003, {10101, 0, 0, 0});
    UnitBase* unit = Characters().GetUnitCuid(10101, true);
    ASSERT_NE(unit, nullptr);
    // Percent stats are kept in hundredths of a percent.
    EXPECT_FLOAT_EQ(unit->statValues[kSTAT::CRI],
                    static_cast<float>(StateHelper::StateSingleDouble(*unit->actorDataInfo, 30, 2, 1, kSTAT::CRI, true, true) * 100));
    // Maximum HP is the HP stat with its fraction cut off.
    EXPECT_EQ(unit->_MaxHp, static_cast<int>(unit->statValues[kSTAT::HP]));
    EXPECT_GT(unit->UltimateGaugeValueMax, 0);

    // Final stats are rounded to two decimals, and a tie goes to the even digit: 12.125 becomes
    // 12.12 and 12.375 becomes 12.38. Both inputs are exact in binary, so they are true ties.
    // RageATKUp reads the same value as ATK.
    unit->statValues[kSTAT::ATK] = 12.125f;
    EXPECT_DOUBLE_EQ(unit->GetFinalStat(kSTAT::ATK), 12.12);
    EXPECT_DOUBLE_EQ(unit->GetFinalStat(kSTAT::RageATKUp), 12.12);
    unit->statValues[kSTAT::ATK] = 12.375f;
    EXPECT_DOUBLE_EQ(unit->GetFinalStat(kSTAT::ATK), 12.38);
    // Some codes read another code's value: Silence returns what was stored under Stun, and
    // WeaknessHitNature what is stored under WeaknessHitBoost.
    unit->statValues[kSTAT::Stun] = 2;
    EXPECT_DOUBLE_EQ(unit->GetFinalStat(kSTAT::Silence), 2);
    EXPECT_DOUBLE_EQ(unit->GetFinalStat(kSTAT::WeaknessHitNature), unit->statValues[kSTAT::WeaknessHitBoost]);
    unit->ModifyStat(kSTAT::SPIncrease, 3);
    EXPECT_DOUBLE_EQ(unit->GetFinalStat(kSTAT::SPIncrease), 3);

    // The gauge is held between 0 and its maximum: 80 + 30 stops at 100, and -5 becomes 0. The
    // field keeps the raw amount, while the method of the same name returns the share of the
    // maximum, here 1.
    unit->UltimateGaugeValueMax = 100;
    unit->SetUltimateGaugeAbsolute(80);
    unit->SetUltimateGaugeValue(30);
    EXPECT_FLOAT_EQ(unit->ultimateGaugeValue, 100);
    EXPECT_FLOAT_EQ(unit->UltimateGaugeValue(), 1);
    unit->SetUltimateGaugeAbsolute(-5);
    EXPECT_FLOAT_EQ(unit->ultimateGaugeValue, 0);

    // Status effects are counted, and a removal without a matching add leaves the count at 0. Two
    // adds and one removal leave one, so the unit remains stunned.
    unit->RemoveStatus(kSTAT::Stun);
    EXPECT_EQ(unit->_stunCount, 0);
    unit->AddStatus(kSTAT::Stun);
    unit->AddStatus(kSTAT::Stun);
    unit->RemoveStatus(kSTAT::Stun);
    EXPECT_TRUE(unit->IsStunned());
    unit->AddStatus(kSTAT::Indomitable);
    unit->SetReflect(true, 0.3f);
    unit->SetReflect(false, 0.3f);
    // The second switch-off has nothing left to undo, so neither the count nor the ratio may go
    // below 0.
    unit->SetReflect(false, 0.3f);
    EXPECT_EQ(unit->_reflectCount, 0);
    EXPECT_FLOAT_EQ(unit->reflectRatio, 0);

    // A challenge rule needing a stat type matches a target carrying a buff of it.
    ChallengeDamageData needsStun;
    needsStun.ConditionalBuff = static_cast<int>(kSTAT::Stun);
    // The unit has a stun count of 1 and a Stun stat of 2 here, yet the rule does not match until
    // a buff record with that stat type is in activeBuffs.
    EXPECT_FALSE(GameInfoBase::IsConditionalBuffMatched(unit, needsStun));
    auto stun = std::make_shared<SkillBuffData>();
    stun->buffId = 3004;
    stun->statType = kSTAT::Stun;
    unit->activeBuffs[stun->buffId] = stun;
    EXPECT_TRUE(GameInfoBase::IsConditionalBuffMatched(unit, needsStun));

    // A reused unit object starts clean.
    unit->SetUltimateGaugeAbsolute(50);
    unit->m_CurrentState = kUnitState::Dying;
    unit->currentAIGroupIndex = 3;
    // SetUnit has to clear the gauge, buffs, counters and dying state and put the AI group back to
    // 1, or values of the previous use would carry over.
    unit->SetUnit(true, 0, 10101, 0, 0);
    EXPECT_FLOAT_EQ(unit->ultimateGaugeValue, 0);
    EXPECT_TRUE(unit->activeBuffs.empty());
    EXPECT_EQ(unit->currentAIGroupIndex, 1);
    EXPECT_EQ(unit->_stunCount + unit->_indomitableCount, 0);
    EXPECT_TRUE(unit->IsAlive());
    // IsAlive fails on either of two grounds: no HP left, or the alive flag switched off while HP
    // is 1.
    unit->_CurrentHp = 0;
    EXPECT_FALSE(unit->IsAlive());
    unit->_CurrentHp = 1;
    unit->SetIsAlive(false);
    EXPECT_FALSE(unit->IsAlive());
    unit->SetIsAlive(true);

    // Removal: the dead leave before a wave; a dying unit leaves the lists at once.
    UnitBase* monster = Characters().GetUnitSuid(190010);
    ASSERT_NE(monster, nullptr);
    Characters().GetTurnListClone();
    const size_t entries = Characters().m_UnitTurnList.size();
    // Removal takes the unit out of the registry and also drops its entry from the turn list.
    Characters().SetUnitRemove(monster);
    EXPECT_EQ(Characters().GetUnitSuid(190010), nullptr);
    EXPECT_EQ(Characters().m_UnitTurnList.size(), entries - 1);
    UnitBase* boss = Characters().GetUnitSuid(190021);
    ASSERT_NE(boss, nullptr);
    // The refresh puts the unit into Dying although this test never lowered its HP.
    Characters().RefreshAliveState(boss);
    EXPECT_EQ(boss->m_CurrentState, kUnitState::Dying);
    Characters().SetAliveDel();
    EXPECT_EQ(Characters().GetUnitSuid(190021), nullptr);
    EXPECT_TRUE(Characters().AreAllUnitsDead(false));
    EXPECT_FALSE(Characters().AreAllUnitsDead(true));
    EXPECT_EQ(Characters().m_DestroyUnitList.size(), 1u);
}

TEST_F(BattleUnitsTest, ASnapshotCopiesTheUnitAsItWasWhenTaken) {
    CreateUnits(101003, {10101, 0, 0, 0});
    UnitBase* unit = Characters().GetUnitCuid(10101, true);
    ASSERT_NE(unit, nullptr);
    unit->_MaxBp = 100;
    unit->_CurrentBp = 40;
    // The nearest float to 101.005 lies slightly below it, at about 101.004997, so the final stat
    // rounds down to 101.00. The spd field keeps the unrounded value.
    unit->statValues[kSTAT::SPD] = 101.005f;
    UnitBaseData snapshot;
    snapshot.SetUnitBaseData(*unit);
    // The unit changes after the copy, so a snapshot that still read from it would show 500 and 0.
    unit->statValues[kSTAT::SPD] = 500;
    unit->_CurrentBp = 0;
    EXPECT_EQ(snapshot._CurrentBp, 40);
    EXPECT_EQ(snapshot._MaxBp, 100);
    EXPECT_FLOAT_EQ(snapshot.spd, 101.005f);
    EXPECT_NEAR(snapshot.GetFinalStat(kSTAT::SPD), 101.0, 1e-4);
    EXPECT_EQ(snapshot.GetFinalStat(kSTAT::None), 0);
    EXPECT_EQ(snapshot.m_Suid, unit->m_Suid);
    EXPECT_FALSE(snapshot.isActionTurnEnd);
    EXPECT_EQ(UnitBaseData::EnemyUnitName_HARD_CODING(3003), "");
    EXPECT_EQ(UnitBaseData::EnemyUnitName_HARD_CODING(3002), "Chimera");
}

// Every stat code reads from the snapshot (and a copy of it) what the unit's final stat read when
// it was taken, None and a code outside the list reading 0.
TEST_F(BattleUnitsTest, ASnapshotHoldsEveryFinalStatOfTheUnit) {
    CreateUnits(101003, {10101, 0, 0, 0});
    UnitBase* unit = Characters().GetUnitCuid(10101, true);
    ASSERT_NE(unit, nullptr);
    float step = 1.25f;
    // The stats get different values, 4.75, 8.25, 11.75 and so on, so a mixed-up code shows. They
    // need no more than two decimals, which keeps rounding out of the comparison.
    for (kSTAT stat : kAllStats)
        if (stat != kSTAT::None) unit->statValues[stat] = (step += 3.5f);
    // The expected values come from GetFinalStat and not from the numbers assigned, because some
    // codes read another code's value.
    std::vector<float> expected;
    for (kSTAT stat : kAllStats) expected.push_back(static_cast<float>(unit->GetFinalStat(stat)));
    UnitBaseData taken;
    taken.SetUnitBaseData(*unit);
    // Overwriting the stats with -1 would expose a snapshot that looks them up in the unit later.
    for (kSTAT stat : kAllStats)
        if (stat != kSTAT::None) unit->statValues[stat] = -1;
    const UnitBaseData copy = taken;
    for (size_t i = 0; i < kAllStats.size(); ++i) {
        const float want = kAllStats[i] == kSTAT::None ? 0.0f : expected[i];
        EXPECT_FLOAT_EQ(taken.GetFinalStat(kAllStats[i]), want) << "stat " << static_cast<int>(kAllStats[i]);
        EXPECT_FLOAT_EQ(copy.GetFinalStat(kAllStats[i]), want) << "stat " << static_cast<int>(kAllStats[i]);
    }
    // A code outside the list must read 0 and not fail the lookup.
    EXPECT_EQ(taken.GetFinalStat(static_cast<kSTAT>(99999)), 0);
    EXPECT_EQ(UnitBaseData().GetFinalStat(kSTAT::ATK), 0) << "an empty snapshot lacks every stat";
}

} // namespace
