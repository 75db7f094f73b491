/*
 * Loads three chipset tables into maps keyed by Index and looks rows up in them, either by that
 * key or by scanning for the first row that matches. The row types turn their numbered columns
 * into lookups that count from 1. Rows are handed out as pointers into the store, so a caller must
 * fetch them again after the tables are released or reloaded.
 */
#include "client/data/tables/ChipsetTables.h"

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

std::string ChipsetData::GetSubOpenLevel(int n) const {
    switch (n) {
    case 1: return SubOpenLv_1;
    case 2: return SubOpenLv_2;
    case 3: return SubOpenLv_3;
    default: return {};
    }
}

int ChipsetData::GetSubGroup(int n) const {
    switch (n) {
    case 1: return SubGroup_1;
    case 2: return SubGroup_2;
    case 3: return SubGroup_3;
    default: return 0;
    }
}

int ChipsetOptionGroupData::GetSubValue(int n) const {
    const int values[] = {SubValue_1, SubValue_2, SubValue_3, SubValue_4, SubValue_5,
                          SubValue_6, SubValue_7, SubValue_8, SubValue_9, SubValue_10};
    // Place 1 reads values[0] and place 10 reads values[9]; 0 and 11 give 0. A caller therefore
    // cannot tell an empty place from one outside the range.
    return n >= 1 && n <= 10 ? values[n - 1] : 0;
}

int ChipsetOptionGroupData::GetSubValueRatio(int n) const {
    const int ratios[] = {SubValueRatio_1, SubValueRatio_2, SubValueRatio_3, SubValueRatio_4, SubValueRatio_5,
                          SubValueRatio_6, SubValueRatio_7, SubValueRatio_8, SubValueRatio_9, SubValueRatio_10};
    return n >= 1 && n <= 10 ? ratios[n - 1] : 0;
}

// Closes the gaps: places holding 5, 0, 7 give {5, 7}, so 7 sits at position 1 of the list
// although it came from place 3.
std::vector<int> ChipsetOptionGroupData::GetAllSubValue() const {
    std::vector<int> list;
    for (int n = 1; n <= 10; ++n)
        if (const int value = GetSubValue(n); value != 0) list.push_back(value);
    return list;
}

// Filters on the weight alone. With values 5, 7 and weights 0, 30 this gives {30} while
// GetAllSubValue gives {5, 7}; to pair a value with its weight, read both by the same place
// number.
std::vector<int> ChipsetOptionGroupData::GetAllSubValueRatio() const {
    std::vector<int> list;
    for (int n = 1; n <= 10; ++n)
        if (const int ratio = GetSubValueRatio(n); ratio != 0) list.push_back(ratio);
    return list;
}

void TableManager::ReleaseChipsetDatas() {
    m_Stores->m_DictOfChipsetData.clear();
    m_Stores->m_DictOfChipsetOptionData.clear();
    m_Stores->m_DictOfChipsetPickupOptionData.clear();
}

void TableManager::LoadChipsetDatas() {
    // The key chosen by the lambda is the number that GetChipsetData searches for, so the two must
    // change together. The same holds for the two tables below.
    LoadDataToDict(m_PathOfChipset, m_Stores->m_DictOfChipsetData, [](const ChipsetData& row) { return row.Index; });
    LoadDataToDict(m_PathOfChipsetOptionGroup, m_Stores->m_DictOfChipsetOptionData,
                   [](const ChipsetOptionGroupData& row) { return row.Index; });
    LoadDataToDict(m_PathOfChipsetPickupOption, m_Stores->m_DictOfChipsetPickupOptionData,
                   [](const ChipsetPickupOptionData& row) { return row.Index; });
}

// Walks the table on every call. The loop binds the row by reference, which is what lets the
// address of the stored row be returned.
const ChipsetData* ChipsetQueries::GetChipsetDataByTypeGroup(ChipsetData::kTYPE_GROUP type) const {
    for (const auto& [key, row] : Stores()->m_DictOfChipsetData)
        if (row.ChipsetTypeGroup == type) return &row;
    return nullptr;
}

const ChipsetOptionGroupData* ChipsetQueries::GetChipsetOptionGroupData(int subGroup, kSTAT statType,
                                                                      kVALUE_TYPE valueType) const {
    // A group can hold the same stat under two value types, so the stat alone would not settle
    // which row is meant; the three columns must match together.
    for (const auto& [key, row] : Stores()->m_DictOfChipsetOptionData)
        if (row.SubGroup == subGroup && row.SubStatType == statType && row.SubValueType == valueType) return &row;
    return nullptr;
}

const ChipsetPickupOptionData* ChipsetQueries::GetChipsetPickupOptionData(kSTAT stat, kVALUE_TYPE valueType) const {
    for (const auto& [key, row] : Stores()->m_DictOfChipsetPickupOptionData)
        if (row.SubStatType == stat && row.SubValueType == valueType) return &row;
    // Null tells the caller that the table has no option for this pair of stat and value type.
    return nullptr;
}

const ChipsetData* ChipsetQueries::GetChipsetData(int index) const { return Find(Stores()->m_DictOfChipsetData, index); }
std::vector<const ChipsetData*> ChipsetQueries::GetChipsetDatas() const { return Values(Stores()->m_DictOfChipsetData); }
const ChipsetOptionGroupData* ChipsetQueries::GetChipsetOptionGroupData(int index) const {
    return Find(Stores()->m_DictOfChipsetOptionData, index);
}
std::vector<const ChipsetOptionGroupData*> ChipsetQueries::GetChipsetOptionGroupDatas() const {
    return Values(Stores()->m_DictOfChipsetOptionData);
}
const ChipsetPickupOptionData* ChipsetQueries::GetChipsetPickupOptionData(int index) const {
    return Find(Stores()->m_DictOfChipsetPickupOptionData, index);
}
std::vector<const ChipsetPickupOptionData*> ChipsetQueries::GetChipsetPickupOptionDatas() const {
    return Values(Stores()->m_DictOfChipsetPickupOptionData);
}
