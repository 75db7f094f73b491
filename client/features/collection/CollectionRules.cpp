/*
 * Orders and narrows the archive's character rows for the esper and guide lists. The esper rules
 * do not compare rows themselves: they wrap each row in a temporary esper record, hand the records
 * to the shared list helpers and turn the result back into rows. The guide rules work on the rows
 * directly, since a guide group is owned through its cards and takes its team from the guide
 * table. Each rule edits the caller's list in place.
 */
#include "client/features/collection/CollectionRules.h"

#include <algorithm>
#include <memory>

#include "client/data/player/DataManager.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/ui/common/FilteringHelper.h"
#include "client/ui/common/SortingHelper.h"

namespace {

using T = SortingHelper::kSORTING_TYPE;
using F = FilteringHelper::kFILTER_TYPE;
using GroupRow = InventoryFilteringRule::GroupRow;

// Element and team names are the bundle texts the text manager names them by.
constexpr int kTEXT_ELEMENTAL_FIRST = 150;
constexpr int kTEXT_TEAM_FIRST = 161;

SortingData Option(int titleTextId, std::vector<T> types) {
    return SortingData{TextManager::Instance()->GetBundleText(titleTextId), std::move(types)};
}

// Pairs name texts and filters by counting up from the first of each: i = 0 gives text 161 with
// TEAM_COMMANDO, i = 5 gives text 166 with the filter five values later. The six team filters must
// stay consecutive and in text order.
GroupRow TeamGroup() {
    GroupRow teams{51306, {}};
    for (int i = 0; i < 6; ++i)
        teams.choices.push_back({kTEXT_TEAM_FIRST + i, static_cast<F>(static_cast<int>(F::TEAM_COMMANDO) + i)});
    return teams;
}

std::vector<GroupRow> EsperGroups() {
    GroupRow grades{51301, {{51302, F::GRADE_SSR}, {51303, F::GRADE_SR}}};
    GroupRow elements{51305, {}};
    for (int i = 0; i < 7; ++i)
        elements.choices.push_back({kTEXT_ELEMENTAL_FIRST + i, static_cast<F>(static_cast<int>(F::ELEMENTAL_ENFORCE) + i)});
    return {grades, elements, TeamGroup()};
}

std::vector<GroupRow> GuideGroups() { return {TeamGroup()}; }

// Stand-ins holding only the table id, so that the list helpers' esper keys
// and filters read the rows.
UserList<UserElementData> AsEsperRecords(const CollectionRows& list) {
    UserList<UserElementData> records;
    records.reserve(list.size());
    for (const CharacterData* row : list) {
        auto record = std::make_shared<UserEsperData>();
        record->tid = row->Index;
        records.push_back(std::move(record));
    }
    return records;
}

CollectionRows ToRows(const UserList<UserElementData>& records) {
    CollectionRows rows;
    rows.reserve(records.size());
    // Looks each record's index up again in the character table. Order is kept, and a record
    // without a row is dropped, so the result may be shorter than the input.
    for (const auto& record : records)
        if (const CharacterData* row = TableManager::Instance()->GetCharacterData(record->INDEX())) rows.push_back(row);
    return rows;
}

} // namespace

kTEAM_TYPE CollectionGuideTeam(int guideGroupId) {
    for (const GuideData* guide : TableManager::Instance()->GetGuideDatas())
        if (guide->GuideGroupID == guideGroupId) return guide->TeamType;
    return kTEAM_TYPE::None;
}

bool IsCollectionCharacterOwned(const CharacterData& row) {
    DataManager* data = DataManager::Instance();
    if (row.Type == CharacterData::kTYPE::Actor) return data->GetEsperData(row.Index) != nullptr;
    // For a guide group row.Index is the group id, while the obtained list holds card indices:
    // with cards 401 and 402 in the group, holding 402 alone is enough.
    const std::vector<int> obtained = data->GetGuideIndexAll();
    for (const GuideData* guide : TableManager::Instance()->GetGuideDatasByGroupID(row.Index))
        if (std::find(obtained.begin(), obtained.end(), guide->Index) != obtained.end()) return true;
    return false;
}

CollectionFilteringRule::CollectionFilteringRule(std::span<const GroupRow> rows)
    : kFILTERING_DATA(InventoryFilteringRule::BuildGroups(rows)) {}

// The base constructor selects the first option, so the grade order applies until another is set.
CollectionEsperSortingRule::CollectionEsperSortingRule()
    : CollectionSortingRule({Option(51202, {T::EsperCurrentHave, T::EsperGrade, T::EsperElemental, T::EsperTeam}),
                             Option(51204, {T::EsperCurrentHave, T::EsperName, T::EsperElemental, T::EsperTeam})}) {}

void CollectionEsperSortingRule::UpdateSorting(CollectionRows& list) {
    if (!m_SortingDatas || list.empty()) return;
    UserList<UserElementData> records = AsEsperRecords(list);
    SortingHelper::Sort(records, std::span<const T>(m_SortingDatas->types));
    list = ToRows(records);
}

CollectionGuideSortingRule::CollectionGuideSortingRule()
    : CollectionSortingRule({Option(51204, {T::GuideCurrentHave, T::GuideName, T::GuideTeam, T::Index})}) {}

void CollectionGuideSortingRule::UpdateSorting(CollectionRows& list) {
    if (!m_SortingDatas || list.empty()) return;
    struct Keyed {
        const CharacterData* row;
        bool owned;
        SortValue name;
        int team;
    };
    // Keys are worked out once per row, because ownership, name and team each need table or player
    // lookups that would otherwise repeat in every comparison.
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    TextManager* texts = TextManager::Instance();
    for (const CharacterData* row : list)
        keyed.push_back({row, IsCollectionCharacterOwned(*row), SortValue::Text(texts->GetBundleText(row->Name_DESC)),
                         static_cast<int>(CollectionGuideTeam(row->Index))});
    const std::string locale = SortingHelper::CollationLocale();
    // An owned row precedes an unowned one whatever their names. With equal ownership and name,
    // team 4 comes before team 2, and with equal teams index 30 comes before index 20.
    std::stable_sort(keyed.begin(), keyed.end(), [&locale](const Keyed& a, const Keyed& b) {
        if (a.owned != b.owned) return a.owned;
        if (const int byName = SortValue::Compare(a.name, b.name, locale); byName != 0) return byName < 0;
        if (a.team != b.team) return a.team > b.team;
        return a.row->Index > b.row->Index;
    });
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].row;
}

CollectionEsperFilteringRule::CollectionEsperFilteringRule() : CollectionFilteringRule(EsperGroups()) {}

void CollectionEsperFilteringRule::UpdateFiltering(CollectionRows& list) {
    if (!m_FilterDatas || list.empty()) return;
    UserList<UserElementData> records = AsEsperRecords(list);
    FilteringHelper::Filter(records, *m_FilterDatas);
    list = ToRows(records);
}

CollectionGuideFilteringRule::CollectionGuideFilteringRule() : CollectionFilteringRule(GuideGroups()) {}

// Team filters and team values differ by a fixed 11, so both enums must keep the same order. Other
// filter kinds are skipped, and a row whose group has no team fails once a selection is set.
bool CollectionGuideFilteringRule::GroupFilterFunc(const CharacterData& row) const {
    if (!m_FilterDatas) return true;
    const kTEAM_TYPE team = CollectionGuideTeam(row.Index);
    for (const FilteringData* filter : *m_FilterDatas) {
        const int type = static_cast<int>(filter->type);
        if (type < static_cast<int>(F::TEAM_COMMANDO) || type > static_cast<int>(F::TEAM_RESEARCH)) continue;
        if (team != kTEAM_TYPE::None && static_cast<int>(team) == type - 11) return true;
    }
    return false;
}

void CollectionGuideFilteringRule::UpdateFiltering(CollectionRows& list) {
    // An empty selection must stop here: GroupFilterFunc finds no match in it and would remove
    // every row.
    if (!m_FilterDatas || m_FilterDatas->empty() || list.empty()) return;
    std::erase_if(list, [this](const CharacterData* row) { return !GroupFilterFunc(*row); });
}
