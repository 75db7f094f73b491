/*
 * Builds a reverse index from item id to the stages whose reward groups contain it, then uses it
 * to find a cleared stage that yields a given item. Loading must come first, since lookups read
 * only the cache and an unfilled one gives 0.
 */
#include "client/lobby/shortcuts/ShortcutStageItems.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/ItemTables.h"

void ShortcutStageItems::LoadStageItemDatas() {
    for (const StageSeqData* stage : TableManager::Instance()->GetStageSeqDatas()) {
        if (!stage) continue;
        AddItemsFromGroupToCache(stage->RewardGroup.FirstClear, *stage);
        AddItemsFromGroupToCache(stage->RewardGroup.PurposeAllclear, *stage);
        AddItemsFromGroupToCache(stage->RewardGroup.NormalClear, *stage);
    }
}

void ShortcutStageItems::AddItemsFromGroupToCache(int groupIndex, const StageSeqData& stage) {
    for (const RewardData* row : TableManager::Instance()->GetRewardDatas(groupIndex)) {
        if (!row) continue;
        std::vector<int>& stages = m_StageItemDatas[row->Item.ItemID];
        // One item can sit in several reward groups of a stage; the search keeps each stage listed
        // once, in table order.
        if (std::find(stages.begin(), stages.end(), stage.Index) == stages.end()) stages.push_back(stage.Index);
    }
}

const std::vector<int>* ShortcutStageItems::StagesOf(int itemId) const {
    auto it = m_StageItemDatas.find(itemId);
    return it == m_StageItemDatas.end() ? nullptr : &it->second;
}

// Returns 0 when no stage qualifies. With stages 10, 20, 30 cached and a limit of 20, 30 is
// skipped and 20 wins if kind and rewards match.
int ShortcutStageItems::GetClosestClearStageByItemIndex(bool isNormal, int itemId) const {
    const std::vector<int>* stages = StagesOf(itemId);
    if (!stages || stages->empty()) return 0;
    const DataManager& player = *DataManager::Instance();
    const StageChapterGroupData* last = isNormal ? player.GetLastClearNormalStageGroup() : player.GetLastClearHardStageGroup();
    if (!last) return 0;
    const int limit = isNormal ? last->StageNormal : last->StageHard;
    const TableManager& tables = *TableManager::Instance();
    int closest = 0;
    for (int index : *stages) {
        const StageSeqData* stage = tables.GetStageSeqData(index);
        if (!stage || stage->Index > limit) continue;
        const bool hard = stage->BattleType == StageSeqData::kTYPE::MainHard;
        // Everything except MainHard counts as normal.
        if (hard == isNormal) continue;
        // The cache also holds first-clear and all-clear rewards, so NormalClear is checked again
        // here.
        const ItemQuantities normalClear = stage->RewardGroup.GetRewardItems(StageRewardData::kGROUP::NormalClear);
        if (normalClear.find(itemId) != normalClear.end()) closest = stage->Index;
    }
    // Later matches overwrite earlier ones, so cached order decides.
    return closest;
}
