#pragma once
#include <optional>
#include <vector>

#include "client/data/tables/TableQuery.h"

struct BattlePurposeData;
struct BattleWaveData;
struct SpawnerMonData;
struct SpawnerNPCData;

// The queries of the battle tables: waves, spawners and purposes.
class BattleWaveQueries : public TableQuery<BattleWaveQueries> {
public:
    // Wave number to wave row, in load order; empty when the stage has no waves.
    const Dict<BattleWaveData>& GetBattleWaveDatas(int stageId) const;
    const SpawnerMonData* GetSpawnerMonData(int index) const;
    // The first row in table order with that actor.
    const SpawnerMonData* GetSpawnerMonDataByActorID(int actorId) const;
    const SpawnerNPCData* GetSpawnerNPCData(int index) const;
    const BattlePurposeData* GetBattlePurposeData(int index) const;
    // The actor of a monster of the stage, drawn uniformly over the distinct
    // non-zero spawner ids of its waves; nothing when the stage has none, or
    // when the drawn id has no spawner row.
    std::optional<int> GetStageRandomEnemy(int stageIndex) const;

private:
    // The distinct non-zero spawner ids of the stage's waves, in order of first sight.
    std::vector<int> GetStageEnemyCandidates(int stageIndex) const;
};
