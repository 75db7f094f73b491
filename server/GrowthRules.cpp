/*
 * Carries out the requests that strengthen a player's espers, guides and chipsets, and registers
 * them by path at the end. Each handler reads its request fields, looks up the owned record
 * through Records, takes limits and prices from the configuration and game tables, pays through
 * Items where there is a price, and then changes the record. Touch comes after the change and the
 * Save calls come last, so a request refused halfway returns false before anything is saved.
 * Level-ups share SpendExpItems and GainExp, promotions share Promote, and the two chipset resets
 * share PayReset and DrawOption.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// Bounds the numbered slot columns read from a chipset row, "SubOpenLv_1" to "SubOpenLv_3" and
// "SubGroup_1" to "SubGroup_3", when a level-up opens slots.
constexpr int kSUB_SLOTS = 3;
// Bounds the paired columns of an option row: "SubValue_n" holds a value and "SubValueRatio_n" its
// draw weight, for n from 1 to 10. A value of 0 marks a column that is not in use.
constexpr int kSUB_VALUES = 10;
// The item id gold is paid under in Items::Pay. It is also the currency guide and chipset
// level-ups fall back to when their first experience row names none.
constexpr int64_t kGOLD = 1001001;

// Builds row keys and column names without padding: "SubValue_" and 3 give "SubValue_3". Keys with
// two digits, such as "Skill_MaxLevel_02", cannot be made with it, so EsperSkillUp formats its
// own.
std::string Numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

// Gold one experience material costs: the row's text value, 0 when it is not a number.
int64_t GoldOf(const ServerTables& tables, const std::string& key) {
    // The text is copied into a local string because the parse below keeps pointers to its first
    // character and its end.
    const std::string text(ConfigRow(tables, key)["StringValue"].Text());
    int64_t gold = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), gold);
    // The whole text must be one positive number that fits: "250" gives 250, while "250g", an
    // empty text, "-5" and a number too large for 64 bits all give 0, which callers treat as free
    // of charge.
    return ec == std::errc() && end == text.data() + text.size() && gold > 0 ? gold : 0;
}

// Spends the experience materials of "useItemList" ({"tid", "count"} entries) and
// adds up their experience: each must be the item of one of the configuration
// rows <prefix>1 to <prefix><rows>, whose second value is its experience. With
// `gold`, also adds up what they cost (the rows' text values).
bool SpendExpItems(RuleContext& context, const JSONNode& list, std::string_view prefix, int rows, Items& items, int64_t& exp,
                   int64_t* gold = nullptr) {
    const ServerTables& tables = context.World.Tables;
    for (const JSONNode& entry : list.Children()) {
        const int64_t tid = entry["tid"].AsLong(), count = entry["count"].AsLong();
        // A count of zero or less is refused before anything is paid, because a negative one would
        // turn the payment and the experience around.
        if (!entry["tid"].IsInteger() || !entry["count"].IsInteger() || count <= 0)
            return context.Fail(kERROR_VALIDATION, "each used item needs an integer \"tid\" and a positive \"count\"");
        // Below zero means that no row has matched yet, and it also ends the search at the first
        // row that does. The row number is kept beside it because the price is read from the same
        // row later.
        int64_t each = -1;
        int row = 0;
        for (int n = 1; n <= rows && each < 0; ++n)
            if (static_cast<int64_t>(ConfigValue(tables, Numbered(prefix, n), 0, -1)) == tid) {
                each = static_cast<int64_t>(ConfigValue(tables, Numbered(prefix, n), 1));
                row = n;
            }
        if (each < 0) return context.Fail(kERROR_VALIDATION, "item " + std::to_string(tid) + " gives no experience here");
        int64_t gained = 0;
        // The item is paid first, then its experience is added with checked arithmetic: an item
        // worth 100 used 3 times adds 300 to exp. Times and Plus fail the request where a count
        // sent by the client would overflow. An item listed in two entries is paid and counted
        // once for each entry.
        if (!items.Pay(tid, count) || !Times(context, each, count, gained) || !Plus(context, exp, gained, exp)) return false;
        if (gold) {
            int64_t price = 0;
            // The price is per piece, so a row text of "50" with a count of 3 adds 150. It is only
            // summed here; the caller pays the total in one go, in the currency of its own kind of
            // record.
            if (!Times(context, GoldOf(tables, Numbered(prefix, row)), count, price) || !Plus(context, *gold, price, *gold)) return false;
        }
    }
    return true;
}

// The level rows of one grade (or chipset type), by level.
std::vector<JSONNode> LevelRows(const ServerTables& tables, std::string_view table, std::string_view groupKey, int64_t group) {
    std::vector<JSONNode> rows;
    for (const JSONNode& row : tables.Rows(table))
        if (row[groupKey].AsLong() == group) rows.push_back(row);
    // Puts the rows in level order whatever the order of the table. The sort is stable, so of two
    // rows with the same level the one first in the table stays first, and that is the one
    // TotalExpAt reads.
    std::stable_sort(rows.begin(), rows.end(), [](const JSONNode& a, const JSONNode& b) { return a["Level"].AsLong() < b["Level"].AsLong(); });
    return rows;
}

// The experience needed in all to reach a level, counted from the start and not from the level
// before. A level without a row counts as 0.
int64_t TotalExpAt(const std::vector<JSONNode>& rows, int64_t level) {
    for (const JSONNode& row : rows)
        if (row["Level"].AsLong() == level) return row["TotalExp"].AsLong();
    return 0;
}

// Adds experience to a record's "level" and "exp" (the experience within its
// level), stopping at the cap, where the rest is dropped.
bool GainExp(RuleContext& context, JSONNode& record, const std::vector<JSONNode>& rows, int64_t cap, int64_t gained) {
    if (rows.empty()) return context.Fail(kERROR_INTERNAL, "no level rows for the record");
    const int64_t level = record["level"].AsLong();
    // This also refuses a record whose promotion lies outside the level-limit row, since LevelCap
    // then gives -1 and no level is below that.
    if (level >= cap) return context.Fail(kERROR_LIMIT_REACHED, "the level is at its cap " + std::to_string(cap));
    if (gained <= 0) return context.Fail(kERROR_VALIDATION, "nothing to level up with");
    // Works on running totals so that one gain can cross several levels. With totals of 0, 100 and
    // 300 for levels 1 to 3, a record at level 1 with 50 that gains 200 has 250 in all: it reaches
    // level 2 and keeps 150.
    const int64_t total = TotalExpAt(rows, level) + record["exp"].AsLong() + gained;
    // Starting from the present level means a gap in the rows can leave the level where it is but
    // cannot lower it.
    int64_t reached = level;
    for (const JSONNode& row : rows)
        if (row["Level"].AsLong() <= cap && row["TotalExp"].AsLong() <= total) reached = std::max(reached, row["Level"].AsLong());
    record.Set("level", reached);
    // At the cap nothing is carried over. In the same example with a cap of 2, the record ends at
    // level 2 with 0 instead of 150, so the surplus does not come back after a promotion raises
    // the cap.
    record.Set("exp", reached >= cap ? 0 : total - TotalExpAt(rows, reached));
    return true;
}

// The level-limit row's cap at a promotion; -1 past its last promotion.
int64_t LevelCap(const JSONNode& limit, int64_t promotion) {
    // "promotion" counts from 0 and is the index into the list. With caps of 20, 30 and 40,
    // promotion 0 stops at 20, promotion 2 at 40, and promotion 3 gives -1, which Promote reads as
    // no further promotion.
    const std::vector<JSONNode> caps = limit["LimitLevel"].Children();
    if (promotion < 0 || promotion >= static_cast<int64_t>(caps.size())) return -1;
    return caps[static_cast<size_t>(promotion)]["AscendCount"].AsLong();
}

// Promotion: at the current cap, paying the cost group of the next promotion.
bool Promote(RuleContext& context, JSONNode& record, const JSONNode& limit, Items& items) {
    const int64_t promotion = record["promotion"].AsLong();
    // A missing row is told apart here, before LevelCap, so that broken table data is reported as
    // an internal error and not as a player who has reached the top.
    if (limit.IsNone()) return context.Fail(kERROR_INTERNAL, "no level-limit row");
    if (LevelCap(limit, promotion + 1) < 0) return context.Fail(kERROR_LIMIT_REACHED, "the highest promotion is reached");
    if (record["level"].AsLong() < LevelCap(limit, promotion))
        return context.Fail(kERROR_VALIDATION, "the level must reach its cap before a promotion");
    const std::vector<JSONNode> costs = limit["AscendCostGroup"].Children();
    // The cost list is indexed by the promotion being left: entry 0 pays for going from 0 to 1. It
    // may therefore be one entry shorter than the cap list, which also holds the cap of the last
    // promotion.
    if (promotion >= static_cast<int64_t>(costs.size())) return context.Fail(kERROR_INTERNAL, "no cost group of the promotion");
    if (!items.PayCostGroup(costs[static_cast<size_t>(promotion)]["Value"].AsLong())) return false;
    record.Set("promotion", promotion + 1);
    return true;
}

// Guides given up as material: owned, not the one upgraded, not locked, and not
// paired with an esper unless `pairedToo` (a limit break takes paired copies).
bool TakeGuides(RuleContext& context, Records& guides, const JSONNode& ids, const std::string& targetId,
                std::vector<JSONNode>& taken, bool pairedToo = false) {
    // Only collects the guides and removes none, so the caller can still refuse the request
    // afterwards. The lock check applies to limit breaks too; `pairedToo` lifts nothing but the
    // check on the esper.
    for (const JSONNode& id : ids.Children()) {
        JSONNode guide;
        if (!id.IsString()) return context.Fail(kERROR_VALIDATION, "\"useGuideList\" holds guide ids");
        if (!guides.Owned(id.Text(), guide)) return false;
        if (id.Text() == targetId || guide["isLock"].AsBool() || (!pairedToo && !guide["equipEsperId"].Text().empty()))
            return context.Fail(kERROR_NOT_OWNED, "guide " + id.Value() + " cannot be used as material");
        // A guide listed twice would bring its experience or its steps twice while only one guide
        // could be removed for it.
        for (const JSONNode& earlier : taken)
            if (earlier["guideId"].Text() == id.Text()) return context.Fail(kERROR_VALIDATION, "a guide is listed twice");
        taken.push_back(guide);
    }
    return true;
}

// Where a kind of record lives in the player's state: the answer member that holds the list and
// the key that identifies one entry. Handlers pass both to Records, which keeps the two names
// together for each kind.
struct Growing {
    const char* Member;
    const char* IdKey;
};
constexpr Growing kESPERS{"esperList", "esperId"};
constexpr Growing kGUIDES{"guideList", "guideId"};
constexpr Growing kCHIPSETS{"chipsetList", "chipsetId"};

// Experience comes from items alone. The cap follows from the esper's promotion and the level rows
// from its actor's grade, so both are looked up through the actor row before the gain is worked
// out.
bool EsperLevelUp(RuleContext& context) {
    std::string esperId;
    JSONNode useItems, esper;
    if (!ReadText(context, "esperId", esperId) || !ReadArray(context, "useItemList", useItems)) return false;
    Records espers(context, kESPERS.Member, kESPERS.IdKey);
    if (!espers.Owned(esperId, esper)) return false;
    const ServerTables& tables = context.World.Tables;
    const JSONNode actor = tables.Row("ActorData", esper["tid"].AsLong());
    const int64_t cap = LevelCap(tables.Row("ActorLevelLimit", actor["ActorLevelLimitID"].AsLong()), esper["promotion"].AsLong());
    Items items(context);
    int64_t exp = 0;
    int64_t gold = 0;
    if (!SpendExpItems(context, useItems, "Item_Exp_Actor_", 4, items, exp, &gold)) return false;
    // One payment covers the materials of the whole request. Rows without a numeric price add
    // nothing, and with a sum of 0 the payment is skipped.
    if (gold > 0 && !items.Pay(kGOLD, gold)) return false;
    // Must be read before GainExp, which overwrites "level". The mission event needs the
    // difference: going from level 5 to 8 reports an amount of 3 and a best of 8, and a gain too
    // small for a level reports an amount of 0.
    const int64_t levelBefore = esper["level"].AsLong();
    if (!GainExp(context, esper, LevelRows(tables, "ActorLevel", "GradeGroup", actor["Grade"].AsLong()), cap, exp)) return false;
    espers.Touch();
    context.Data.Set("getItemList", JSONNode::NewArray());
    // Subject Esper, action EsperLevelUp: the levels gained add up, the best level reached is kept.
    MissionEvent event;
    event.Subject = 2;
    event.Action = 1;
    event.Amount = esper["level"].AsLong() - levelBefore;
    event.Best = esper["level"].AsLong();
    event.Members = {esper["tid"].AsLong()};
    return items.Save() && espers.Save() && RaiseMissions(context, event);
}

// The player's level and experience stay as they are; only "promotion" rises, and with it the cap
// that EsperLevelUp reads for the next level-up.
bool EsperPromotion(RuleContext& context) {
    std::string esperId;
    JSONNode esper;
    if (!ReadText(context, "esperId", esperId)) return false;
    Records espers(context, kESPERS.Member, kESPERS.IdKey);
    if (!espers.Owned(esperId, esper)) return false;
    const ServerTables& tables = context.World.Tables;
    const JSONNode actor = tables.Row("ActorData", esper["tid"].AsLong());
    Items items(context);
    if (!Promote(context, esper, tables.Row("ActorLevelLimit", actor["ActorLevelLimitID"].AsLong()), items)) return false;
    espers.Touch();
    return items.Save() && espers.Save();
}

// A limit break of an esper spends one of its limit-break material per step.
bool EsperLimitBreak(RuleContext& context) {
    std::string esperId;
    JSONNode esper;
    if (!ReadText(context, "esperId", esperId)) return false;
    Records espers(context, kESPERS.Member, kESPERS.IdKey);
    if (!espers.Owned(esperId, esper)) return false;
    const ServerTables& tables = context.World.Tables;
    // The second value of this row is the highest number of steps. Its first value is the number
    // of skill levels each step adds, which EsperSkillUp reads for its cap.
    const auto maxSteps = static_cast<int64_t>(ConfigValue(tables, "Skill_MaxUp_01", 1));
    if (esper["limitBreak"].AsLong() >= maxSteps) return context.Fail(kERROR_LIMIT_REACHED, "the highest limit break is reached");
    Items items(context);
    const int64_t material = tables.Row("ActorData", esper["tid"].AsLong())["MaxUpMaterial"].AsLong();
    if (material == 0) return context.Fail(kERROR_INTERNAL, "the esper has no limit-break material");
    if (!items.Pay(material, 1)) return false;
    esper.Set("limitBreak", esper["limitBreak"].AsLong() + 1);
    espers.Touch();
    return items.Save() && espers.Save();
}

// "skillType" counts from 0: normal, active, special, passive.
bool EsperSkillUp(RuleContext& context) {
    static constexpr const char* kCOST_MEMBERS[] = {"NormalAttack", "Active1S", "Ultimate", "Passive"};
    std::string esperId;
    int64_t skillType = 0;
    JSONNode esper;
    if (!ReadText(context, "esperId", esperId) || !ReadInt(context, "skillType", skillType)) return false;
    // This check has to come before the type is used, because it indexes both the esper's level
    // array and the four cost columns above.
    if (skillType < 0 || skillType > 3) return context.Fail(kERROR_VALIDATION, "\"skillType\" must be 0 to 3");
    Records espers(context, kESPERS.Member, kESPERS.IdKey);
    if (!espers.Owned(esperId, esper)) return false;
    const ServerTables& tables = context.World.Tables;
    JSONNode levels = esper["skillLevel"];
    if (!levels.IsArray() || levels.Count() <= skillType) return context.Fail(kERROR_INTERNAL, "the esper has no skill levels");
    const int64_t level = levels[static_cast<int>(skillType)].AsLong();
    // The cap: the skill type's base, raised by each limit-break step up to its extra.
    char key[24];
    // The row number is one more than the type: type 1 reads "Skill_MaxLevel_02". The longest key
    // made here is 17 characters, which fits the buffer with its end mark.
    std::snprintf(key, sizeof key, "Skill_MaxLevel_%02d", static_cast<int>(skillType + 1));
    const auto base = static_cast<int64_t>(ConfigValue(tables, key, 0));
    const auto extra = static_cast<int64_t>(ConfigValue(tables, key, 1));
    const auto perStep = static_cast<int64_t>(ConfigValue(tables, "Skill_MaxUp_01", 0));
    // With a base of 5, an extra of 3 and 1 level per step, two limit-break steps give a cap of 7.
    // Five steps would give 10 but are held at 8, since the extra is the most that limit breaks
    // can add.
    const int64_t cap = base + std::min(extra, esper["limitBreak"].AsLong() * perStep);
    if (level >= cap) return context.Fail(kERROR_LIMIT_REACHED, "the skill level is at its cap " + std::to_string(cap));
    // The cost rows are found by the esper's table id, as the skill screen finds them.
    const int64_t group = esper["tid"].AsLong();
    JSONNode cost;
    for (const JSONNode& row : tables.Rows("ActorSkillUp"))
        if (row["SkillUpGroup"].AsLong() == group && row["SkillLevel"].AsLong() == level + 1) cost = row[kCOST_MEMBERS[skillType]];
    // The cost stays without an array when no row exists for the next level. The request is then
    // refused as a reached limit, even where the configured cap would still allow a level.
    if (!cost.IsArray()) return context.Fail(kERROR_LIMIT_REACHED, "no skill-up row for level " + std::to_string(level + 1));
    Items items(context);
    // One level can cost several kinds of items. The level is written only after each price in the
    // list has been paid.
    for (const JSONNode& entry : cost.Children())
        if (!items.PayPrice(entry["Index"].AsLong(), entry["Qty"].AsLong())) return false;
    levels.SetAt(static_cast<int>(skillType), level + 1);
    espers.Touch();
    return items.Save() && espers.Save();
}

// A guide given up as material brings the base experience of its grade (R, SR and
// SSR: the second value of "Item_Resolve_GuideValue_1" to "_3") and what it gained.
int64_t GuideMaterialExp(const ServerTables& tables, const JSONNode& guide) {
    const int64_t grade = tables.Row("GuideData", guide["tid"].AsLong())["Grade"].AsLong();
    int64_t exp = 0;
    // Grades 3, 4 and 5 map to rows 1, 2 and 3. A grade 4 guide with a base of 200, standing at a
    // level whose total is 300 with 50 on top, brings 550. Other grades bring only what they
    // gained.
    if (grade >= 3 && grade <= 5) exp = static_cast<int64_t>(ConfigValue(tables, Numbered("Item_Resolve_GuideValue_", static_cast<int>(grade - 2)), 1));
    return exp + TotalExpAt(LevelRows(tables, "GuideLevel", "GradeGroup", grade), guide["level"].AsLong()) + guide["exp"].AsLong();
}

// The gold a guide given up as material costs: the text value of its grade's row (R, SR, SSR).
int64_t GuideMaterialGold(const ServerTables& tables, const JSONNode& guide) {
    const int64_t grade = tables.Row("GuideData", guide["tid"].AsLong())["Grade"].AsLong();
    // The price depends on the grade alone: a material's level raises the experience it gives but
    // not the gold it costs. Grades outside 3 to 5 cost nothing.
    return grade >= 3 && grade <= 5 ? GoldOf(tables, Numbered("Item_Resolve_GuideValue_", static_cast<int>(grade - 2))) : 0;
}

// Items and eaten guides feed one experience sum and one cost sum, so a request may use either
// list or both. With both empty the sum is 0, which GainExp refuses.
bool GuideLevelUp(RuleContext& context) {
    std::string guideId;
    JSONNode useItems, useGuides, guide;
    if (!ReadText(context, "guideId", guideId) || !ReadArray(context, "useItemList", useItems) ||
        !ReadArray(context, "useGuideList", useGuides))
        return false;
    Records guides(context, kGUIDES.Member, kGUIDES.IdKey);
    if (!guides.Owned(guideId, guide)) return false;
    const ServerTables& tables = context.World.Tables;
    const JSONNode row = tables.Row("GuideData", guide["tid"].AsLong());
    const int64_t cap = LevelCap(tables.Row("GuideLevelLimit", row["GuideLevelLimit"].AsLong()), guide["promotion"].AsLong());
    Items items(context);
    int64_t exp = 0;
    int64_t cost = 0;
    std::vector<JSONNode> eaten;
    if (!SpendExpItems(context, useItems, "Item_Exp_Guide_", 4, items, exp, &cost) ||
        !TakeGuides(context, guides, useGuides, guideId, eaten))
        return false;
    for (const JSONNode& material : eaten) {
        exp += GuideMaterialExp(tables, material);
        if (!Plus(context, cost, GuideMaterialGold(tables, material), cost)) return false;
    }
    // The cost is paid in the currency the first experience row names (gold when it names none).
    const auto currency = static_cast<int64_t>(ConfigValue(tables, "Item_Exp_Guide_1", 2));
    if (cost > 0 && !items.Pay(currency > 0 ? currency : kGOLD, cost)) return false;
    if (!GainExp(context, guide, LevelRows(tables, "GuideLevel", "GradeGroup", row["Grade"].AsLong()), cap, exp)) return false;
    guides.Touch();
    // The eaten guides go only after GainExp has accepted the gain. No esper needs an update here
    // because TakeGuides was called without `pairedToo` and has refused paired guides.
    for (const JSONNode& material : eaten) guides.Remove(material["guideId"].Value());
    return items.Save() && guides.Save();
}

// Works as EsperPromotion does, with the cap and cost lists taken from the guide's own level-limit
// row.
bool GuidePromotion(RuleContext& context) {
    std::string guideId;
    JSONNode guide;
    if (!ReadText(context, "guideId", guideId)) return false;
    Records guides(context, kGUIDES.Member, kGUIDES.IdKey);
    if (!guides.Owned(guideId, guide)) return false;
    const ServerTables& tables = context.World.Tables;
    const JSONNode row = tables.Row("GuideData", guide["tid"].AsLong());
    Items items(context);
    if (!Promote(context, guide, tables.Row("GuideLevelLimit", row["GuideLevelLimit"].AsLong()), items)) return false;
    guides.Touch();
    return items.Save() && guides.Save();
}

// A guide's limit break eats guides of its own kind: each brings one step and
// the steps it had itself, up to the highest step ("Guide_MaxUp_01"'s second
// value). A paired copy may be eaten; its esper is left without a guide.
bool GuideLimitBreak(RuleContext& context) {
    std::string guideId;
    JSONNode useGuides, guide;
    if (!ReadText(context, "guideId", guideId) || !ReadArray(context, "useGuideList", useGuides)) return false;
    Records guides(context, kGUIDES.Member, kGUIDES.IdKey);
    if (!guides.Owned(guideId, guide)) return false;
    std::vector<JSONNode> eaten;
    if (!TakeGuides(context, guides, useGuides, guideId, eaten, true)) return false;
    for (const JSONNode& material : eaten)
        if (material["tid"].AsLong() != guide["tid"].AsLong())
            return context.Fail(kERROR_VALIDATION, "a limit break eats guides of the same kind only");
    const ServerTables& tables = context.World.Tables;
    const auto maxSteps = static_cast<int64_t>(ConfigValue(tables, "Guide_MaxUp_01", 1));
    if (eaten.empty()) return context.Fail(kERROR_NOT_ENOUGH, "no guide to break the limit with");
    int64_t steps = guide["limitBreak"].AsLong();
    // A guide at 1 step that eats one copy with 0 and one with 2 ends at 1 + 1 + 3 = 5. A negative
    // stored value counts as 0, so a copy brings at least its own step.
    for (const JSONNode& material : eaten) steps += 1 + std::max<int64_t>(0, material["limitBreak"].AsLong());
    // Past the top a copy's steps would be eaten for nothing.
    if (steps > maxSteps) return context.Fail(kERROR_LIMIT_REACHED, "the highest limit break is " + std::to_string(maxSteps));
    guide.Set("limitBreak", steps);
    guides.Touch();
    Records espers(context, kESPERS.Member, kESPERS.IdKey);
    for (const JSONNode& material : eaten) {
        const std::string paired = material["equipEsperId"].Value();
        guides.Remove(material["guideId"].Value());
        if (paired.empty()) continue;
        JSONNode esper = espers.Find(paired);
        // The pairing is written on both records, so the esper's side is cleared only if it still
        // names the eaten guide. An esper that names another guide by now keeps it.
        if (!esper.IsNone() && esper["equipGuideId"].Value() == material["guideId"].Value()) {
            esper.Set("equipGuideId", "");
            espers.Touch();
        }
    }
    return guides.Save() && espers.Save();
}

// ---- Chipsets ----------------------------------------------------------------------

// A sub option drawn from an option group: every (row, value) place weighs its ratio.
JSONNode DrawOption(RuleContext& context, int64_t group, bool isLock = false) {
    struct Place {
        int64_t Row, Value, Weight;
    };
    std::vector<Place> places;
    int64_t total = 0;
    for (const JSONNode& row : context.World.Tables.Rows("ChipsetOptionGroup")) {
        if (row["SubGroup"].AsLong() != group) continue;
        for (int n = 1; n <= kSUB_VALUES; ++n) {
            const int64_t value = row[Numbered("SubValue_", n)].AsLong(), weight = row[Numbered("SubValueRatio_", n)].AsLong();
            // A value of 0 or a weight of 0 or less takes no part in the draw, and leaving it out
            // of the total keeps the roll in step with the places listed.
            if (value == 0 || weight <= 0) continue;
            places.push_back({row["Index"].AsLong(), value, weight});
            total += weight;
        }
    }
    JSONNode option = JSONNode::NewObject();
    // The roll walks through the weights in table order. With weights of 50, 30 and 20 and a roll
    // of 65, the first place takes off 50, and the remaining 15 falls below 30, so the second
    // place is drawn.
    int64_t roll = Draw(context, total);
    for (const Place& place : places) {
        if (roll < place.Weight) {
            option.Set("optionTid", place.Row);
            option.Set("value", place.Value);
            break;
        }
        roll -= place.Weight;
    }
    option.Set("isLock", isLock);
    return option;
}

// A chipset's sub slots, made an array of its open slots.
JSONNode SubSlots(JSONNode& chipset) {
    // A chipset that has no slots yet may lack the array, and callers need one to count and
    // extend. They edit the returned array directly and do not set it on the chipset again.
    if (!chipset["subSlotData"].IsArray()) chipset.Set("subSlotData", JSONNode::NewArray());
    return chipset["subSlotData"];
}

// The shared start of the chipset handlers: it reads "chipsetId" from the request and fills both
// the player's record and its table row. The two are ready for use only when it returns true.
bool OwnedChipset(RuleContext& context, Records& chipsets, JSONNode& chipset, JSONNode& row) {
    std::string chipsetId;
    if (!ReadText(context, "chipsetId", chipsetId) || !chipsets.Owned(chipsetId, chipset)) return false;
    row = context.World.Tables.Row("Chipset", chipset["tid"].AsLong());
    if (row.IsNone()) return context.Fail(kERROR_INTERNAL, "no chipset row " + chipset["tid"].Value());
    return true;
}

// The required level is the first value of the configuration row named by the key, so grants and
// resets can open at different levels.
bool NeedLevel(RuleContext& context, const JSONNode& chipset, std::string_view key) {
    const auto level = static_cast<int64_t>(ConfigValue(context.World.Tables, key, 0));
    if (chipset["level"].AsLong() < level) return context.Fail(kERROR_VALIDATION, "the chipset needs level " + std::to_string(level));
    return true;
}

bool ChipsetLevelUp(RuleContext& context) {
    JSONNode useItems, chipset, row;
    Records chipsets(context, kCHIPSETS.Member, kCHIPSETS.IdKey);
    if (!ReadArray(context, "useItemList", useItems) || !OwnedChipset(context, chipsets, chipset, row)) return false;
    const ServerTables& tables = context.World.Tables;
    Items items(context);
    int64_t exp = 0;
    int64_t cost = 0;
    if (!SpendExpItems(context, useItems, "Item_Exp_Chipset_", 3, items, exp, &cost)) return false;
    // Each material's price (the row's string value) is paid in the currency the first row names.
    const auto currency = static_cast<int64_t>(ConfigValue(tables, "Item_Exp_Chipset_1", 2));
    if (cost > 0 && !items.Pay(currency > 0 ? currency : kGOLD, cost)) return false;
    const auto cap = static_cast<int64_t>(ConfigValue(tables, "Item_Chipset_MaxLevel", 0));
    if (!GainExp(context, chipset, LevelRows(tables, "ChipsetLevel", "ChipsetTypeGroup", row["ChipsetTypeGroup"].AsLong()), cap, exp))
        return false;
    // Sub slots open in order as the level reaches their opening level.
    JSONNode slots = SubSlots(chipset);
    // Begins after the slots already open, so earlier draws are kept, and stops at the first slot
    // that stays closed. With opening levels of 5, 10 and 15 and one slot open, reaching level 12
    // opens the second only, while reaching 15 opens two at once. It has to follow GainExp,
    // because it compares the new level.
    for (int n = slots.Count() + 1; n <= kSUB_SLOTS; ++n) {
        const int64_t opens = row[Numbered("SubOpenLv_", n)].AsLong();
        if (opens <= 0 || chipset["level"].AsLong() < opens) break;
        slots.Add(DrawOption(context, row[Numbered("SubGroup_", n)].AsLong()));
    }
    chipsets.Touch();
    context.Data.Set("getItemList", JSONNode::NewArray());
    return items.Save() && chipsets.Save();
}

// Grant essence raises one open sub option to the top value of its option row.
bool ChipsetGrantEssence(RuleContext& context) {
    JSONNode chipset, row;
    int64_t slotNumber = 0;
    Records chipsets(context, kCHIPSETS.Member, kCHIPSETS.IdKey);
    if (!OwnedChipset(context, chipsets, chipset, row) || !ReadInt(context, "slotNumber", slotNumber)) return false;
    if (!NeedLevel(context, chipset, "Item_Chipset_GrantOpenLv")) return false;
    JSONNode slots = SubSlots(chipset);
    // Slot numbers in requests count from 1 and the array from 0. Only open slots are in the
    // array, so its length is the highest number accepted.
    if (slotNumber < 1 || slotNumber > slots.Count()) return context.Fail(kERROR_VALIDATION, "the sub slot is not open");
    JSONNode option = slots[static_cast<int>(slotNumber - 1)];
    const ServerTables& tables = context.World.Tables;
    const JSONNode optionRow = tables.Row("ChipsetOptionGroup", option["optionTid"].AsLong());
    if (optionRow.IsNone()) return context.Fail(kERROR_INTERNAL, "no option row " + option["optionTid"].Value());
    int64_t top = 0;
    // The top is the last column in use, not the largest number found, so the values of an option
    // row must be listed in rising order of worth.
    for (int n = 1; n <= kSUB_VALUES; ++n)
        if (const int64_t value = optionRow[Numbered("SubValue_", n)].AsLong(); value != 0) top = value;
    if (top == 0) return context.Fail(kERROR_INTERNAL, "option row " + option["optionTid"].Value() + " has no values");
    // Checked before the payment, so an option that cannot get better costs the player nothing.
    if (option["value"].AsLong() == top) return context.Fail(kERROR_LIMIT_REACHED, "the sub option is at its top value");
    Items items(context);
    if (!items.PayPrice(static_cast<int64_t>(ConfigValue(tables, "Item_Chipset_GrantEssenceCost", 0)),
                        static_cast<int64_t>(ConfigValue(tables, "Item_Chipset_GrantEssenceCost", 1))))
        return false;
    option.Set("value", top);
    chipsets.Touch();
    return items.Save() && chipsets.Save();
}

// The checks and the price of a sub-option reset: its opening level, the reset
// count, and a lock cost by the number of locked slots.
bool PayReset(RuleContext& context, const JSONNode& chipset, JSONNode& slots, Items& items, int& locked) {
    // Only checks and pays: the callers raise "resetCount" themselves once the new options are in
    // place.
    const ServerTables& tables = context.World.Tables;
    if (!NeedLevel(context, chipset, "Item_Chipset_ResetOpenLv")) return false;
    if (chipset["resetCount"].AsLong() >= static_cast<int64_t>(ConfigValue(tables, "Item_Chipset_MaxReset", 0)))
        return context.Fail(kERROR_LIMIT_REACHED, "no resets left");
    locked = 0;
    for (const JSONNode& option : slots.Children()) locked += option["isLock"].AsBool() ? 1 : 0;
    // At least one slot must be free to change. A chipset with no open slots has 0 locked of 0 and
    // is refused here as well.
    if (locked >= slots.Count()) return context.Fail(kERROR_VALIDATION, "every sub slot is locked");
    // The price row follows the locks: "…LockCost1" with none locked, as the client shows it.
    const std::string key = Numbered("Item_Chipset_LockCost", locked + 1);
    if (!items.PayPrice(static_cast<int64_t>(ConfigValue(tables, key, 0)), static_cast<int64_t>(ConfigValue(tables, key, 1)))) return false;
    return true;
}

bool ChipsetResetRandom(RuleContext& context) {
    JSONNode chipset, row;
    Records chipsets(context, kCHIPSETS.Member, kCHIPSETS.IdKey);
    if (!OwnedChipset(context, chipsets, chipset, row)) return false;
    JSONNode slots = SubSlots(chipset);
    Items items(context);
    int locked = 0;
    if (!PayReset(context, chipset, slots, items, locked)) return false;
    // Slot i draws from the group in column i + 1, so a slot stays within its own group however
    // often it is reset. Locked slots keep both their option and their place.
    for (int i = 0; i < slots.Count(); ++i)
        if (!slots[i]["isLock"].AsBool()) slots.SetAt(i, DrawOption(context, row[Numbered("SubGroup_", i + 1)].AsLong()));
    chipset.Set("resetCount", chipset["resetCount"].AsLong() + 1);
    chipset.Set("updateData", context.Now);
    chipsets.Touch();
    return items.Save() && chipsets.Save();
}

// A targeted reset puts the pick-up option "targetOption" with the value
// "targetValue" in the first unlocked slot whose group offers both; the other
// unlocked slots are drawn again.
bool ChipsetResetTarget(RuleContext& context) {
    JSONNode chipset, row;
    int64_t targetOption = 0;
    double targetValue = 0;
    Records chipsets(context, kCHIPSETS.Member, kCHIPSETS.IdKey);
    if (!OwnedChipset(context, chipsets, chipset, row) || !ReadInt(context, "targetOption", targetOption) ||
        !ReadNumber(context, "targetValue", targetValue))
        return false;
    const ServerTables& tables = context.World.Tables;
    const JSONNode pickup = tables.Row("ChipsetPickupOption", targetOption);
    if (pickup.IsNone()) return context.Fail(kERROR_VALIDATION, "no pick-up option " + std::to_string(targetOption));
    JSONNode slots = SubSlots(chipset);
    Items items(context);
    int locked = 0;
    if (!PayReset(context, chipset, slots, items, locked)) return false;
    int targetSlot = -1;
    JSONNode target;
    // The search ends before any slot is redrawn, because the target's place must be known first.
    // If slot 1 is locked and the group of slot 2 lacks the option, slot 3 gets it.
    for (int i = 0; i < slots.Count() && targetSlot < 0; ++i) {
        if (slots[i]["isLock"].AsBool()) continue;
        for (const JSONNode& option : tables.Rows("ChipsetOptionGroup")) {
            if (option["SubGroup"].AsLong() != row[Numbered("SubGroup_", i + 1)].AsLong() ||
                option["SubStatType"].AsLong() != pickup["SubStatType"].AsLong() ||
                option["SubValueType"].AsLong() != pickup["SubValueType"].AsLong())
                continue;
            for (int n = 1; n <= kSUB_VALUES; ++n)
                if (option[Numbered("SubValue_", n)].AsLong() != 0 && option[Numbered("SubValue_", n)].AsDouble() == targetValue) {
                    targetSlot = i;
                    target = JSONNode::NewObject();
                    target.Set("optionTid", option["Index"].AsLong());
                    target.Set("value", option[Numbered("SubValue_", n)].AsLong());
                    target.Set("isLock", false);
                }
            if (targetSlot >= 0) break;
        }
    }
    // The price has been taken from `items` by now, but this returns before Save is reached.
    if (targetSlot < 0) return context.Fail(kERROR_VALIDATION, "no unlocked sub slot offers the target option and value");
    for (int i = 0; i < slots.Count(); ++i) {
        if (slots[i]["isLock"].AsBool()) continue;
        slots.SetAt(i, i == targetSlot ? target : DrawOption(context, row[Numbered("SubGroup_", i + 1)].AsLong()));
    }
    chipset.Set("resetCount", chipset["resetCount"].AsLong() + 1);
    chipset.Set("updateData", context.Now);
    chipsets.Touch();
    return items.Save() && chipsets.Save();
}

bool ChipsetSubSlotLock(RuleContext& context) {
    JSONNode chipset, row;
    int64_t slotNumber = 0;
    bool isLock = false;
    Records chipsets(context, kCHIPSETS.Member, kCHIPSETS.IdKey);
    if (!OwnedChipset(context, chipsets, chipset, row) || !ReadInt(context, "slotNumber", slotNumber) || !ReadBool(context, "isLock", isLock))
        return false;
    JSONNode slots = SubSlots(chipset);
    if (slotNumber < 1 || slotNumber > slots.Count()) return context.Fail(kERROR_VALIDATION, "the sub slot is not open");
    JSONNode option = slots[static_cast<int>(slotNumber - 1)];
    // The limit is checked only when an open slot becomes locked. Locking a locked slot again
    // changes nothing and succeeds, and unlocking is allowed at any count. With a limit of 2 and
    // two slots locked, a third lock is refused.
    if (isLock && !option["isLock"].AsBool()) {
        int locked = 0;
        for (const JSONNode& other : slots.Children()) locked += other["isLock"].AsBool() ? 1 : 0;
        if (locked >= static_cast<int>(ConfigValue(context.World.Tables, "Item_Chipset_MaxLock", 0)))
            return context.Fail(kERROR_LIMIT_REACHED, "no more sub slots can be locked");
    }
    option.Set("isLock", isLock);
    chipsets.Touch();
    return chipsets.Save();
}

} // namespace

// The map keeps only views of its keys, so each path must outlive it, as these string literals do;
// a path built at run time would need storage of its own. Adding a path that is already present
// replaces its rule.
void AddGrowthRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["esper/levelUp"] = EsperLevelUp;
    rules["esper/promotionUp"] = EsperPromotion;
    rules["esper/limitBreak"] = EsperLimitBreak;
    rules["esper/skillUp"] = EsperSkillUp;
    rules["guide/levelUp"] = GuideLevelUp;
    rules["guide/promotionUp"] = GuidePromotion;
    rules["guide/limitBreak"] = GuideLimitBreak;
    rules["chipset/levelUp"] = ChipsetLevelUp;
    rules["chipset/useGrantEssence"] = ChipsetGrantEssence;
    rules["chipset/resetSubSlotRandom"] = ChipsetResetRandom;
    rules["chipset/resetSubSlotTarget"] = ChipsetResetTarget;
    rules["chipset/updateSubSlotLock"] = ChipsetSubSlotLock;
}

} // namespace server
