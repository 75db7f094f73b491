/*
 * Builds the tables of sort options and filter groups that the concrete rules pass to their
 * TableSortingRule or TableFilteringRule base. The bases resolve the title texts while the rule is
 * constructed and keep the result const, so a text that changes later does not reach an existing
 * rule. The first option in a table is the one a sort rule starts on. Several loops pair a running
 * index with text ids and enum values, so those tables depend on the order of the enums they count
 * through.
 */
#include "client/ui/common/InventoryRules.h"

#include <array>

using T = SortingHelper::kSORTING_TYPE;
using F = FilteringHelper::kFILTER_TYPE;

namespace {

// The position in this array is also the key to the titles: entry i takes text 50010 + 10 * i in
// the inventory and entry i of StatKeysOrder() in decomposition. GuideStatCRI at index 5, for
// example, gets text 50060. Moving an entry without moving its title would label one stat and sort
// by another.
constexpr std::array<T, 11> kGUIDE_STAT_KEYS{T::GuideStatATK, T::GuideStatDEF, T::GuideStatHP, T::GuideStatSPD,
                                             T::GuideStatBP, T::GuideStatCRI, T::GuideStatCRI_DMG, T::GuideStatEFT_HIT,
                                             T::GuideStatEFT_RES, T::GuideStatHIT, T::GuideStatAVD};

std::vector<SortingData> InventoryGuideOptions() {
    std::vector<SortingData> options{
        TableSortingRule::Option(51201, {T::GuideGrade, T::GuideEquipped, T::GuideLevel, T::GuideTeam, T::Index}),
        TableSortingRule::Option(51203, {T::GuideLevel, T::GuideGrade, T::GuideEquipped, T::GuideTeam, T::Index}),
        TableSortingRule::Option(51204, {T::GuideGrade, T::GuideName, T::GuideTeam, T::GuideEquipped, T::Index}),
    };
    // Texts 50010, 50020, ... 50110 title the stats ATK to AVD.
    for (size_t i = 0; i < kGUIDE_STAT_KEYS.size(); ++i)
        options.push_back(TableSortingRule::Option(50010 + 10 * static_cast<int>(i),
                                                   {kGUIDE_STAT_KEYS[i], T::GuideGrade, T::GuideTeam, T::GuideEquipped,
                                                    T::GuidePromotion, T::Index}));
    return options;
}

// Each list starts with GuideLock, ahead of the key the option is named for.
std::vector<SortingData> DecompositionGuideOptions() {
    std::vector<SortingData> options{
        TableSortingRule::Option(51202, {T::GuideLock, T::GuideGrade, T::GuideTeam, T::Index}),
        TableSortingRule::Option(51203, {T::GuideLock, T::GuideLevel, T::GuideGrade, T::GuideTeam, T::Index}),
        TableSortingRule::Option(51204, {T::GuideLock, T::GuideGrade, T::GuideName, T::GuideTeam, T::Index}),
    };
    // Indexed in step with kGUIDE_STAT_KEYS and without a bounds check, so StatKeysOrder() must
    // hold at least 11 stats in the same order.
    const auto& stats = SortingHelper::StatKeysOrder();
    for (size_t i = 0; i < kGUIDE_STAT_KEYS.size(); ++i)
        options.push_back(TableSortingRule::StatOption(stats[i], {T::GuideLock, kGUIDE_STAT_KEYS[i], T::GuideGrade, T::GuideTeam, T::Index}));
    return options;
}

} // namespace

InventorySortingGuideRule::InventorySortingGuideRule() : TableSortingRule(InventoryGuideOptions()) {}

DecompositionSortingGuideRule::DecompositionSortingGuideRule() : TableSortingRule(DecompositionGuideOptions()) {}

InventorySortingMaterialRule::InventorySortingMaterialRule()
    : TableSortingRule({Option(51201, {T::MaterialExp, T::MaterialPromotion, T::MaterialSkill, T::MaterialElemental, T::ItemGrade}),
                        Option(51202, {T::ItemGrade, T::MaterialExp, T::MaterialPromotion, T::MaterialSkill, T::MaterialElemental})}) {}

InventorySortingConsumableRule::InventorySortingConsumableRule()
    : TableSortingRule({Option(51202, {T::ItemGrade, T::ItemGrade})}) {}

// The current option only decides whether sorting happens at all; its list of types is not read
// here. Without an option the list keeps its order.
void ChipsetSortingRule::UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam& param) {
    if (!GetCurrentSortingData() || tabItemDatas.empty()) return;
    // Stays empty when the tab has no selection. Otherwise it only views the selection, which
    // param keeps alive during the call.
    std::span<const FilteringData* const> selection;
    if (param.selectedOption) selection = *param.selectedOption;
    SortingHelper::SortChipset(tabItemDatas, selection);
}

InventorySortingChipsetRule::InventorySortingChipsetRule()
    : ChipsetSortingRule({Option(51203, {T::ChipsetLevel, T::ChipsetMainStat, T::ChipsetOptionStat, T::ChipsetObtainDate})}) {}

DecompositionSortingChipsetRule::DecompositionSortingChipsetRule()
    : ChipsetSortingRule({Option(51203, {T::ChipsetLock, T::ChipsetLevel, T::ChipsetObtainDate})}) {}

namespace {

using GroupRow = InventoryFilteringRule::GroupRow;

std::vector<GroupRow> GuideGroups() {
    GroupRow grades{51301, {{51302, F::GRADE_SSR}, {51303, F::GRADE_SR}, {51304, F::GRADE_R}}};
    // Titled by the count itself, 6 down to 0.
    GroupRow limitBreaks{320008, {}};
    // Counts down from LIMIT_BREAK_0, so the enumerators for higher counts must sit directly below
    // it: count 6 gives LIMIT_BREAK_0 - 6. The last choice passes digits 0, which is still a set
    // optional and so is titled "0".
    for (int count = 6; count >= 0; --count)
        limitBreaks.choices.push_back({0, static_cast<F>(static_cast<int>(F::LIMIT_BREAK_0) - count), count});
    GroupRow teams{51306, {}};
    // Texts 161 to 166 go with six consecutive enumerators starting at TEAM_COMMANDO.
    for (int i = 0; i < 6; ++i) teams.choices.push_back({161 + i, static_cast<F>(static_cast<int>(F::TEAM_COMMANDO) + i)});
    return {grades, limitBreaks, teams};
}

std::vector<GroupRow> ChipsetGroups() {
    GroupRow options{315049, {}};
    // Texts 51307 to 51320 go with 14 consecutive enumerators starting at OPTION_ATK_ADD.
    for (int i = 0; i < 14; ++i) options.choices.push_back({51307 + i, static_cast<F>(static_cast<int>(F::OPTION_ATK_ADD) + i)});
    return {options};
}

} // namespace

// The base takes a span over this temporary vector, which lives until the base constructor has
// returned; BuildGroups copies what it keeps.
InventoryFilteringGuideRule::InventoryFilteringGuideRule() : TableFilteringRule(GuideGroups()) {}

InventoryFilteringChipsetRule::InventoryFilteringChipsetRule() : TableFilteringRule(ChipsetGroups()) {}
