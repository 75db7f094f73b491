/*
 * Loads small JSON tables of battle waves, spawners and battle purposes and checks what the table
 * store gives back for them. Each test passes its rows to the fixture, which installs them as a
 * pack and runs the battle loaders, and then reads through the shared Tables() object. The wave
 * test covers keys and order, the draw test covers random enemies per stage, and the last one
 * covers the temporary character records built from a spawner row. Only the tables named in a test
 * are supplied, so a new test has to bring every table its getters depend on.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/TableFixture.h"
#include "engine/core/Random.h"

namespace {

constexpr const char* kWAVE = "Scripts/Table/StageBattleWave";
constexpr const char* kSPAWNER_MON = "Scripts/Table/StageSpawnerMon";
constexpr const char* kSPAWNER_NPC = "Scripts/Table/StageSpawnerNPC";
constexpr const char* kPURPOSE = "Scripts/Table/StageBattlePurpose";

class BattleWaveTablesTest : public TablesTest {
protected:
    // The stage group's own load is not here; its battle part is.
    static void LoadBattleTables(const Files& files) {
        // The pack goes in first because the loaders read from it. The release comes before the
        // two loads so that rows of an earlier load do not mix with the new ones.
        InstallScriptsPack(files);
        Tables().ReleaseStageBattleDatas();
        Tables().LoadStageBattleDatas();
        Tables().LoadStageWaveDatas();
    }
};

TEST_F(BattleWaveTablesTest, WavesKeyByStageThenWaveAndKeepPositions) {
    // Stage 500 lists wave 2 first, then wave 1, then wave 1 again, with stage 600 in between. A
    // container sorted by wave number would fail the order check below, which expects first-seen
    // order.
    LoadBattleTables({{kWAVE, R"([
        {"Index": 1, "StageID": 500, "WaveCount": 2, "SpawnerID": [{"Position": 303}]},
        {"Index": 2, "StageID": 500, "WaveCount": 1, "SpwawnerLV": 4,
         "SpawnerID": [{"Position": 0}, {"Position": 301}, {"Position": 0}, {"Position": 302}]},
        {"Index": 3, "StageID": 600, "WaveCount": 1},
        {"Index": 4, "StageID": 500, "WaveCount": 1, "SpwawnerLV": 9}])"},
                      {kPURPOSE, R"([{"Index": 1, "Type": 2, "Value": 10}])"}});
    const auto& waves = Tables().GetBattleWaveDatas(500);
    ASSERT_EQ(waves.size(), 2u);
    std::vector<int> order;
    for (const auto& [count, row] : waves) order.push_back(count);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));

    // A wave number given twice keeps its first row.
    const BattleWaveData& first = waves.at(1);
    // Rows 2 and 4 both describe wave 1 of stage 500, with levels 4 and 9, so 4 shows that the
    // later row did not overwrite the earlier.
    EXPECT_EQ(first.SpwawnerLV, 4);
    std::vector<int> occupied;
    // A zero Position marks an empty place and must stay in the list. From 0, 301, 0, 302 the
    // occupied places are 1 and 3; dropping the zeros would give 0 and 1.
    for (size_t i = 0; i < first.SpawnerID.size(); ++i)
        if (first.SpawnerID[i].Position != 0) occupied.push_back(static_cast<int>(i));
    EXPECT_EQ(occupied, (std::vector<int>{1, 3}));

    ASSERT_NE(Tables().GetBattlePurposeData(1), nullptr);
    EXPECT_EQ(Tables().GetBattlePurposeData(1)->Type, BattlePurposeData::kTYPE::TurnLimit);

    // A stage of stories only has no waves and no enemy to draw.
    EXPECT_TRUE(Tables().GetBattleWaveDatas(700).empty());
    EXPECT_EQ(Tables().GetStageRandomEnemy(700), std::nullopt);
}

TEST_F(BattleWaveTablesTest, RandomEnemyIsDrawnOverDistinctSpawners) {
    // Spawners 302 and 304 share actor 19002, which serves the lookup by actor at the end. Stage
    // 501 has a wave row whose places are all empty.
    LoadBattleTables({{kWAVE, R"([
        {"Index": 1, "StageID": 500, "WaveCount": 1, "SpawnerID": [{"Position": 301}, {"Position": 0}, {"Position": 302}]},
        {"Index": 2, "StageID": 500, "WaveCount": 2, "SpawnerID": [{"Position": 302}, {"Position": 303}, {"Position": 302}]},
        {"Index": 3, "StageID": 501, "WaveCount": 1, "SpawnerID": [{"Position": 0}, {"Position": 0}]}])"},
                      {kSPAWNER_MON, R"([{"Index": 301, "ActorID": 19001}, {"Index": 302, "ActorID": 19002},
                                         {"Index": 303, "ActorID": 19003}, {"Index": 304, "ActorID": 19002}])"}});
    // A fixed seed repeats the same draws on each run, so the bounds below cannot fail by chance
    // now and then.
    engine::Random::Seed(13);
    std::map<int, int> draws;
    constexpr int kDRAWS = 3000;
    for (int i = 0; i < kDRAWS; ++i) {
        const std::optional<int> actor = Tables().GetStageRandomEnemy(500);
        ASSERT_TRUE(actor.has_value());
        ++draws[*actor];
    }
    ASSERT_EQ(draws.size(), 3u);
    // Each spawner a third of the time: 302 stands three times but counts once.
    for (int actor : {19001, 19002, 19003}) {
        // 3000 draws over three spawners average 1000 each, and the bounds accept 851 to 1149.
        // Weighting by appearance would give 302 three of five places, about 1800 draws, far
        // outside.
        EXPECT_GT(draws[actor], kDRAWS / 3 - 150) << actor;
        EXPECT_LT(draws[actor], kDRAWS / 3 + 150) << actor;
    }

    EXPECT_EQ(Tables().GetStageRandomEnemy(501), std::nullopt);
    ASSERT_NE(Tables().GetSpawnerMonDataByActorID(19002), nullptr);
    // Row 304 names the same actor, but the earlier row 302 is the one returned.
    EXPECT_EQ(Tables().GetSpawnerMonDataByActorID(19002)->Index, 302);
}

TEST_F(BattleWaveTablesTest, LentCharactersMakeNewRecordsOnEachRead) {
    LoadBattleTables({{kSPAWNER_NPC, R"([{"Index": 501, "ActorID": 10104, "NpcChaLevel": 20, "NpcChaAscend": 1,
                                          "NpcChaMaxup": 2, "NpcGuideID": 20103, "NpcGuideLevel": 10,
                                          "NpcGuideAscend": 3, "NpcGuide_Maxup": 4, "NpcChaSkill": 5}])"}});
    const SpawnerNPCData* npc = Tables().GetSpawnerNPCData(501);
    ASSERT_NE(npc, nullptr);
    const auto esper = npc->TempUserEsperData();
    const auto again = npc->TempUserEsperData();
    ASSERT_NE(esper, nullptr);
    // Both records are still held here, so unequal pointers really mean two objects and not a
    // reused address.
    EXPECT_NE(esper, again);
    EXPECT_EQ(esper->tid, 10104);
    EXPECT_EQ(esper->level, 20);
    EXPECT_EQ(esper->promotion, 1);
    EXPECT_EQ(esper->limitBreak, 2);
    // The single NpcChaSkill value 5 is spread over all four skill levels.
    EXPECT_EQ(esper->skillLevel, (std::vector<int>{5, 5, 5, 5}));
    EXPECT_TRUE(esper->esperId.empty());
    esper->level = 99;
    // Writing 99 into a handed-out record must not reach the table row, so a fresh read still
    // gives 20.
    EXPECT_EQ(npc->TempUserEsperData()->level, 20);

    const auto guide = npc->TempUserGuideData();
    EXPECT_NE(guide, npc->TempUserGuideData());
    EXPECT_EQ(guide->tid, 20103);
    EXPECT_EQ(guide->level, 10);
    EXPECT_EQ(guide->promotion, 3);
    EXPECT_EQ(guide->limitBreak, 4);
    EXPECT_TRUE(guide->guideId.empty());
}

} // namespace
