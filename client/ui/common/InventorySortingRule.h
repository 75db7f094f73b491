#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/data/player/UserData.h"
#include "client/ui/common/SortingData.h"

// What a screen hands its sort rule besides the list; each rule reads the
// members it needs.
struct SortingParam {
    // The chipset filter rule's current selection (the chipset rules); null for none.
    std::shared_ptr<const FilteringSelection> selectedOption;
    // The table index of the esper being equipped (the equip pages).
    std::optional<int> esperIndex;
};

// A list's sort rule: its options, fixed for its life, and the current one.
// The option objects keep their addresses, so callers match the current
// option by identity (titles may repeat when texts are missing).
class InventorySortingRule {
public:
    virtual ~InventorySortingRule() = default;
    InventorySortingRule(const InventorySortingRule&) = delete;
    InventorySortingRule& operator=(const InventorySortingRule&) = delete;

    // Orders the list by the current option; an empty list or no option leaves it.
    virtual void UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam& param = {});
    // In display order, the first the default.
    virtual const std::vector<SortingData>& GetAllSortingData() const = 0;
    virtual void SetDefaultSortingRule() = 0;

    const SortingData* GetCurrentSortingData() const { return m_SortingDatas; }
    // Stored as given; an option of another rule is kept all the same.
    void SetSortingData(const SortingData* sortingData) { m_SortingDatas = sortingData; }

protected:
    InventorySortingRule() = default;

    const SortingData* m_SortingDatas = nullptr;
};

// A sort rule whose options are a table built once; it starts on the first.
class TableSortingRule : public InventorySortingRule {
public:
    const std::vector<SortingData>& GetAllSortingData() const override { return kSORTING_DATA; }
    void SetDefaultSortingRule() override { m_SortingDatas = kSORTING_DATA.empty() ? nullptr : &kSORTING_DATA.front(); }

    // One option titled by a bundle text, resolved now.
    static SortingData Option(int titleTextId, std::vector<SortingHelper::kSORTING_TYPE> types);
    // One option titled by the stat table's name of `stat`.
    static SortingData StatOption(kSTAT stat, std::vector<SortingHelper::kSORTING_TYPE> types);

protected:
    explicit TableSortingRule(std::vector<SortingData> options);

private:
    const std::vector<SortingData> kSORTING_DATA;
};

// Filter groups keyed by their display titles, in display order.
using FilteringGroups = tsl::ordered_map<std::string, std::vector<FilteringData>>;

// A list's filter rule: its groups and the current selection. The plain rule
// has no groups.
class InventoryFilteringRule {
public:
    InventoryFilteringRule() = default;
    virtual ~InventoryFilteringRule() = default;
    InventoryFilteringRule(const InventoryFilteringRule&) = delete;
    InventoryFilteringRule& operator=(const InventoryFilteringRule&) = delete;

    // Narrows the list in place by the selection; none or an empty one leaves it.
    virtual void UpdateFiltering(UserList<UserElementData>& tabItemDatas);
    // Null when the rule has no groups.
    virtual const FilteringGroups* GetAllFilteringData() const { return nullptr; }

    const std::shared_ptr<const FilteringSelection>& GetCurrentFilteringData() const { return m_FilterDatas; }
    // The list the popup built is kept as it is; null clears the selection.
    void SetFilteringData(std::shared_ptr<const FilteringSelection> selection) { m_FilterDatas = std::move(selection); }

    // One group of the table a concrete rule builds.
    struct GroupRow {
        int titleTextId = 0;
        // A bundle text id per choice, or 0 with `digits` for a title of the number itself.
        struct Choice {
            int titleTextId = 0;
            FilteringHelper::kFILTER_TYPE type{};
            std::optional<int> digits;
        };
        std::vector<Choice> choices;
    };
    // Resolves the titles; groups whose titles come out alike are keyed by their text ids instead.
    static FilteringGroups BuildGroups(std::span<const GroupRow> rows);

protected:
    std::shared_ptr<const FilteringSelection> m_FilterDatas;
};

// A filter rule whose groups are a table built once.
class TableFilteringRule : public InventoryFilteringRule {
public:
    const FilteringGroups* GetAllFilteringData() const override { return &kFILTERING_DATA; }

protected:
    explicit TableFilteringRule(std::span<const GroupRow> rows) : kFILTERING_DATA(BuildGroups(rows)) {}

private:
    const FilteringGroups kFILTERING_DATA;
};
