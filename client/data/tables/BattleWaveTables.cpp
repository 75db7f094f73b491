/*
 * Loads, releases and queries the battle rows of stages: waves, spawners and purposes. A stage id
 * leads to its waves, a wave's positions to spawner ids, and a spawner row to the actor.
 * TableManager fills and clears the shared stores, and BattleWaveQueries reads them without
 * copying rows. Loading must therefore come before the queries, and row pointers or wave
 * references must not be kept across a release or reload.
 */
#include "client/data/tables/BattleWaveTables.h"

#include <algorithm>

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"
#include "engine/core/Random.h"

// Copies the lent character's values into a fresh record, so changing it does not touch the table
// row. The one skill level fills all four skill slots.
std::shared_ptr<UserEsperData> SpawnerNPCData::TempUserEsperData() const {
    auto esper = std::make_shared<UserEsperData>();
    esper->tid = ActorID;
    esper->level = NpcChaLevel;
    esper->limitBreak = NpcChaMaxup;
    esper->promotion = NpcChaAscend;
    esper->skillLevel = {NpcChaSkill, NpcChaSkill, NpcChaSkill, NpcChaSkill};
    return esper;
}

std::shared_ptr<UserGuideData> SpawnerNPCData::TempUserGuideData() const {
    auto guide = std::make_shared<UserGuideData>();
    guide->tid = NpcGuideID;
    guide->level = NpcGuideLevel;
    guide->limitBreak = NpcGuide_Maxup;
    guide->promotion = NpcGuideAscend;
    return guide;
}

// Destroys the rows of all four stores, which ends the life of each pointer and reference handed
// out from them.
void TableManager::ReleaseStageBattleDatas() {
    m_Stores->m_BattleWaveDatas.clear();
    m_Stores->m_SpawnerMonDatas.clear();
    m_Stores->m_SpawnerNPCDatas.clear();
    m_Stores->m_BattlePurposeDatas.clear();
}

void TableManager::LoadStageBattleDatas() {
    LoadDataToDict(m_PathOfStageBattlePurpose, m_Stores->m_BattlePurposeDatas, [](const BattlePurposeData& row) { return row.Index; });
    LoadDataToDict(m_PathOfStageSpawnerMon, m_Stores->m_SpawnerMonDatas, [](const SpawnerMonData& row) { return row.Index; });
    LoadDataToDict(m_PathOfStageSpawnerNPC, m_Stores->m_SpawnerNPCDatas, [](const SpawnerNPCData& row) { return row.Index; });
}

void TableManager::LoadStageWaveDatas() {
    // Emptied first, since the first row of a wave number wins and rows from an earlier load would
    // otherwise stay in place of new ones.
    m_Stores->m_BattleWaveDatas.clear();
    // A wave number given twice for one stage keeps its first row.
    LoadDataToNestedDict(
        m_PathOfStageBattleWave, m_Stores->m_BattleWaveDatas, [](const BattleWaveData& row) { return row.StageID; },
        [](const BattleWaveData& row) { return row.WaveCount; });
}

const TableManager::Dict<BattleWaveData>& BattleWaveQueries::GetBattleWaveDatas(int stageId) const {
    // A shared empty dictionary lets the method return a reference even for an unknown stage, so
    // callers can loop without a check.
    static const Dict<BattleWaveData> kNONE;
    const Dict<BattleWaveData>* waves = Find(Stores()->m_BattleWaveDatas, stageId);
    return waves ? *waves : kNONE;
}

// Scans the whole store, as it is keyed by spawner index and not by actor; null when no row
// matches.
const SpawnerMonData* BattleWaveQueries::GetSpawnerMonDataByActorID(int actorId) const {
    for (const auto& [index, row] : Stores()->m_SpawnerMonDatas)
        if (row.ActorID == actorId) return &row;
    return nullptr;
}

// Waves with positions 101, 0, 102 and 101, 103 give 101, 102, 103: repeats do not raise a
// monster's chance in the draw.
std::vector<int> BattleWaveQueries::GetStageEnemyCandidates(int stageIndex) const {
    std::vector<int> ids;
    for (const auto& [wave, row] : GetBattleWaveDatas(stageIndex))
        for (const BattleWaveData::PositionBySpawnerID& position : row.SpawnerID)
            if (position.Position != 0 && std::find(ids.begin(), ids.end(), position.Position) == ids.end())
                ids.push_back(position.Position);
    return ids;
}

std::optional<int> BattleWaveQueries::GetStageRandomEnemy(int stageIndex) const {
    const std::vector<int> ids = GetStageEnemyCandidates(stageIndex);
    if (ids.empty()) return std::nullopt;
    // The index is in range only because Range leaves out its upper bound; the empty check above
    // guarantees at least one id. Two spawner ids with the same actor count as two chances for
    // that actor.
    const int id = ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    const SpawnerMonData* monster = GetSpawnerMonData(id);
    return monster ? std::optional<int>(monster->ActorID) : std::nullopt;
}

const SpawnerMonData* BattleWaveQueries::GetSpawnerMonData(int index) const {
    return Find(Stores()->m_SpawnerMonDatas, index);
}
const SpawnerNPCData* BattleWaveQueries::GetSpawnerNPCData(int index) const {
    return Find(Stores()->m_SpawnerNPCDatas, index);
}
const BattlePurposeData* BattleWaveQueries::GetBattlePurposeData(int index) const {
    return Find(Stores()->m_BattlePurposeDatas, index);
}
