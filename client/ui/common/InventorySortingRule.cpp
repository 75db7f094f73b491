/*
 * Implements the shared part of the list rules: applying the current option or selection to a
 * list, and turning text ids into titles. Sorting and filtering are left to SortingHelper and
 * FilteringHelper, and an empty list or an unset rule returns early. Titles are looked up once,
 * while a table is being built.
 */
#include "client/ui/common/InventorySortingRule.h"

#include <unordered_map>

#include "client/data/tables/ShopTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/text/TextManager.h"

namespace {

std::string BundleText(int textId) { return TextManager::Instance()->GetBundleText(textId); }

// Fallback titles for StatOption when the stat table has no row; a stat not listed here gets an
// empty title.
const char* StatName(kSTAT stat) {
    switch (stat) {
    case kSTAT::ATK: return "ATK";
    case kSTAT::DEF: return "DEF";
    case kSTAT::HP: return "HP";
    case kSTAT::SPD: return "SPD";
    case kSTAT::BP: return "BP";
    case kSTAT::CRI: return "CRI";
    case kSTAT::CRI_DMG: return "CRI_DMG";
    case kSTAT::EFT_HIT: return "EFT_HIT";
    case kSTAT::EFT_RES: return "EFT_RES";
    case kSTAT::HIT: return "HIT";
    case kSTAT::AVD: return "AVD";
    default: return "";
    }
}

} // namespace

void InventorySortingRule::UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam&) {
    if (!m_SortingDatas || tabItemDatas.empty()) return;
    SortingHelper::Sort(tabItemDatas, *m_SortingDatas);
}

// kSORTING_DATA is filled before the body runs, so the default can point at its first element. The
// vector is const and never reallocates, which keeps that pointer valid for the rule's life.
TableSortingRule::TableSortingRule(std::vector<SortingData> options) : kSORTING_DATA(std::move(options)) {
    SetDefaultSortingRule();
}

SortingData TableSortingRule::Option(int titleTextId, std::vector<SortingHelper::kSORTING_TYPE> types) {
    return SortingData{BundleText(titleTextId), std::move(types)};
}

SortingData TableSortingRule::StatOption(kSTAT stat, std::vector<SortingHelper::kSORTING_TYPE> types) {
    const StatData* row = TableManager::Instance()->GetStatData(stat);
    if (!row) {
        // Without its row the option still needs a title the player can tell apart.
        LogListRuleOnce("List rules: no stat row " + std::to_string(static_cast<int>(stat)) + "; its sort option is titled \"" +
                        StatName(stat) + "\"");
        return SortingData{StatName(stat), std::move(types)};
    }
    return SortingData{BundleText(row->Index_DESC), std::move(types)};
}

void InventoryFilteringRule::UpdateFiltering(UserList<UserElementData>& tabItemDatas) {
    if (!m_FilterDatas || tabItemDatas.empty()) return;
    FilteringHelper::Filter(tabItemDatas, *m_FilterDatas);
}

// Works in two passes, because a title can only be known as shared once the titles of the other
// rows are resolved. If groups 51301 and 51306 both resolve to "X", they are keyed "51301" and
// "51306", and neither keeps "X".
FilteringGroups InventoryFilteringRule::BuildGroups(std::span<const GroupRow> rows) {
    std::vector<std::string> titles;
    std::unordered_map<std::string, int> uses;
    for (const GroupRow& row : rows) {
        titles.push_back(BundleText(row.titleTextId));
        ++uses[titles.back()];
    }
    FilteringGroups groups;
    for (size_t i = 0; i < rows.size(); ++i) {
        const GroupRow& row = rows[i];
        std::string key = titles[i];
        if (uses[key] > 1) {
            LogListRuleOnce("List rules: filter groups share the title \"" + key + "\"; they are keyed by their text ids");
            key = std::to_string(row.titleTextId);
        }
        std::vector<FilteringData> choices;
        choices.reserve(row.choices.size());
        for (const GroupRow::Choice& choice : row.choices)
            choices.push_back(FilteringData{choice.digits ? std::to_string(*choice.digits) : BundleText(choice.titleTextId), choice.type});
        while (groups.contains(key)) key += "/" + std::to_string(row.titleTextId);
        // emplace would drop a group whose key is already taken, hence the loop before it. If an
        // earlier group is titled "51306" and this one is keyed by its text id 51306, it becomes
        // "51306/51306".
        groups.emplace(std::move(key), std::move(choices));
    }
    return groups;
}
