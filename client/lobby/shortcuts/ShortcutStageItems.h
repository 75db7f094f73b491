#pragma once
#include <map>
#include <vector>

#include "client/foundation/core/Singleton.h"

class StageSeqData;

// Which stages give an item, in stage-table order, so that a shortcut to an
// item's source can pick the furthest cleared stage that drops it.
class ShortcutStageItems : public SingletonObject<ShortcutStageItems> {
public:
    // Adds every stage's three reward groups (first clear, all goals, normal
    // clear) to the map; a second load adds only what is missing.
    void LoadStageItemDatas();
    void AddItemsFromGroupToCache(int groupIndex, const StageSeqData& stage);
    // The index of the last stage, in cache order, not beyond the player's last
    // cleared group of that kind, that gives the item as a normal-clear reward; 0 for none.
    int GetClosestClearStageByItemIndex(bool isNormal, int itemId) const;
    // Stage indexes by item (kept as indexes: the rows are replaced when the tables reload).
    const std::vector<int>* StagesOf(int itemId) const;

private:
    std::map<int, std::vector<int>> m_StageItemDatas;
};
