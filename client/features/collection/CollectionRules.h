#pragma once
#include <vector>

#include "client/data/tables/CharacterProfileTables.h"
#include "client/ui/common/InventorySortingRule.h"
#include "client/ui/common/SortingData.h"

// The archive lists every character in service, owned or not, so its rules
// order and narrow character rows rather than the player's records.
using CollectionRows = std::vector<const CharacterData*>;

// Whether the player owns the character of a row: an esper by its record, a
// guide group by any of its cards in the obtained-guide list. A guide group
// without a card is never owned.
bool IsCollectionCharacterOwned(const CharacterData& row);
// The team of a guide group: that of its first card in table order; None
// when the group has no card.
kTEAM_TYPE CollectionGuideTeam(int guideGroupId);

class CollectionSortingRule {
public:
    virtual ~CollectionSortingRule() = default;
    CollectionSortingRule(const CollectionSortingRule&) = delete;
    CollectionSortingRule& operator=(const CollectionSortingRule&) = delete;

    // No option or an empty list leaves the list as it is.
    virtual void UpdateSorting(CollectionRows& list) = 0;
    const std::vector<SortingData>& GetAllSortingData() const { return kSORTING_DATA; }
    void SetDefaultSortingRule() { m_SortingDatas = kSORTING_DATA.empty() ? nullptr : &kSORTING_DATA.front(); }

    const SortingData* GetCurrentSortingData() const { return m_SortingDatas; }
    void SetSortingData(const SortingData* sortingData) { m_SortingDatas = sortingData; }

protected:
    explicit CollectionSortingRule(std::vector<SortingData> options) : kSORTING_DATA(std::move(options)) { SetDefaultSortingRule(); }

    const std::vector<SortingData> kSORTING_DATA;
    const SortingData* m_SortingDatas = nullptr;
};

class CollectionFilteringRule {
public:
    virtual ~CollectionFilteringRule() = default;
    CollectionFilteringRule(const CollectionFilteringRule&) = delete;
    CollectionFilteringRule& operator=(const CollectionFilteringRule&) = delete;

    // No selection or an empty list leaves the list as it is.
    virtual void UpdateFiltering(CollectionRows& list) = 0;
    const FilteringGroups* GetAllFilteringData() const { return &kFILTERING_DATA; }

    // Null until the player first confirms the filter popup.
    const std::shared_ptr<const FilteringSelection>& GetCurrentFilteringData() const { return m_FilterDatas; }
    void SetFilteringData(std::shared_ptr<const FilteringSelection> selection) { m_FilterDatas = std::move(selection); }

protected:
    explicit CollectionFilteringRule(std::span<const InventoryFilteringRule::GroupRow> rows);

    const FilteringGroups kFILTERING_DATA;
    std::shared_ptr<const FilteringSelection> m_FilterDatas;
};

// Owned first, then grade or name, element and team.
class CollectionEsperSortingRule : public CollectionSortingRule {
public:
    CollectionEsperSortingRule();
    void UpdateSorting(CollectionRows& list) override;
};

// One option shown by its title; the order itself is fixed: owned first,
// then name, team (highest first) and index (highest first).
class CollectionGuideSortingRule : public CollectionSortingRule {
public:
    CollectionGuideSortingRule();
    void UpdateSorting(CollectionRows& list) override;
};

// Grade, element and team groups; a row must pass every selected choice.
class CollectionEsperFilteringRule : public CollectionFilteringRule {
public:
    CollectionEsperFilteringRule();
    void UpdateFiltering(CollectionRows& list) override;
};

// Teams only; a row stays when its group's team is any selected one.
class CollectionGuideFilteringRule : public CollectionFilteringRule {
public:
    CollectionGuideFilteringRule();
    void UpdateFiltering(CollectionRows& list) override;
    // Whether the row stays under the current selection.
    bool GroupFilterFunc(const CharacterData& row) const;
};
