#pragma once
#include <functional>
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

class BannerData;
class BoxItemData;
class ChargingPeriodData;
class Item;
class RewardData;
class RewardGroupData;
struct CostGroup;
struct MakeItemData;
struct MinigameRewardData;

// The queries of the item and reward tables.
class ItemQueries : public TableQuery<ItemQueries> {
public:
    // Null when absent or locked.
    const Item* GetItem(int index) const;
    // The rows that are not locked, in table order.
    std::vector<const Item*> GetItems() const;
    std::vector<const Item*> GetItems(ItemKeys::kITEM_TYPE type) const;
    const CostGroup* GetCostGroup(int index) const;
    const ChargingPeriodData* GetChargingPeriodData(int itemID) const;
    std::vector<const ChargingPeriodData*> GetChargingPeriodDatas() const;
    const MakeItemData* GetMakeItemData(int index) const;
    std::vector<const MakeItemData*> GetMakeItemDatasByMain(int mainCategory) const;
    std::vector<const MakeItemData*> GetMakeItemDatasBySub(int mainCategory, int subCategory) const;
    std::vector<const MakeItemData*> GetMakeItemDatas() const;
    const BannerData* GetBannerData(int index) const;
    // The first row of that item; null for 0.
    const BannerData* GetBannerDataByItemId(int itemId) const;
    std::vector<const BannerData*> GetBannerDatas() const;
    const BoxItemData* GetBoxItemrData(int index) const;
    const RewardData* GetRewardData(int rewardIndex) const;
    const RewardGroupData* GetRewardGroupData(int rewardGroupIndex) const;
    // The group's rows in listing order, ids without a row skipped; empty for an absent group.
    std::vector<const RewardData*> GetRewardDatas(int rewardGroupIndex) const;
    const MinigameRewardData* GetMinigameRewardData(int index) const;
    // Whether holding `qty` more would pass the item's limit (MaxStack 0: none).
    // A code without a row is not held back, only reported.
    bool IsWillExceeding(int itemID, int qty) const;
    bool IsWillExceeding(const ItemQuantities& items) const;
    // The same; when something would pass its limit, opens the excess popup
    // listing those codes and answers true.
    bool IsWillExceedingWPopup(int itemID, int qty) const;
    bool IsWillExceedingWPopup(const ItemQuantities& items) const;
    // The excess popup is a screen's; the runner's wiring installs how it
    // opens. Without it nothing opens (the answer stays the same).
    static void SetExcessPopupOpener(std::function<void(const std::vector<int>& exceedingItemIds)> opener);
};
