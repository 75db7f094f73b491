#include "client/data/player/ViewRewardItem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"

namespace {

// Builds new entries and leaves the source alone: (5, 2), (7, 1), (5, 3) become (5, 5), (7, 1).
// The search is linear in the distinct ids, which suits short reward lists.
template <typename Item, typename Source>
std::vector<Item> SumByTid(const Source& items) {
    std::vector<Item> result;
    for (const auto& entry : items) {
        const auto* item = [&]() -> const auto* {
            // Smart pointers offer get() and plain items do not, so one loop serves both kinds;
            // only a pointer entry can be null here.
            if constexpr (requires { entry.get(); }) return entry.get();
            else return &entry;
        }();
        if (!item) continue;
        auto it = std::find_if(result.begin(), result.end(), [&](const Item& r) { return r.tid == item->tid; });
        if (it == result.end()) {
            // Only id and count are carried over; other fields, such as isMaxUpReward, keep their
            // defaults.
            Item summed{};
            summed.tid = item->tid;
            summed.count = item->count;
            result.push_back(summed);
        } else {
            // Adding in 64 bits keeps the sum from overflowing before it is clamped to the int
            // range.
            const int64_t sum = static_cast<int64_t>(it->count) + item->count;
            it->count = static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        }
    }
    return result;
}

} // namespace

std::vector<ViewRewardItem::SimpleItem> ViewRewardItem::OrganizedItemList() const {
    return SumByTid<SimpleItem>(getItem);
}

std::shared_ptr<UserElementData> ViewRewardItem::ToElementData() const {
    switch (rewardType) {
    case kREWARD_TYPE::Chipset: {
        auto chipset = std::make_shared<UserChipsetData>();
        chipset->tid = tid;
        chipset->level = 1;
        chipset->count_C = count;
        return chipset;
    }
    case kREWARD_TYPE::Guide: {
        auto guide = std::make_shared<UserGuideData>();
        guide->tid = tid;
        guide->level = 1;
        // An owned guide stands for at least one copy, so a count of 0 becomes 1; espers below
        // follow the same rule, while chipsets and items keep the count as given.
        guide->count_C = std::max(count, 1);
        return guide;
    }
    case kREWARD_TYPE::Actor: {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = tid;
        esper->level = 1;
        esper->count_C = std::max(count, 1);
        return esper;
    }
    // Kinds without a case of their own are shown as items with this tid.
    default: {
        auto item = std::make_shared<UserItemData>(tid);
        item->count = count;
        return item;
    }
    }
}

const UserCharacterData* ViewRewardItem::ToCharacterData() const {
    if (rewardType == kREWARD_TYPE::Guide) return TableManager::Instance()->GetGuideData(tid);
    if (rewardType == kREWARD_TYPE::Actor) return TableManager::Instance()->GetActorData(tid);
    return nullptr;
}

std::vector<UserGachaRewardInfo::SimpleItem> UserGachaRewardInfo::OrganizedItemList() const {
    return SumByTid<SimpleItem>(itemList);
}

std::vector<UserRouletteRewardInfo::SimpleItem> UserRouletteRewardInfo::OrganizedItemList() const {
    return SumByTid<SimpleItem>(itemList);
}
