#pragma once
#include "client/ui/common/InventorySortingRule.h"

// The sort rules of the guide information screen's tabs.

// Equip tab: the guide on the esper being equipped first, then its pair
// guides, then the rest, each band by the option.
class GuideInformationSortingEquipRule : public TableSortingRule {
public:
    GuideInformationSortingEquipRule();
    // Reads `param.esperIndex`.
    void UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam& param = {}) override;
};

// Levelup tab: experience items before every guide, then the option's keys.
class GuideInformationSortingLevelUpRule : public TableSortingRule {
public:
    GuideInformationSortingLevelUpRule();
};

// LimitBreak tab: the copies of one guide, lowest level, then limit break,
// then experience first; the option only names the order.
class GuideInformationSortingLimitBreakRule : public TableSortingRule {
public:
    GuideInformationSortingLimitBreakRule();
    void UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam& param = {}) override;
};

// A stand-alone rule nothing creates: it sorts by an option set from outside.
class GuideInformationSortingRule {
public:
    GuideInformationSortingRule() { GetDefaultSortingRule(); }
    virtual ~GuideInformationSortingRule() = default;

    virtual void UpdateSorting(UserList<UserElementData>& tabItemDatas);
    // Chooses nothing: the rule has no options of its own.
    virtual void GetDefaultSortingRule() {}
    void SetSortingData(const SortingData* sortingData) { m_SortingDatas = sortingData; }

protected:
    const SortingData* m_SortingDatas = nullptr;
};
