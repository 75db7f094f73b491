/*
 * Builds item descriptions, loads and clears the item and reward tables, and answers lookups and
 * holding-limit checks on them. The loaders fill dictionaries in the table manager's stores, and
 * the queries return pointers into those rows, so a pointer must not be kept across a release. The
 * limit checks combine an item row with the quantity the player holds and share a set of already
 * reported codes. The popup variants build on the plain checks and call an opener that has to be
 * installed beforehand for a popup to appear.
 */
#include "client/data/tables/ItemTables.h"

#include <set>

#include "client/data/player/PlayerTableLookup.h"

#include "client/data/tables/TableManager.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/text/Josa.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/core/InstalledHook.h"
#include "engine/core/Log.h"

namespace {
// The hook is a function-local static, so it is created on first use and the setter and the popup
// check share the same instance.
InstalledHook<void(const std::vector<int>&)>& ExcessPopupOpener() {
    static InstalledHook<void(const std::vector<int>&)> hook("the item excess popup");
    return hook;
}
} // namespace

std::string Item::GetItemName() const { return TextManager::Instance()->GetItemName(Index); }

// The item type decides which values are put into the description text. Types without a case of
// their own get the text as it stands.
std::string Item::GetItemDesc() const {
    TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    // Fetched before the switch because it serves both as the default result and as the fallback
    // when a needed row is absent.
    const std::string plain = texts->GetBundleText(IndexInfo_DESC);
    // Logs what could not be found and yields the plain text, so a case can return its result
    // directly.
    const auto missing = [&](const std::string& what) {
        engine::Log::Warning("item " + std::to_string(Index) + ": no " + what + " for its description");
        return plain;
    };
    switch (ItemType) {
    case kITEM_TYPE::Stamina:
    case kITEM_TYPE::DailyDungeonTicket:
    case kITEM_TYPE::ChattingTicket: {
        const ChargingPeriodData* period = tables->GetChargingPeriodData(Index);
        if (!period) return missing("charging period");
        // Josa are Korean particles whose form depends on the sound before them, so they are
        // resolved after the values have been inserted.
        return Josa::ReplaceJosa(texts->GetBundleTextFormating(
            IndexInfo_DESC, {period->PeriodValue, period->GetPeriodTypeToString(), period->ChargeAmount}));
    }
    case kITEM_TYPE::Guide:
    case kITEM_TYPE::EsperDesignatedTicket: {
        // The cast gives both branches a common type, since a guide pointer and an actor pointer
        // do not convert to each other. Grade and name are then read through the shared base
        // class.
        const UserCharacterData* character = ItemType == kITEM_TYPE::Guide
                                                 ? static_cast<const UserCharacterData*>(tables->GetGuideData(GuideID))
                                                 : tables->GetActorData(ActorID);
        if (!character) return missing(ItemType == kITEM_TYPE::Guide ? "guide row" : "actor row");
        return Josa::ReplaceJosa(texts->GetBundleTextFormating(
            IndexInfo_DESC, {EnumToString(character->GRADE()), texts->GetBundleText(character->NAME_INDEX())}));
    }
    case kITEM_TYPE::EsperExpMaterial:
    case kITEM_TYPE::GuideExpMaterial:
    case kITEM_TYPE::ChipsetExpMaterial: {
        const char* pattern = ItemType == kITEM_TYPE::EsperExpMaterial   ? "Item_Exp_Actor_"
                              : ItemType == kITEM_TYPE::GuideExpMaterial ? "Item_Exp_Guide_"
                                                                         : "Item_Exp_Chipset_";
        // Chipset materials are numbered by SortNumber, the other two by grade. A chipset material
        // with SortNumber 3 therefore reads the row "Item_Exp_Chipset_3".
        const int number = ItemType == kITEM_TYPE::ChipsetExpMaterial ? SortNumber : static_cast<int>(Grade);
        const std::string key = pattern + std::to_string(number);
        const ConfigData* row = tables->GetConfigData(key);
        // The amount shown is the second value of the row, so a row with fewer than two values
        // counts as absent.
        if (!row || row->ConfigValue.size() < 2) return missing("configuration row \"" + key + "\" with two values");
        return texts->GetBundleTextFormating(IndexInfo_DESC, {row->ConfigValue[1].ToInt()});
    }
    default: return plain;
    }
}

// Multiplies the period value by the length of its unit: 30 minutes give 30 * 60000 = 1800000. The
// product is 64-bit because 25 days are already 2160000000 milliseconds, more than a 32-bit int
// holds.
int64_t ChargingPeriodData::ChargeTimeLong() const {
    int64_t unit = 0;
    switch (PeriodType) {
    case kPERIOD_TYPE::Second: unit = 1000; break;
    case kPERIOD_TYPE::Minute: unit = 60000; break;
    case kPERIOD_TYPE::Hour: unit = 3600000; break;
    case kPERIOD_TYPE::Day: unit = 86400000; break;
    default: return 0;
    }
    return static_cast<int64_t>(PeriodValue) * unit;
}

std::string ChargingPeriodData::GetPeriodTypeToString() const {
    switch (PeriodType) {
    case kPERIOD_TYPE::Second: return TextManager::Instance()->GetBundleText(300048);
    case kPERIOD_TYPE::Minute: return TextManager::Instance()->GetBundleText(300049);
    case kPERIOD_TYPE::Hour: return TextManager::Instance()->GetBundleText(300050);
    case kPERIOD_TYPE::Day: return TextManager::Instance()->GetBundleText(300051);
    default: return {};
    }
}

// The row is looked up on every call instead of being stored, so the result follows a table
// reload.
const RewardData* RewardGroupData::RewardIdData::GetRewardData() const {
    return TableManager::Instance()->GetRewardData(Reward);
}

// ---- Loading ----------------------------------------------------------------

void TableManager::ReleaseItemDatas() {
    // The set of reported item codes is left alone here; LoadItemDatas clears it.
    m_Stores->m_DictOfItem.clear();
    m_Stores->m_DictOfCostGroup.clear();
    m_Stores->m_DictOfChargingPeriod.clear();
    m_Stores->m_DictOfMakeItem.clear();
    m_Stores->m_DictOfBanner.clear();
    m_Stores->m_DictOfBoxItem.clear();
}

void TableManager::LoadItemDatas() {
    LoadDataToDict(m_PathOfItem, m_Stores->m_DictOfItem, [](const Item& row) { return row.Index; });
    LoadDataToDict(m_PathOfCostGroup, m_Stores->m_DictOfCostGroup, [](const CostGroup& row) { return row.Index; });
    // Keyed by ItemID, unlike the other tables loaded here, so that GetItemDesc can find the
    // period with the item's own code.
    LoadDataToDict(m_PathOfChargingPeriod, m_Stores->m_DictOfChargingPeriod, [](const ChargingPeriodData& row) { return row.ItemID; });
    LoadDataToDict(m_PathOfMakeItem, m_Stores->m_DictOfMakeItem, [](const MakeItemData& row) { return row.Index; });
    LoadDataToDict(m_PathOfBanner, m_Stores->m_DictOfBanner, [](const BannerData& row) { return row.Index; });
    LoadDataToDict(m_PathOfBoxItem, m_Stores->m_DictOfBoxItem, [](const BoxItemData& row) { return row.Index; });
    // Starting with an empty set lets a code that is still absent after a reload be logged once
    // more.
    m_Stores->m_ReportedItemCodes.clear();
}

void TableManager::ReleaseRewardDatas() {
    m_Stores->m_DictOfReward.clear();
    m_Stores->m_DictOfRewardGroup.clear();
}

// Besides filling the two dictionaries, this installs the reward lookup that the player store
// uses.
void TableManager::LoadRewardDatas() {
    LoadDataToDict(m_PathOfReward, m_Stores->m_DictOfReward, [](const RewardData& row) { return row.Index; });
    LoadDataToDict(m_PathOfRewardGroup, m_Stores->m_DictOfRewardGroup, [](const RewardGroupData& row) { return row.Index; });
    // The player store singles out duplicate-esper rewards by their reward row.
    PlayerTableLookup::SetRewardItemLookup([](int rewardIndex) -> std::optional<PlayerTableLookup::RewardItem> {
        // The lambda captures nothing and asks the table manager at the time of the call, so it
        // holds no row pointer that a later release could leave dangling.
        const RewardData* row = TableManager::Instance()->GetRewardData(rewardIndex);
        if (!row) return std::nullopt;
        return PlayerTableLookup::RewardItem{row->Item.ItemID, row->Item.Qty};
    });
}

// ---- Lookups ----------------------------------------------------------------

const Item* ItemQueries::GetItem(int index) const {
    const Item* row = Find(Stores()->m_DictOfItem, index);
    // Lock filtering happens here, so callers that go through GetItem, such as IsWillExceeding,
    // see a locked row as absent.
    return row && !row->IsLock ? row : nullptr;
}

std::vector<const Item*> ItemQueries::GetItems() const {
    std::vector<const Item*> list;
    for (const auto& [index, row] : Stores()->m_DictOfItem)
        if (!row.IsLock) list.push_back(&row);
    return list;
}

// Reads the dictionary directly and therefore has to repeat the lock test that GetItem makes.
std::vector<const Item*> ItemQueries::GetItems(Item::kITEM_TYPE type) const {
    std::vector<const Item*> list;
    for (const auto& [index, row] : Stores()->m_DictOfItem)
        if (!row.IsLock && row.ItemType == type) list.push_back(&row);
    return list;
}

std::vector<const MakeItemData*> ItemQueries::GetMakeItemDatasByMain(int mainCategory) const {
    std::vector<const MakeItemData*> list;
    for (const auto& [index, row] : Stores()->m_DictOfMakeItem)
        if (row.MainCategoryGroup == mainCategory) list.push_back(&row);
    return list;
}

// Both categories must match, so a sub category number may recur under different main categories.
std::vector<const MakeItemData*> ItemQueries::GetMakeItemDatasBySub(int mainCategory, int subCategory) const {
    std::vector<const MakeItemData*> list;
    for (const auto& [index, row] : Stores()->m_DictOfMakeItem)
        if (row.MainCategoryGroup == mainCategory && row.SubCategoryGroup == subCategory) list.push_back(&row);
    return list;
}

const BannerData* ItemQueries::GetBannerDataByItemId(int itemId) const {
    // 0 is the default of BannerData::ItemID, so without this test a search for 0 could return a
    // banner that names no item.
    if (itemId == 0) return nullptr;
    for (const auto& [index, row] : Stores()->m_DictOfBanner)
        if (row.ItemID == itemId) return &row;
    return nullptr;
}

// A reward id listed twice in the group yields its row twice. Since ids without a row are skipped,
// positions here may differ from those in RewardID.
std::vector<const RewardData*> ItemQueries::GetRewardDatas(int rewardGroupIndex) const {
    std::vector<const RewardData*> list;
    const RewardGroupData* group = GetRewardGroupData(rewardGroupIndex);
    if (!group) return list;
    for (const RewardGroupData::RewardIdData& id : group->RewardID)
        if (const RewardData* row = GetRewardData(id.Reward)) list.push_back(row);
    return list;
}

// ---- Holding limits ---------------------------------------------------------

bool ItemQueries::IsWillExceeding(int itemID, int qty) const {
    // A locked item also comes back as null, so it is reported and treated as unlimited just like
    // an unknown code.
    const Item* item = GetItem(itemID);
    if (!item) {
        // The server enforces the limits; a code the table lacks is not
        // blocked here, only reported (once per code and load).
        if (Stores()->m_ReportedItemCodes.insert(itemID).second)
            engine::Log::Error("holding limit: no item row for " + std::to_string(itemID) + "; treated as unlimited");
        return false;
    }
    // Must come before the comparison, where a limit of 0 would make any positive total count as
    // exceeding.
    if (item->MaxStack == 0) return false;
    // Reaching the limit exactly is allowed: with MaxStack 100 and 95 held, 5 more gives false and
    // 6 more gives true. The sum is made in 64 bits so that two large int quantities cannot
    // overflow.
    return static_cast<int64_t>(item->MaxStack) < static_cast<int64_t>(UserDataQuery::GetUserItemQty(itemID)) + qty;
}

// Each entry is compared with its own limit, and the walk stops at the first excess, so later
// codes are then neither checked nor reported. An empty list gives false.
bool ItemQueries::IsWillExceeding(const ItemQuantities& items) const {
    for (const auto& [itemID, qty] : items)
        if (IsWillExceeding(itemID, qty)) return true;
    return false;
}

// Wraps the pair in a one-entry list so that single items and lists share the same popup path.
bool ItemQueries::IsWillExceedingWPopup(int itemID, int qty) const {
    ItemQuantities items;
    items.emplace(itemID, qty);
    return IsWillExceedingWPopup(items);
}

// Calls the single-item check for all entries instead of stopping at the first excess, because the
// popup needs the complete list of exceeding codes.
bool ItemQueries::IsWillExceedingWPopup(const ItemQuantities& items) const {
    std::vector<int> exceeding;
    for (const auto& [itemID, qty] : items)
        if (IsWillExceeding(itemID, qty)) exceeding.push_back(itemID);
    if (exceeding.empty()) return false;
    // The opener is optional, and the result does not depend on whether it is installed.
    if (const auto* opener = ExcessPopupOpener().Get()) (*opener)(exceeding);
    return true;
}

// Both popup checks read this one hook, so a single installation serves them both.
void ItemQueries::SetExcessPopupOpener(std::function<void(const std::vector<int>&)> opener) {
    ExcessPopupOpener().Set(std::move(opener));
}

// From here on the single-row queries pass on the result of Find, which can be null, with no lock
// test such as GetItem applies.
const CostGroup* ItemQueries::GetCostGroup(int index) const { return Find(Stores()->m_DictOfCostGroup, index); }
const ChargingPeriodData* ItemQueries::GetChargingPeriodData(int itemID) const {
    return Find(Stores()->m_DictOfChargingPeriod, itemID);
}
std::vector<const ChargingPeriodData*> ItemQueries::GetChargingPeriodDatas() const {
    return Values(Stores()->m_DictOfChargingPeriod);
}
const MakeItemData* ItemQueries::GetMakeItemData(int index) const { return Find(Stores()->m_DictOfMakeItem, index); }
std::vector<const MakeItemData*> ItemQueries::GetMakeItemDatas() const { return Values(Stores()->m_DictOfMakeItem); }
const BannerData* ItemQueries::GetBannerData(int index) const { return Find(Stores()->m_DictOfBanner, index); }
std::vector<const BannerData*> ItemQueries::GetBannerDatas() const { return Values(Stores()->m_DictOfBanner); }
const BoxItemData* ItemQueries::GetBoxItemrData(int index) const { return Find(Stores()->m_DictOfBoxItem, index); }
const RewardData* ItemQueries::GetRewardData(int rewardIndex) const {
    return Find(Stores()->m_DictOfReward, rewardIndex);
}
const RewardGroupData* ItemQueries::GetRewardGroupData(int rewardGroupIndex) const {
    return Find(Stores()->m_DictOfRewardGroup, rewardGroupIndex);
}
// Reads a dictionary that neither LoadItemDatas nor LoadRewardDatas fills, so reloading items or
// rewards does not refresh it.
const MinigameRewardData* ItemQueries::GetMinigameRewardData(int index) const {
    return Find(Stores()->m_DictOfMinigameReward, index);
}
