/*
 * Works out what an exploration is expected to yield: one factor, the duration's multiplier times
 * the formation's bonus, scales each basic reward of the area.
 */
#include "client/data/tables/ExplorationUtil.h"

#include <cmath>

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/TableManager.h"

std::vector<std::pair<int, int>> ExplorationUtil::CalcExploreReward(int exploreIndex, int timeIndex,
                                                                    const std::vector<const ActorData*>& formation,
                                                                    float& conditionBuff) {
    const TableManager* tables = TableManager::Instance();
    std::vector<std::pair<int, int>> rewards;
    conditionBuff = 1.0f;
    const ExploreData* area = tables->GetExploreData(exploreIndex);
    if (!area) return rewards;
    const ConfigData* config = nullptr;
    const float timeBuff = static_cast<float>(tables->ExploreTimeBuff(timeIndex, config));
    int satisfyCount = 0;
    // An esper that meets both the team and the elemental condition still counts once.
    for (const ActorData* esper : formation)
        if (esper && (area->CheckTeamCondition(*esper) || area->CheckElementalCondition(*esper))) ++satisfyCount;
    const int extra = tables->ExploreConditioBuff(satisfyCount, config);
    conditionBuff = static_cast<float>(extra) / 10000.0f + 1.0f;
    const float totalBuff = conditionBuff * timeBuff;
    // Each row is rounded down on its own: an extra of 1500 and a time multiplier of 2 make 1.15 *
    // 2 = 2.3, so a quantity of 5 gives 11.5 and pays 11.
    for (const ExploreData::RewardData& row : area->BasicReward)
        rewards.emplace_back(row.ItemID, static_cast<int>(std::floor(totalBuff * static_cast<float>(row.Qty))));
    return rewards;
}
