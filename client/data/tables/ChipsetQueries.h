#pragma once
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

struct ChipsetData;
struct ChipsetOptionGroupData;
struct ChipsetPickupOptionData;
enum class kSTAT;
enum class kVALUE_TYPE;

// The queries of the chipset tables.
class ChipsetQueries : public TableQuery<ChipsetQueries> {
public:
    const ChipsetData* GetChipsetData(int index) const;
    // The first row of that type in table order.
    const ChipsetData* GetChipsetDataByTypeGroup(ChipsetDataKeys::kTYPE_GROUP type) const;
    std::vector<const ChipsetData*> GetChipsetDatas() const;
    const ChipsetOptionGroupData* GetChipsetOptionGroupData(int index) const;
    // The first row in table order with that group, stat and kind.
    const ChipsetOptionGroupData* GetChipsetOptionGroupData(int subGroup, kSTAT statType, kVALUE_TYPE valueType) const;
    std::vector<const ChipsetOptionGroupData*> GetChipsetOptionGroupDatas() const;
    const ChipsetPickupOptionData* GetChipsetPickupOptionData(int index) const;
    // The first row in table order with that stat and kind.
    const ChipsetPickupOptionData* GetChipsetPickupOptionData(kSTAT stat, kVALUE_TYPE valueType) const;
    std::vector<const ChipsetPickupOptionData*> GetChipsetPickupOptionDatas() const;
};
