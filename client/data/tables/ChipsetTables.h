#pragma once
#include <string>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// The chipset table.
struct ChipsetData {
    // Selects the chipset's main-option level rows.
    using kTYPE_GROUP = ChipsetDataKeys::kTYPE_GROUP;

    int Index = 0;
    kTYPE_GROUP ChipsetTypeGroup = kTYPE_GROUP::None;
    std::string SubOpenLv_1;
    std::string SubOpenLv_2;
    std::string SubOpenLv_3;
    int SubGroup_1 = 0;
    int SubGroup_2 = 0;
    int SubGroup_3 = 0;
    BRACKWEN_FIELDS(Index, ChipsetTypeGroup, SubOpenLv_1, SubOpenLv_2, SubOpenLv_3, SubGroup_1, SubGroup_2, SubGroup_3)

    // Sub-option slots 1 to 3; "" and 0 for any other slot.
    std::string GetSubOpenLevel(int n) const;
    int GetSubGroup(int n) const;
};

// One stat option of an option group, with up to ten values and their weights
// (0 marks an empty place).
struct ChipsetOptionGroupData {
    int Index = 0;
    int SubGroup = 0;
    kSTAT SubStatType = kSTAT::None;
    kVALUE_TYPE SubValueType{};
    int SubValue_1 = 0;
    int SubValue_2 = 0;
    int SubValue_3 = 0;
    int SubValue_4 = 0;
    int SubValue_5 = 0;
    int SubValue_6 = 0;
    int SubValue_7 = 0;
    int SubValue_8 = 0;
    int SubValue_9 = 0;
    int SubValue_10 = 0;
    int SubValueRatio_1 = 0;
    int SubValueRatio_2 = 0;
    int SubValueRatio_3 = 0;
    int SubValueRatio_4 = 0;
    int SubValueRatio_5 = 0;
    int SubValueRatio_6 = 0;
    int SubValueRatio_7 = 0;
    int SubValueRatio_8 = 0;
    int SubValueRatio_9 = 0;
    int SubValueRatio_10 = 0;
    BRACKWEN_FIELDS(Index, SubGroup, SubStatType, SubValueType, SubValue_1, SubValue_2, SubValue_3, SubValue_4,
                    SubValue_5, SubValue_6, SubValue_7, SubValue_8, SubValue_9, SubValue_10, SubValueRatio_1,
                    SubValueRatio_2, SubValueRatio_3, SubValueRatio_4, SubValueRatio_5, SubValueRatio_6,
                    SubValueRatio_7, SubValueRatio_8, SubValueRatio_9, SubValueRatio_10)

    // Places 1 to 10; 0 for any other place.
    int GetSubValue(int n) const;
    int GetSubValueRatio(int n) const;
    // The non-zero values (weights) in place order; the two lists are
    // filtered independently, so their positions need not pair up.
    std::vector<int> GetAllSubValue() const;
    std::vector<int> GetAllSubValueRatio() const;
};

// An option a pick-up may target.
struct ChipsetPickupOptionData {
    int Index = 0;
    int Sort = 0;
    kSTAT SubStatType = kSTAT::None;
    kVALUE_TYPE SubValueType{};
    BRACKWEN_FIELDS(Index, Sort, SubStatType, SubValueType)
};
