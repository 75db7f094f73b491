/*
 * Loads the stamina charge rows under their Index and finds the row that prices a purchase by
 * scanning them.
 */
#include "client/data/tables/StaminaTables.h"

#include <algorithm>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

void TableManager::ReleaseStaminaDatas() { m_Stores->m_DictOfStaminaCharge.clear(); }

void TableManager::LoadStaminaDatas() {
    LoadDataToDict(m_PathOfStaminaCharge, m_Stores->m_DictOfStaminaCharge, [](const StaminaChargeData& row) { return row.Index; });
}

const StaminaChargeData* StaminaQueries::GetStaminaChargeData(int staminaItemID, int count) const {
    // The count must match exactly here: past the last priced purchase the result is null, unlike
    // in the group overload.
    for (const auto& [index, row] : Stores()->m_DictOfStaminaCharge)
        if (row.ReturnItemID == staminaItemID && row.Count == count) return &row;
    return nullptr;
}

// Only the upper end is held. With rows for counts 1 to 5, a count of 8 becomes 5 and finds the
// fifth row, while a count of 0 stays 0.
const StaminaChargeData* StaminaQueries::GetStaminaChargeData(StaminaChargeData::kGROUP group, int count) const {
    // A purchase past the last priced one pays the last price.
    count = std::min(count, GetStaminaChargeMaxCount(group));
    for (const auto& [index, row] : Stores()->m_DictOfStaminaCharge)
        if (row.Group == group && row.Count == count) return &row;
    return nullptr;
}

int StaminaQueries::GetStaminaChargeMaxCount(StaminaChargeData::kGROUP group) const {
    int maxCount = 0;
    for (const auto& [index, row] : Stores()->m_DictOfStaminaCharge)
        if (row.Group == group) maxCount = std::max(maxCount, row.Count);
    return maxCount;
}

const StaminaChargeData* StaminaQueries::GetStaminaChargeData(int index) const {
    return Find(Stores()->m_DictOfStaminaCharge, index);
}
