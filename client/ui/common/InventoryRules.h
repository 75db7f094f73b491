#pragma once
#include "client/ui/common/InventorySortingRule.h"

// The sort and filter rules of the inventory and decomposition tabs.

class InventorySortingGuideRule : public TableSortingRule {
public:
    InventorySortingGuideRule();
};

class DecompositionSortingGuideRule : public TableSortingRule {
public:
    DecompositionSortingGuideRule();
};

class InventorySortingMaterialRule : public TableSortingRule {
public:
    InventorySortingMaterialRule();
};

class InventorySortingConsumableRule : public TableSortingRule {
public:
    InventorySortingConsumableRule();
};

// Chipsets follow SortChipset with the tab's option selection; the option
// only names the order on the sort button.
class ChipsetSortingRule : public TableSortingRule {
public:
    void UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam& param = {}) override;

protected:
    using TableSortingRule::TableSortingRule;
};

class InventorySortingChipsetRule : public ChipsetSortingRule {
public:
    InventorySortingChipsetRule();
};

class DecompositionSortingChipsetRule : public ChipsetSortingRule {
public:
    DecompositionSortingChipsetRule();
};

// Grade, limit break and team (the guide tabs and the guide information screen).
class InventoryFilteringGuideRule : public TableFilteringRule {
public:
    InventoryFilteringGuideRule();
};

// The chipset sub options.
class InventoryFilteringChipsetRule : public TableFilteringRule {
public:
    InventoryFilteringChipsetRule();
};
