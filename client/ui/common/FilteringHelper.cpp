/*
 * Narrows a list of owned entries to those that pass the chosen filters. Filter turns each choice
 * into a test through GetFilterFunc, which looks it up in a table indexed by the kFILTER_TYPE
 * number; the tests call the public filter methods with a value fixed when the table is built.
 * Those methods compare the entry's table rows, except for limit breaks, which the entry itself
 * holds. A missing row is reported and doesn't match. The ranges in BuildFilterTable depend on the
 * enum's numbering, so the two must change together.
 */
#include "client/ui/common/FilteringHelper.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/ui/common/SortingData.h"

using kFILTER_TYPE = FilteringHelper::kFILTER_TYPE;
using FilterFunc = FilteringHelper::FilterFunc;

namespace {

TableManager& Tables() { return *TableManager::Instance(); }

std::array<FilterFunc, FilteringHelper::kFILTER_TYPE_COUNT> BuildFilterTable() {
    // Numbers not set below keep an empty function, which GetFilterFunc turns into null.
    std::array<FilterFunc, FilteringHelper::kFILTER_TYPE_COUNT> table;
    auto set = [&table](kFILTER_TYPE type, FilterFunc func) { table[static_cast<size_t>(type)] = std::move(func); };
    const std::pair<kFILTER_TYPE, kGRADE> grades[] = {
        {kFILTER_TYPE::GRADE_SSR, kGRADE::SSR}, {kFILTER_TYPE::GRADE_SR, kGRADE::SR}, {kFILTER_TYPE::GRADE_R, kGRADE::R}};
    for (auto [type, grade] : grades)
        set(type, [grade = grade](const UserElementData& e) { return FilteringHelper::GradeFilterFunc(e, grade); });
    // LIMIT_BREAK_6 (5) to LIMIT_BREAK_0 (11): the count is 11 minus the number.
    for (int number = 5; number <= 11; ++number)
        set(static_cast<kFILTER_TYPE>(number),
            [count = 11 - number](const UserElementData& e) { return FilteringHelper::LimitBreakFilterFunc(e, count); });
    // Kinds 12 to 17 are teams 1 to 6: kind 14 tests for team 3. The value is computed at capture,
    // since number moves on.
    for (int number = 12; number <= 17; ++number)
        set(static_cast<kFILTER_TYPE>(number), [team = static_cast<kTEAM_TYPE>(number - 11)](const UserElementData& e) {
            return FilteringHelper::GroupFilterFunc(e, team);
        });
    // Kinds 18 to 24 are elementals 1 to 7, so 20 gives 3.
    for (int number = 18; number <= 24; ++number)
        set(static_cast<kFILTER_TYPE>(number), [elemental = static_cast<kELEMENTAL>(number - 17)](const UserElementData& e) {
            return FilteringHelper::ElementalFilterFunc(e, elemental);
        });
    // Kinds 25 to 38 are pick-up option rows 1 to 14, so 30 looks up row 6.
    for (int number = 25; number <= 38; ++number)
        set(static_cast<kFILTER_TYPE>(number),
            [pickup = number - 24](const UserElementData& e) { return FilteringHelper::ChipsetOptionFilterFunc(e, pickup); });
    return table;
}

void ReportMissingRow(const char* table, int index) {
    LogListRuleOnce(std::string("List rules: no ") + table + " row " + std::to_string(index) + "; the entry fails the filter");
}

} // namespace

const FilterFunc* FilteringHelper::GetFilterFunc(kFILTER_TYPE type) {
    // Built on the first call and kept for the whole run, so the pointers returned stay valid.
    static const std::array<FilterFunc, kFILTER_TYPE_COUNT> kFILTER_FUNC = BuildFilterTable();
    // A negative kind becomes a huge unsigned number and fails the range check below.
    const auto position = static_cast<size_t>(type);
    if (position >= kFILTER_FUNC.size() || !kFILTER_FUNC[position]) return nullptr;
    return &kFILTER_FUNC[position];
}

// An entry must pass every test: GRADE_SSR with LIMIT_BREAK_0 leaves only SSR entries with limit
// break 0.
void FilteringHelper::Filter(UserList<UserElementData>& itemDatas, std::span<const FilteringData* const> filteringDatas) {
    if (itemDatas.empty() || filteringDatas.empty()) return;
    std::vector<const FilterFunc*> tests;
    tests.reserve(filteringDatas.size());
    for (const FilteringData* choice : filteringDatas) {
        if (!choice) continue;
        if (const FilterFunc* test = GetFilterFunc(choice->type))
            tests.push_back(test);
        else
            LogListRuleOnce("List rules: filter kind " + std::to_string(static_cast<int>(choice->type)) +
                            " has no test; the choice is skipped");
    }
    // With no usable test the list stays as it is, null entries included.
    if (tests.empty()) return;
    // The null check comes first, because the tests dereference the entry; null entries are
    // removed.
    std::erase_if(itemDatas, [&tests](const std::shared_ptr<UserElementData>& entry) {
        return !entry || std::any_of(tests.begin(), tests.end(), [&entry](const FilterFunc* test) { return !(*test)(*entry); });
    });
}

bool FilteringHelper::GradeFilterFunc(const UserElementData& itemData, kGRADE grade) {
    // Entries that aren't entities fail at once. Guides and espers are looked up in their own
    // tables, and any other entity as an item.
    if (!dynamic_cast<const UserEntityData*>(&itemData)) return false;
    const int index = itemData.INDEX();
    if (dynamic_cast<const UserGuideData*>(&itemData)) {
        const GuideData* row = Tables().GetGuideData(index);
        if (!row) ReportMissingRow("guide", index);
        return row && row->Grade == grade;
    }
    if (dynamic_cast<const UserEsperData*>(&itemData)) {
        const ActorData* row = Tables().GetActorData(index);
        if (!row) ReportMissingRow("esper", index);
        return row && row->Grade == grade;
    }
    const Item* row = Tables().GetItem(index);
    if (!row) ReportMissingRow("item", index);
    return row && row->Grade == grade;
}

// The count is on the entry, so no table is read; kinds other than guide and esper never match.
bool FilteringHelper::LimitBreakFilterFunc(const UserElementData& itemData, int limitBreak) {
    if (const auto* guide = dynamic_cast<const UserGuideData*>(&itemData)) return guide->LIMIT_BREAK() == limitBreak;
    if (const auto* esper = dynamic_cast<const UserEsperData*>(&itemData)) return esper->LIMIT_BREAK() == limitBreak;
    return false;
}

bool FilteringHelper::GroupFilterFunc(const UserElementData& itemData, kTEAM_TYPE teamType) {
    const int index = itemData.INDEX();
    if (dynamic_cast<const UserGuideData*>(&itemData)) {
        const GuideData* row = Tables().GetGuideData(index);
        if (!row) ReportMissingRow("guide", index);
        return row && row->TeamType == teamType;
    }
    if (dynamic_cast<const UserEsperData*>(&itemData)) {
        const ActorData* row = Tables().GetActorData(index);
        if (!row) ReportMissingRow("esper", index);
        return row && row->TeamType == teamType;
    }
    // Entries that are neither guide nor esper match no team.
    return false;
}

bool FilteringHelper::ElementalFilterFunc(const UserElementData& itemData, kELEMENTAL elemental) {
    const ActorData* row = Tables().GetActorData(itemData.INDEX());
    if (!row) ReportMissingRow("esper", itemData.INDEX());
    return row && row->Elemental == elemental;
}

// The pick-up row gives a stat type and a value type; one of the chipset's three options having
// both is enough.
bool FilteringHelper::ChipsetOptionFilterFunc(const UserElementData& data, int pickupOption) {
    const auto* chipset = dynamic_cast<const UserChipsetData*>(&data);
    if (!chipset) return false;
    const ChipsetPickupOptionData* pickup = Tables().GetChipsetPickupOptionData(pickupOption);
    if (!pickup) {
        ReportMissingRow("chipset pick-up option", pickupOption);
        return false;
    }
    for (int n = 1; n <= 3; ++n) {
        const int optionTid = chipset->GetOptionTid(n);
        // An option id of 0 counts as an empty slot and is passed over without a report.
        if (optionTid == 0) continue;
        const ChipsetOptionGroupData* group = Tables().GetChipsetOptionGroupData(optionTid);
        if (!group) {
            ReportMissingRow("chipset option", optionTid);
            // One unknown option doesn't fail the chipset; the others may still match.
            continue;
        }
        if (group->SubStatType == pickup->SubStatType && group->SubValueType == pickup->SubValueType) return true;
    }
    return false;
}
