#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/ErrorCodes.h"
#include "server/LobbyHelpers.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int64_t kRESOLVE_GUIDE = 1111;
constexpr int64_t kRESOLVE_CHIPSET = 1101;
constexpr int64_t kMAKE_MOST = 999;
// "ChargeType": refilled at fixed times of the game day (ConfigTime), not by the holding (UserHave).
constexpr int64_t kCHARGE_AT_TIMES = 2;
// The configuration rows naming each charged item (value 0) and its refill maximum (value 2).
constexpr const char* kREFILL_MAXIMA[] = {"MaxStamina", "MaxDungeonTicket", "MaxChat"};

// The refill period of a charged item in milliseconds; 0 when it has none.
int64_t ChargePeriodMs(const JSONNode& row) {
    static constexpr int64_t kUNITS[] = {0, 1000, 60000, 3600000, 86400000};
    const int64_t type = row["PeriodType"].AsLong();
    return type >= 1 && type <= 4 ? row["PeriodValue"].AsLong() * kUNITS[type] : 0;
}

// The one refill time the player state holds is the stamina's; the other items keep theirs here, by item id.
constexpr std::string_view kREFILL_TIMES = "_refillTimes";

// What a refill adds at `now` to `held` of an item whose refill time is
// `since`, and where that time moves. An item that refills by its holding
// counts whole periods from the moment it fell below its maximum, and its time
// moves by whole periods, or to now once full; one refilled at fixed times
// counts the period ends of the game day passed since `since`, and its time is
// the moment it was last looked at.
struct Refill {
    int64_t Added = 0;
    int64_t Since = 0;
};
Refill RefillAt(const ServerTables& tables, const ChargedItem& item, int64_t held, int64_t since, int64_t now) {
    if (held >= item.Most || since <= 0 || since > now) return {0, now};
    int64_t periods = 0;
    if (item.ByHolding) {
        periods = (now - since) / item.PeriodMs;
    } else {
        const int64_t anchor = DayStart(tables, now);
        const auto ends = [&](int64_t at) { return at >= anchor ? (at - anchor) / item.PeriodMs : -((anchor - at + item.PeriodMs - 1) / item.PeriodMs); };
        periods = ends(now) - ends(since);
    }
    int64_t added = 0;
    if (!CheckedMul(periods, item.Amount, added) || added > item.Most - held) added = item.Most - held;
    added = std::max<int64_t>(0, added);
    if (!item.ByHolding || held + added >= item.Most) return {added, now};
    return {added, since + periods * item.PeriodMs};
}

} // namespace

std::vector<ChargedItem> ChargedItems(const ServerTables& tables) {
    std::vector<ChargedItem> items;
    for (const JSONNode& row : tables.Rows("ChargingPeriod")) {
        ChargedItem item;
        item.ItemId = row["ItemID"].AsLong();
        item.PeriodMs = ChargePeriodMs(row);
        item.Amount = row["ChargeAmount"].AsLong();
        item.ByHolding = row["ChargeType"].AsLong() != kCHARGE_AT_TIMES;
        for (const char* key : kREFILL_MAXIMA)
            if (static_cast<int64_t>(ConfigValue(tables, key, 0)) == item.ItemId) {
                item.Most = static_cast<int64_t>(ConfigValue(tables, key, 2));
                item.IsStamina = std::string_view(key) == kREFILL_MAXIMA[0];
            }
        if (item.ItemId != 0 && item.PeriodMs > 0 && item.Amount > 0 && item.Most > 0) items.push_back(item);
    }
    return items;
}

bool RestartRefill(RuleContext& context, const ChargedItem& item) {
    if (item.IsStamina) {
        JSONNode userState = State(context);
        userState.Set("staminaUpdateDate", context.Now);
        return SaveState(context, userState);
    }
    JSONNode times = context.Store.Member(context.UserId, kREFILL_TIMES);
    if (!times.IsObject()) times = JSONNode::NewObject();
    times.Set(std::to_string(item.ItemId), context.Now);
    return SaveMember(context, kREFILL_TIMES, times);
}

bool RefillTickets(RuleContext& context) {
    const ServerTables& tables = context.World.Tables;
    JSONNode times = context.Store.Member(context.UserId, kREFILL_TIMES);
    const bool hadTimes = times.IsObject();
    if (!hadTimes) times = JSONNode::NewObject();
    bool timesChanged = !hadTimes;
    Items items(context);
    for (const ChargedItem& item : ChargedItems(tables)) {
        if (item.IsStamina) continue;
        const std::string key = std::to_string(item.ItemId);
        // First seen: the refill starts now.
        const int64_t since = times.HasKey(key) ? times[key].AsLong() : context.Now;
        const Refill refill = RefillAt(tables, item, items.Count(item.ItemId), since, context.Now);
        items.Add(item.ItemId, refill.Added);
        if (!times.HasKey(key) || refill.Since != since) {
            times.Set(key, refill.Since);
            timesChanged = true;
        }
    }
    if (timesChanged && !SaveMember(context, kREFILL_TIMES, times)) return false;
    return items.Save();
}

namespace {

// Stamina comes back by its charging period up to the refill maximum (the third
// value of "MaxStamina"); the refill time moves by whole periods, or to now once
// full. Spending from a full stock starts the period again (Items::Save).
bool AutoChargeState(RuleContext& context) {
    const ServerTables& tables = context.World.Tables;
    std::optional<ChargedItem> stamina;
    for (const ChargedItem& item : ChargedItems(tables))
        if (item.IsStamina) stamina = item;
    if (!stamina) return context.Fail(kERROR_INTERNAL, "stamina has no charging period");
    Items items(context);
    JSONNode userState = State(context);
    const Refill refill = RefillAt(tables, *stamina, items.Count(stamina->ItemId), userState["staminaUpdateDate"].AsLong(), context.Now);
    items.Add(stamina->ItemId, refill.Added);
    userState.Set("staminaUpdateDate", refill.Since);
    return items.Save() && SaveState(context, userState);
}

// A purchase of a charged item: the day's n-th purchase is priced by the group's
// row of count n; past the group's highest count the day has no purchase left,
// as the charge popup counts them.
bool ItemCharge(RuleContext& context) {
    static const std::map<int64_t, const char*> kCOUNTERS = {
        {1, "chargeCountStamina"}, {2, "chargeCountDungeonTicket"}, {3, "chargeCountChat"}};
    int64_t group = 0;
    if (!ReadInt(context, "chargeGroup", group)) return false;
    auto counter = kCOUNTERS.find(group);
    std::vector<JSONNode> rows;
    for (const JSONNode& row : context.World.Tables.Rows("StaminaCharge"))
        if (row["Group"].AsLong() == group) rows.push_back(row);
    if (counter == kCOUNTERS.end() || rows.empty()) return context.Fail(kERROR_VALIDATION, "no charge rows of group " + std::to_string(group));
    JSONNode userState = State(context);
    const int64_t count = userState[counter->second].AsLong() + 1;
    int64_t highest = 0;
    for (const JSONNode& row : rows) highest = std::max(highest, row["Count"].AsLong());
    if (count > highest)
        return context.Fail(kERROR_LIMIT_REACHED, "group " + std::to_string(group) + " has " + std::to_string(highest) + " charges a day");
    JSONNode price;
    for (const JSONNode& row : rows)
        if (price.IsNone() && row["Count"].AsLong() == count) price = row;
    if (price.IsNone()) return context.Fail(kERROR_INTERNAL, "no charge row of count " + std::to_string(count));
    Items items(context);
    if (!items.PayPrice(price["PayItemID"].AsLong(), price["Qty"].AsLong()) ||
        !items.AddWithin(price["ReturnItemID"].AsLong(), price["AmountValue"].AsLong()))
        return false;
    userState.Set(counter->second, count);
    return items.Save() && SaveState(context, userState);
}

// The experience row of a level in a table of level rows grouped by `groupKey`.
int64_t TotalExpOf(const ServerTables& tables, std::string_view table, std::string_view groupKey, int64_t group, int64_t level) {
    for (const JSONNode& row : tables.Rows(table))
        if (row[groupKey].AsLong() == group && row["Level"].AsLong() == level) return row["TotalExp"].AsLong();
    return 0;
}

int64_t ConfigInt(const ServerTables& tables, std::string_view key, size_t position) {
    return static_cast<int64_t>(std::trunc(ConfigValue(tables, key, position)));
}

int64_t Per(int64_t value, int64_t per) { return per > 0 ? value / per : 0; }

// What decomposed records give, as the client's preview computes it: their
// experience (with the grade bonus of guides) in the largest materials first,
// and for chipsets the extract items last. (item id, count) in that order.
std::vector<std::pair<int64_t, int64_t>> ResolveGains(const ServerTables& tables, const std::vector<JSONNode>& records, bool isGuide) {
    int64_t total = 0;
    if (isGuide) {
        for (const JSONNode& guide : records) {
            const int64_t grade = tables.Row("GuideData", guide["tid"].AsLong())["Grade"].AsLong();
            total += TotalExpOf(tables, "GuideLevel", "GradeGroup", grade, guide["level"].AsLong()) + guide["exp"].AsLong();
            if (grade >= 3 && grade <= 5) total += ConfigInt(tables, "Item_Resolve_GuideValue_" + std::to_string(grade - 2), 1);
        }
        const int64_t e1 = ConfigInt(tables, "Item_Exp_Guide_1", 1), e2 = ConfigInt(tables, "Item_Exp_Guide_2", 1);
        const int64_t e3 = ConfigInt(tables, "Item_Exp_Guide_3", 1), e4 = ConfigInt(tables, "Item_Exp_Guide_4", 1);
        const int64_t q4 = Per(total, e4);
        int64_t rest = total - q4 * e4;
        const int64_t q3 = Per(rest, e3);
        rest -= q3 * e3;
        const int64_t q2 = Per(rest, e2);
        if (e2 > 0) rest %= e2;
        const int64_t q1 = Per(rest, e1);
        return {{ConfigInt(tables, "Item_Exp_Guide_1", 0), q1},
                {ConfigInt(tables, "Item_Exp_Guide_2", 0), q2},
                {ConfigInt(tables, "Item_Exp_Guide_3", 0), q3},
                {ConfigInt(tables, "Item_Exp_Guide_4", 0), q4}};
    }
    const double multiplier = ConfigValue(tables, "Item_Chipset_ExtachtValue", 0);
    const int64_t addend = ConfigInt(tables, "Item_Chipset_ExtachtValue", 1);
    const int64_t extractLevel = ConfigInt(tables, "Item_Chipset_ExtachtItem", 0);
    const int64_t extractPer = ConfigInt(tables, "Item_Chipset_ExtachtItem", 2);
    int64_t extract = 0;
    for (const JSONNode& chipset : records) {
        const int64_t level = chipset["level"].AsLong();
        if (level >= extractLevel) extract += extractPer;
        const int64_t group = tables.Row("Chipset", chipset["tid"].AsLong())["ChipsetTypeGroup"].AsLong();
        const double exp = static_cast<double>(TotalExpOf(tables, "ChipsetLevel", "ChipsetTypeGroup", group, level) + chipset["exp"].AsLong());
        total += addend + static_cast<int64_t>(std::trunc(multiplier * exp));
    }
    const int64_t e1 = ConfigInt(tables, "Item_Exp_Chipset_1", 1), e2 = ConfigInt(tables, "Item_Exp_Chipset_2", 1);
    const int64_t e3 = ConfigInt(tables, "Item_Exp_Chipset_3", 1);
    const int64_t q3 = Per(total, e3);
    const int64_t q2 = Per(total - q3 * e3, e2);
    const int64_t q1 = Per(total - q3 * e3 - q2 * e2, e1);
    return {{ConfigInt(tables, "Item_Exp_Chipset_1", 0), q1},
            {ConfigInt(tables, "Item_Exp_Chipset_2", 0), q2},
            {ConfigInt(tables, "Item_Exp_Chipset_3", 0), q3},
            {ConfigInt(tables, "Item_Chipset_ExtachtItem", 1), extract}};
}

// Decomposition of guides (1111) or chipsets (1101): every entry must be an
// owned, unlocked, unworn record of the kind "itemType" names.
bool ItemResolve(RuleContext& context) {
    int64_t itemType = 0;
    JSONNode ids;
    if (!ReadInt(context, "itemType", itemType) || !ReadArray(context, "resolveItemList", ids)) return false;
    if (itemType != kRESOLVE_GUIDE && itemType != kRESOLVE_CHIPSET) return context.Fail(kERROR_VALIDATION, "unknown \"itemType\"");
    const bool isGuide = itemType == kRESOLVE_GUIDE;
    const ServerTables& tables = context.World.Tables;
    const auto most = static_cast<int64_t>(ConfigValue(tables, isGuide ? "Item_Resolve_GuideMaxLimit" : "Item_Resolve_ChipsetMaxLimit", 0));
    if (ids.Count() == 0 || (most > 0 && ids.Count() > most)) return context.Fail(kERROR_VALIDATION, "the list is empty or too long");
    Records records(context, isGuide ? "guideList" : "chipsetList", isGuide ? "guideId" : "chipsetId");
    Records others(context, isGuide ? "chipsetList" : "guideList", isGuide ? "chipsetId" : "guideId");
    std::vector<JSONNode> resolved;
    std::vector<std::string> taken;
    for (const JSONNode& id : ids.Children()) {
        if (!id.IsString()) return context.Fail(kERROR_VALIDATION, "\"resolveItemList\" holds unique ids");
        if (std::find(taken.begin(), taken.end(), id.Value()) != taken.end()) return context.Fail(kERROR_VALIDATION, "an entry is listed twice");
        JSONNode record = records.Find(id.Text());
        if (record.IsNone() && !others.Find(id.Text()).IsNone())
            return context.Fail(kERROR_VALIDATION, "the list mixes guides and chipsets: " + id.Value() + " is not of its \"itemType\"");
        if (!records.Owned(id.Text(), record)) return false;
        if (record["isLock"].AsBool() || !record["equipEsperId"].Text().empty())
            return context.Fail(kERROR_NOT_OWNED, id.Value() + " is locked or in use");
        taken.push_back(id.Value());
        resolved.push_back(record);
    }
    for (const std::string& id : taken) records.Remove(id);
    Items items(context);
    JSONNode getItems = JSONNode::NewArray();
    for (const auto& [tid, count] : ResolveGains(tables, resolved, isGuide)) {
        if (tid == 0 || count <= 0) continue;
        if (!items.AddWithin(tid, count)) return false;
        getItems.Add(ViewReward(kREWARD_TYPE_ITEM, tid, count));
    }
    context.Data.Set("getItemList", getItems);
    return records.Save() && items.Save();
}

// An exchange: `per` of an item got for `price` of an item paid, per unit.
struct Exchange {
    int64_t Got = 0, Per = 0, Paid = 0, Price = 0;
};

// The whole number a configuration text holds, 0 when it holds none.
int64_t WholeNumber(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// "CurrencyExchange" is a row [item paid, price, item got] whose text is the
// count got per unit; the ticket rows name the shop product of a ticket, which
// gives its item for its price.
Exchange ExchangeOf(const ServerTables& tables, std::string_view key) {
    if (key == "CurrencyExchange")
        return {static_cast<int64_t>(ConfigValue(tables, key, 2)), WholeNumber(ConfigRow(tables, key)["StringValue"].Text()),
                static_cast<int64_t>(ConfigValue(tables, key, 0)), static_cast<int64_t>(ConfigValue(tables, key, 1))};
    const JSONNode product = tables.Row("Shop", static_cast<int64_t>(ConfigValue(tables, key, 0)));
    if (product.IsNone()) return {};
    for (const JSONNode& content : tables.Rows("ShopProductList")) {
        if (content["ProductListGroup"].AsLong() != product["ProductListGroup"].AsLong() || content["RewardType"].AsInt() != kREWARD_TYPE_ITEM)
            continue;
        return {content["RewardTypeParam"].AsLong(), content["RewardTypeQty"].AsLong(), product["BuyCostItem"].AsLong(),
                product["BuyCostItemQty"].AsLong()};
    }
    return {};
}

// Currency exchange by the configuration rows. "getCount" counts units of the
// currency row and items of a ticket row (whose unit is one ticket).
bool ItemExchange(RuleContext& context) {
    int64_t getItemId = 0, getCount = 0;
    if (!ReadInt(context, "getItemId", getItemId) || !ReadInt(context, "getCount", getCount)) return false;
    if (getCount <= 0) return context.Fail(kERROR_VALIDATION, "\"getCount\" must be positive");
    const ServerTables& tables = context.World.Tables;
    for (const char* key : {"CurrencyExchange", "EventGachaTicketExchange", "RegularGachaTicketExchange"}) {
        const Exchange exchange = ExchangeOf(tables, key);
        if (exchange.Got == 0 || exchange.Got != getItemId) continue;
        int64_t units = getCount, got = getCount;
        if (std::string_view(key) == "CurrencyExchange") {
            if (exchange.Per <= 0) return context.Fail(kERROR_VALIDATION, "\"CurrencyExchange\" grants nothing");
            if (!Times(context, exchange.Per, getCount, got)) return false;
        } else {
            const int64_t per = std::max<int64_t>(1, exchange.Per);
            if (getCount % per != 0) return context.Fail(kERROR_VALIDATION, "the count must be a multiple of " + std::to_string(per));
            units = getCount / per;
        }
        Items items(context);
        if (!items.PayPrice(exchange.Paid, exchange.Price, units) || !items.AddWithin(getItemId, got) || !items.Save()) return false;
        context.Data.Set("getItem", ViewReward(kREWARD_TYPE_ITEM, getItemId, got));
        return true;
    }
    return context.Fail(kERROR_VALIDATION, "item " + std::to_string(getItemId) + " is not exchanged");
}

// Crafting by a recipe, whose index is the item it makes.
bool ItemMake(RuleContext& context) {
    int64_t makeItemId = 0, count = 0;
    if (!ReadInt(context, "makeItemId", makeItemId) || !ReadInt(context, "count", count)) return false;
    if (count <= 0 || count > kMAKE_MOST) return context.Fail(kERROR_VALIDATION, "\"count\" is out of range");
    const JSONNode recipe = context.World.Tables.Row("MakeItem", makeItemId);
    if (recipe.IsNone()) return context.Fail(kERROR_VALIDATION, "no recipe " + std::to_string(makeItemId));
    const std::vector<JSONNode> materials = recipe["MaterialItemGroup"].Children();
    const std::vector<JSONNode> counts = recipe["MaterialCountGroup"].Children();
    Items items(context);
    for (size_t i = 0; i < materials.size(); ++i)
        if (!items.PayPrice(materials[i]["Item"].AsLong(), i < counts.size() ? counts[i]["Value"].AsLong() : 0, count)) return false;
    if (!items.PayPrice(recipe["CostItem"].AsLong(), recipe["CostCount"].AsLong(), count) || !items.AddWithin(makeItemId, count) ||
        !items.Save())
        return false;
    context.Data.Set("getItem", ViewReward(kREWARD_TYPE_ITEM, makeItemId, count));
    return true;
}

} // namespace

void AddItemRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["item/autoChargeState"] = AutoChargeState;
    rules["item/charge"] = ItemCharge;
    rules["item/resolve"] = ItemResolve;
    rules["item/exchange"] = ItemExchange;
    rules["item/make"] = ItemMake;
}

} // namespace server
