#pragma once
#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

class StaminaChargeData;

// The queries of the stamina charge table.
class StaminaQueries : public TableQuery<StaminaQueries> {
public:
    const StaminaChargeData* GetStaminaChargeData(int index) const;
    const StaminaChargeData* GetStaminaChargeData(int staminaItemID, int count) const;
    // `count` held to the group's largest; null when the group has no rows.
    const StaminaChargeData* GetStaminaChargeData(StaminaChargeDataKeys::kGROUP group, int count) const;
    // 0 for a group without rows.
    int GetStaminaChargeMaxCount(StaminaChargeDataKeys::kGROUP group) const;
};
