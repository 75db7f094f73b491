/*
 * Carries the work the rules have in common: reading request fields, changing items and owned
 * records, granting rewards, reckoning game days, looking up tables, and judging battles, unlocks
 * and mails. Items, Records and Grants load their lists when built, change them in memory, and
 * store them only in Save, which also puts each changed list whole into the answer. A rule that
 * pays and grants should therefore do both through one Items and call Save last. Readers, payments
 * and grants refuse through Fail and return its false, which the caller passes on so that the
 * transaction is rolled back.
 */
#include "server/RuleHelpers.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/DateTime.h"
#include "server/ErrorCodes.h"

namespace server {

using platform::JSONNode;

namespace {

// Chances are in percent: this is both the chance of a reward that names none and the bound of the
// roll.
constexpr int kPROB_ALWAYS = 100;

// Returns the false of Fail, so that a reader can refuse in one statement.
bool WrongType(RuleContext& context, std::string_view key, const char* type) {
    return context.Fail(kERROR_VALIDATION, "\"" + std::string(key) + "\" must be " + type);
}

} // namespace

// A missing field is refused like one of the wrong type, and `value` is then left as the caller
// set it.
bool ReadInt(RuleContext& context, std::string_view key, int64_t& value) {
    const JSONNode node = context.Body[key];
    if (!node.IsInteger()) return WrongType(context, key, "an integer");
    value = node.AsLong();
    return true;
}

bool ReadBool(RuleContext& context, std::string_view key, bool& value) {
    const JSONNode node = context.Body[key];
    if (!node.IsBool()) return WrongType(context, key, "a boolean");
    value = node.AsBool();
    return true;
}

bool ReadText(RuleContext& context, std::string_view key, std::string& value) {
    const JSONNode node = context.Body[key];
    if (!node.IsString()) return WrongType(context, key, "a string");
    value = node.Value();
    return true;
}

// Unlike the other readers this one assigns before it checks, so after a refusal `value` holds
// whatever the request sent.
bool ReadArray(RuleContext& context, std::string_view key, JSONNode& value) {
    value = context.Body[key];
    if (!value.IsArray()) return WrongType(context, key, "an array");
    return true;
}

bool ReadNumber(RuleContext& context, std::string_view key, double& value) {
    const JSONNode node = context.Body[key];
    if (!node.IsNumber()) return WrongType(context, key, "a number");
    value = node.AsDouble();
    return true;
}

// Both ends are allowed: with `most` 99, the counts 1 and 99 pass while 0 and 100 are refused.
bool ReadCount(RuleContext& context, std::string_view key, int64_t& value, int64_t most) {
    if (!ReadInt(context, key, value)) return false;
    if (value < 1 || value > most)
        return context.Fail(kERROR_VALIDATION, "\"" + std::string(key) + "\" must be 1 to " + std::to_string(most));
    return true;
}

// Multiplies counts that may come from a request. A product that does not fit is refused instead
// of wrapping round to a small or negative price.
bool Times(RuleContext& context, int64_t a, int64_t b, int64_t& out) {
    if (!CheckedMul(a, b, out)) return context.Fail(kERROR_VALIDATION, std::to_string(a) + " times " + std::to_string(b) + " is past any count");
    return true;
}

// The same guard for sums: `out` is to be used only when this returns true.
bool Plus(RuleContext& context, int64_t a, int64_t b, int64_t& out) {
    if (!CheckedAdd(a, b, out)) return context.Fail(kERROR_VALIDATION, std::to_string(a) + " and " + std::to_string(b) + " is past any count");
    return true;
}

// ---- Items -------------------------------------------------------------------------

Items::Items(RuleContext& context) : m_Context(context) {
    m_List = context.Store.Member(context.UserId, "itemList");
    if (!m_List.IsArray()) m_List = JSONNode::NewArray();
    // The charged items' counts are noted before anything changes; Save compares with them to see
    // which stock fell below full.
    for (const ChargedItem& item : ChargedItems(context.World.Tables)) m_ChargedBefore.emplace_back(item.ItemId, Count(item.ItemId));
}

// An item without an entry is held 0 times.
int64_t Items::Count(int64_t tid) const {
    for (const JSONNode& item : m_List.Children())
        if (item["tid"].AsLong() == tid) return item["count"].AsLong();
    return 0;
}

// Applies the change as given; AddWithin and Pay check limits and holdings before they come here.
// A negative count takes away, and an item used up keeps its entry with count 0.
void Items::Add(int64_t tid, int64_t count) {
    // Nothing to do leaves m_Changed alone, so Save neither writes nor answers the list.
    if (count == 0 || tid == 0) return;
    m_Changed = true;
    // The copied node shares its content with the list, so setting the count here changes m_List.
    for (JSONNode item : m_List.Children()) {
        if (item["tid"].AsLong() != tid) continue;
        item.Set("count", item["count"].AsLong() + count);
        item.Set("updateDate", m_Context.Now);
        return;
    }
    JSONNode item = JSONNode::NewObject();
    item.Set("tid", tid);
    item.Set("count", count);
    item.Set("updateDate", m_Context.Now);
    m_List.Add(item);
}

// All or nothing: with a "MaxStack" of 999 and 990 held, 9 more fit and 10 are refused. A limit of
// 0 means none, but a sum that overflows is refused even then.
bool Items::AddWithin(int64_t tid, int64_t count) {
    const int64_t limit = m_Context.World.Tables.Row("Item", tid)["MaxStack"].AsLong();
    int64_t after = 0;
    if (!CheckedAdd(Count(tid), count, after) || (limit > 0 && after > limit))
        return m_Context.Fail(kERROR_LIMIT_REACHED, "item " + std::to_string(tid) + " would pass its holding limit " + std::to_string(limit));
    Add(tid, count);
    return true;
}

bool Items::Pay(int64_t tid, int64_t count) {
    // A count of 0 or less must stop here: negated below, it would add items instead of taking
    // them.
    if (count <= 0) return m_Context.Fail(kERROR_VALIDATION, "a payment of " + std::to_string(count) + " of item " + std::to_string(tid));
    if (tid == 0) return m_Context.Fail(kERROR_INTERNAL, "a payment in no item");
    if (Count(tid) < count)
        return m_Context.Fail(kERROR_NOT_ENOUGH, "item " + std::to_string(tid) + ": " + std::to_string(count) + " needed, " +
                                                     std::to_string(Count(tid)) + " held");
    Add(tid, -count);
    return true;
}

// Takes `units` times the price of one: 150 each for 10 units is 1500. The number of units is
// checked first, so even a free purchase needs at least one.
bool Items::PayPrice(int64_t tid, int64_t each, int64_t units) {
    if (units < 1) return m_Context.Fail(kERROR_VALIDATION, "a price for " + std::to_string(units) + " units");
    if (each < 0) return m_Context.Fail(kERROR_INTERNAL, "a negative price of item " + std::to_string(tid));
    // A price in no item or of quantity 0 is free. Pay would refuse both, so they end here.
    if (tid == 0 || each == 0) return true;
    int64_t total = 0;
    if (!Times(m_Context, each, units, total)) return false;
    return Pay(tid, total);
}

// Entries are paid one after another. When a later one can't be paid, the earlier ones are already
// taken in memory, so the caller must give up and not call Save. Group 0 costs nothing; an unknown
// group is an internal error, not a free one.
bool Items::PayCostGroup(int64_t groupId, int64_t times) {
    if (groupId == 0) return true;
    const JSONNode group = m_Context.World.Tables.Row("CostGroup", groupId);
    if (group.IsNone()) return m_Context.Fail(kERROR_INTERNAL, "no cost group " + std::to_string(groupId));
    for (const JSONNode& entry : group["Item"].Children())
        if (!PayPrice(entry["Index"].AsLong(), entry["Qty"].AsLong(), times)) return false;
    return true;
}

bool Items::Save() {
    if (!m_Changed) return true;
    if (!SaveMember(m_Context, "itemList", m_List)) return false;
    m_Context.Data.Set("itemList", m_List);
    // Nothing refills while the stock is full: the first period starts when it falls below.
    for (const ChargedItem& item : ChargedItems(m_Context.World.Tables)) {
        // Only items marked ByHolding matter here, and one still at or above its full stock needs
        // no refill.
        if (!item.ByHolding || Count(item.ItemId) >= item.Most) continue;
        // A period restarts only when this request crossed the line. With a full stock of 120,
        // going from 130 to 110 restarts it, while going from 100 to 80 leaves the running period
        // as it is.
        for (const auto& [tid, before] : m_ChargedBefore)
            if (tid == item.ItemId && before >= item.Most && !RestartRefill(m_Context, item)) return false;
    }
    return true;
}

// ---- Owned records -----------------------------------------------------------------

Records::Records(RuleContext& context, std::string_view member, std::string_view idKey)
    : m_Context(context), m_Member(member), m_IdKey(idKey) {
    // An account that lacks the member starts from an empty list; it is stored only once something
    // changes.
    m_List = context.Store.Member(context.UserId, member);
    if (!m_List.IsArray()) m_List = JSONNode::NewArray();
}

JSONNode Records::Find(std::string_view id) const {
    // An empty id means no record, as in an unused equipment slot, and must not match one.
    if (id.empty()) return {};
    for (const JSONNode& record : m_List.Children())
        if (record[m_IdKey].Text() == id) return record;
    return {};
}

// Hands the record out through `record`, which is None after the refusal.
bool Records::Owned(std::string_view id, JSONNode& record) {
    record = Find(id);
    if (record.IsNone()) return m_Context.Fail(kERROR_NOT_OWNED, m_Member + ": no record \"" + std::string(id) + "\"");
    return true;
}

// Gives the first match in list order; guides, for one, can hold several records of the same tid.
JSONNode Records::FindByTid(int64_t tid) const {
    for (const JSONNode& record : m_List.Children())
        if (record["tid"].AsLong() == tid) return record;
    return {};
}

void Records::Add(JSONNode record) {
    m_List.Add(std::move(record));
    m_Changed = true;
}

// Rebuilds the list without the record. An id that matches nothing leaves the entries as they were
// but still marks the list changed.
void Records::Remove(std::string_view id) {
    JSONNode kept = JSONNode::NewArray();
    for (const JSONNode& record : m_List.Children())
        if (record[m_IdKey].Text() != id) kept.Add(record);
    m_List = kept;
    m_Changed = true;
}

// The id is the prefix and 48 random bits as 12 hex digits: 255 with 'E' gives E0000000000ff. With
// its terminator that is 14 characters, within the 24 of the buffer. The loop draws again while
// the id is taken in this list, so it is unique among this account's records of the kind and not
// beyond.
std::string Records::NewId(char prefix) const {
    for (;;) {
        char text[24];
        std::snprintf(text, sizeof text, "%c%012llx", prefix,
                      static_cast<unsigned long long>(m_Context.World.Random() & 0xffffffffffffULL));
        if (Find(text).IsNone()) return text;
    }
}

// The answer gets the whole list and not only the changed records; an unchanged list is left out.
bool Records::Save() {
    if (!m_Changed) return true;
    if (!SaveMember(m_Context, m_Member, m_List)) return false;
    m_Context.Data.Set(m_Member, m_List);
    return true;
}

// ---- Grants ------------------------------------------------------------------------

JSONNode NewEsper(const Records& espers, int64_t tid) {
    // Builds the record without adding it. The id is checked against the records already in
    // `espers`, so each record should be added before the next is built.
    JSONNode esper = JSONNode::NewObject();
    esper.Set("esperId", espers.NewId('E'));
    esper.Set("tid", tid);
    esper.Set("isFavorite", false);
    esper.Set("isLock", false);
    esper.Set("level", 1);
    esper.Set("exp", 0);
    esper.Set("limitBreak", 0);
    esper.Set("promotion", 0);
    esper.Set("equipGuideId", "");
    // This copy is the first; Grants::Add raises the number for each duplicate instead of creating
    // another record.
    esper.Set("getCount", 1);
    JSONNode skills = JSONNode::NewArray();
    // Four skills, each starting at level 1.
    for (int i = 0; i < 4; ++i) skills.Add(1);
    esper.Set("skillLevel", skills);
    JSONNode chipsets = JSONNode::NewArray();
    // Six chipset slots, where an empty id marks a free one.
    for (int i = 0; i < 6; ++i) chipsets.Add("");
    esper.Set("equipChipsetList", chipsets);
    return esper;
}

// Like NewEsper, leaves adding the record to the caller. There is no "getCount", since every guide
// obtained gets a record of its own.
JSONNode NewGuide(const Records& guides, int64_t tid) {
    JSONNode guide = JSONNode::NewObject();
    guide.Set("guideId", guides.NewId('G'));
    guide.Set("tid", tid);
    guide.Set("isFavorite", false);
    guide.Set("isLock", false);
    guide.Set("level", 1);
    guide.Set("exp", 0);
    guide.Set("limitBreak", 0);
    guide.Set("promotion", 0);
    guide.Set("equipEsperId", "");
    return guide;
}

Grants::Grants(RuleContext& context)
    : m_Context(context), m_Items(context), m_Espers(context, "esperList", "esperId"), m_Guides(context, "guideList", "guideId"),
      m_View(JSONNode::NewArray()) {}

// Grants one reward and lists it for the answer, treating each kind in its own way: items stack up
// to their limit, a repeated esper becomes a duplicate reward, and each guide is a new record. A
// count of 0 or less succeeds without doing anything. A refusal may come after earlier rewards
// were added in memory, so the caller must then not save.
bool Grants::Add(int64_t rewardType, int64_t tid, int64_t count, int64_t step) {
    if (count <= 0) return true;
    const ServerTables& tables = m_Context.World.Tables;
    // Takes the view by value, to add "step" only when the caller gave one.
    auto list = [&](JSONNode view) {
        if (step != 0) view.Set("step", step);
        m_View.Add(view);
    };
    if (rewardType == kREWARD_TYPE_ITEM) {
        if (!tables.HasRow("Item", tid)) return m_Context.Fail(kERROR_INTERNAL, "no item " + std::to_string(tid));
        if (!m_Items.AddWithin(tid, count)) return false;
        list(ViewReward(kREWARD_TYPE_ITEM, tid, count));
        return true;
    }
    if (rewardType == kREWARD_TYPE_ESPER) {
        if (!tables.HasRow("ActorData", tid)) return m_Context.Fail(kERROR_INTERNAL, "no esper " + std::to_string(tid));
        // One copy at a time, because the first may be new and the rest duplicates. Three of an
        // esper not yet owned make one record with "getCount" 3, two duplicate rewards and three
        // view entries.
        for (int64_t i = 0; i < count; ++i) {
            // Looked up before the record is added: `owned` stays None for a new esper, and
            // "isCreate" and "isFirst" below depend on that.
            JSONNode owned = m_Espers.FindByTid(tid);
            JSONNode extras = JSONNode::NewArray();
            if (owned.IsNone()) {
                m_Espers.Add(NewEsper(m_Espers, tid));
            } else {
                owned.Set("getCount", owned["getCount"].AsLong() + 1);
                // The count was changed on the record's own node, which m_Espers does not notice.
                // Unless it is told, Save takes the list for unchanged and skips it.
                m_Espers.Touch();
                // The duplicate's items go into the same m_Items as the other rewards and are
                // stored with them.
                extras = DuplicateEsperReward(m_Context, tid, m_Items);
            }
            JSONNode view = ViewReward(kREWARD_TYPE_ESPER, tid, 1);
            view.Set("isCreate", owned.IsNone());
            view.Set("isFirst", owned.IsNone());
            view.Set("getItem", extras);
            list(view);
        }
        return true;
    }
    if (rewardType == kREWARD_TYPE_GUIDE) {
        if (!tables.HasRow("GuideData", tid)) return m_Context.Fail(kERROR_INTERNAL, "no guide " + std::to_string(tid));
        const auto limit = static_cast<int64_t>(ConfigValue(tables, "Item_MaxStack_Guide", 0));
        // The whole count is checked before the first guide is made: with a limit of 500 and 498
        // held, 2 fit and 3 are refused. A limit of 0, also the value when none is configured,
        // means no limit.
        if (limit > 0 && static_cast<int64_t>(m_Guides.All().size()) + count > limit)
            return m_Context.Fail(kERROR_LIMIT_REACHED, "the guide storage cannot take the reward");
        for (int64_t i = 0; i < count; ++i) {
            // Asked before the guide is added, since afterwards the new record would be found and
            // no guide would count as the first.
            const bool isFirst = m_Guides.FindByTid(tid).IsNone();
            m_Guides.Add(NewGuide(m_Guides, tid));
            JSONNode view = ViewReward(kREWARD_TYPE_GUIDE, tid, 1);
            view.Set("isCreate", true);
            view.Set("isFirst", isFirst);
            view.Set("getItem", JSONNode::NewArray());
            list(view);
        }
        return true;
    }
    // An unknown kind refuses the request, so that no reward is dropped silently.
    return m_Context.Fail(kERROR_NOT_AVAILABLE, "a reward of kind " + std::to_string(rewardType) + " is not granted here");
}

// The view list is answered even when empty. The three lists follow in turn, and the first failure
// ends the chain.
bool Grants::Save() {
    m_Context.Data.Set("viewRewardList", m_View);
    return m_Items.Save() && m_Espers.Save() && m_Guides.Save();
}

// ---- Game days ---------------------------------------------------------------------

namespace {

// "ResetTime" holds hours and minutes as one number, so 430 is half past four: 4 times 3600000
// plus 30 times 60000, or 16200000 milliseconds.
int64_t ResetOffset(const ServerTables& tables) {
    const auto hhmm = static_cast<int64_t>(ConfigValue(tables, "ResetTime", 0, 0));
    return (hhmm / 100) * 3600000 + (hhmm % 100) * 60000;
}

// Division in C++ cuts towards zero, which would put moments before 1970 on the wrong day. Here -1
// by 7 gives -1: the quotient 0 less 1, because there is a remainder and the signs differ.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// The game day number of a moment: days since 1970-01-01 on the Korean wall
// clock shifted back by the reset time.
int64_t GameDay(const ServerTables& tables, int64_t now) {
    // With a reset at 04:30, a moment at 03:00 Korean time still belongs to the game day that
    // began the morning before.
    return FloorDiv(platform::UtcToKoreanTime(now) - ResetOffset(tables), kDAY_MS);
}

// The reverse of GameDay: the reset offset is added back before the change to UTC, so the result
// is the moment of the reset itself and not midnight.
int64_t StartOfGameDay(const ServerTables& tables, int64_t day) {
    return platform::KoreanToUtcTime(day * kDAY_MS + ResetOffset(tables));
}

} // namespace

// Going to the day number and back rounds a moment down to the latest reset.
int64_t DayStart(const ServerTables& tables, int64_t now) { return StartOfGameDay(tables, GameDay(tables, now)); }

// Brings an account into the current game day. Tickets are refilled on each call; the daily
// counters, purchase counters and attendance run only on the first call of a day, which the stored
// "_dayStart" remembers.
bool StartPlayerDay(RuleContext& context) {
    static constexpr const char* kDAY_MEMBER = "_dayStart";
    static constexpr const char* kDAILY_COUNTERS[] = {"chargeCountStamina", "chargeCountDungeonTicket", "chargeCountChat"};
    if (!RefillTickets(context)) return false;
    const int64_t today = DayStart(context.World.Tables, context.Now);
    const platform::JSONNode started = context.Store.Member(context.UserId, kDAY_MEMBER);
    // A stored start later than today's also counts as done, so a clock that moves back does not
    // begin a day twice.
    if (started.IsInteger() && started.AsLong() >= today) return true;
    platform::JSONNode userState = context.Store.Member(context.UserId, "userState");
    if (userState.IsObject()) {
        // Written and answered only when a counter was not already 0.
        bool changed = false;
        for (const char* counter : kDAILY_COUNTERS)
            if (userState.HasKey(counter) && userState[counter].AsLong() != 0) {
                userState.Set(counter, 0);
                changed = true;
            }
        if (changed && !SaveMember(context, "userState", userState)) return false;
        // A client that was running when the day turned learns of it with this answer.
        if (changed) context.Data.Set("userState", userState);
    }
    platform::JSONNode purchases = context.Store.Member(context.UserId, "purchaseList");
    // The counters are renewed in `purchases` itself, which is stored only when the call reports a
    // change.
    if (purchases.IsArray() && RenewPurchaseCounters(context.World.Tables, purchases, context.Now)) {
        if (!SaveMember(context, "purchaseList", purchases)) return false;
        context.Data.Set("purchaseList", purchases);
    }
    // The marker comes last: when a step before it fails, the day is not marked as started and the
    // next request tries again.
    return StartAttendanceDay(context) && SaveMember(context, kDAY_MEMBER, platform::JSONNode(today));
}

int64_t WeekStart(const ServerTables& tables, int64_t now) {
    const int64_t day = GameDay(tables, now);
    // 1970-01-01 was a Thursday (4).
    const int64_t weekday = ((day + 4) % 7 + 7) % 7;
    // The weekday a week starts on, counted from Sunday as 0; without a configured value it is
    // Monday.
    const auto first = static_cast<int64_t>(ConfigValue(tables, "MissionResetDay", 0, 1));
    // Goes back to the last such weekday. With weeks starting on Monday, Wednesday gives 3 - 1, so
    // 2 days back; Sunday gives 0 - 1, which the added 7 turns into 6 days back.
    return StartOfGameDay(tables, day - ((weekday - first) % 7 + 7) % 7);
}

int64_t MonthStart(const ServerTables& tables, int64_t now) {
    // The day of the month by the civil calendar of the game day.
    const int64_t z = GameDay(tables, now) + 719468;
    // The civil calendar repeats every 400 years, or 146097 days. The day count was moved to start
    // on a 1st of March, which puts the leap day at the end of a year, where it does not shift the
    // months before it.
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The year within the 400, with the leap days taken out: one in 4 years, none in 100, one in
    // 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The month counted from March as 0. Month lengths from March on follow a pattern of 153 days
    // in five months, which this division and the next line use.
    const int64_t mp = (5 * doy + 2) / 153;
    // Game day 31, a 1st of February, gives day 337 of the year and month 11, and 337 - 337 + 1 is
    // 1.
    const int64_t dayOfMonth = doy - (153 * mp + 2) / 5 + 1;
    // Steps back to the 1st: on the 15th that is 14 days.
    return StartOfGameDay(tables, GameDay(tables, now) - (dayOfMonth - 1));
}

// ---- Passes and roulettes -----------------------------------------------------------

std::vector<JSONNode> PassLevels(const ServerTables& tables, int64_t passGroup) {
    // Collects the group's rows and sorts them by level, because PassLevelReached walks them
    // upwards and the table's order need not be that.
    std::vector<JSONNode> rows;
    for (const JSONNode& row : tables.Rows("PassList"))
        if (row["PassGroup"].AsLong() == passGroup) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const JSONNode& a, const JSONNode& b) { return a["Level"].AsLong() < b["Level"].AsLong(); });
    return rows;
}

// At least 1, so that a level whose row names no need is not reached with no experience at all.
int64_t PassLevelNeed(const JSONNode& row) { return std::max<int64_t>(1, row["NeedExp"].AsLong()); }

int64_t PassLevelReached(const ServerTables& tables, int64_t passGroup, int64_t exp) {
    // Each row's need is what that level costs on its own, not a running total. With needs of 100,
    // 200 and 300, an experience of 350 pays for the first two levels, and the 50 left do not
    // reach the third. Negative experience counts as 0, and level 0 means not even the first was
    // reached.
    int64_t rest = std::max<int64_t>(0, exp), level = 0;
    for (const JSONNode& row : PassLevels(tables, passGroup)) {
        if (rest < PassLevelNeed(row)) break;
        rest -= PassLevelNeed(row);
        level = row["Level"].AsLong();
    }
    return level;
}

// Finds the spin-count reward that follows `taken` claimed ones. `threshold` is written only when
// there is such a reward; it is the total of spins needed, not those still missing.
JSONNode NextSpinReward(const JSONNode& rouletteGroup, int64_t taken, int64_t& threshold) {
    std::vector<JSONNode> rewards = rouletteGroup["CountReward"].Children();
    // The track is ordered by spins needed, so the last entry also gives the length of one round.
    std::stable_sort(rewards.begin(), rewards.end(), [](const JSONNode& a, const JSONNode& b) { return a["Pity"].AsLong() < b["Pity"].AsLong(); });
    const auto n = static_cast<int64_t>(rewards.size());
    // None for a track without rewards, which also keeps the division below from being by 0, and
    // for a track used up that does not repeat.
    if (n == 0 || (!rouletteGroup["IsRepeatReward"].AsBool() && taken >= n)) return {};
    // A repeating track starts over after its last reward.
    const JSONNode& next = rewards[static_cast<size_t>(taken % n)];
    // Each full round adds the last reward's count. On a repeating track of 10, 30 and 50 spins
    // with 4 taken, the next is the second reward of the second round, due at 50 + 30 = 80 spins.
    threshold = (taken / n) * rewards.back()["Pity"].AsLong() + next["Pity"].AsLong();
    return next;
}

// ---- Tables ------------------------------------------------------------------------

JSONNode ConfigRow(const ServerTables& tables, std::string_view key) {
    for (const JSONNode& row : tables.Rows("ConfigData"))
        if (row["ConfigKey"].Text() == key) return row;
    return {};
}

// A configuration key holds a list of values, and `position` picks one from 0. The fallback stands
// in for a missing key, a missing list and a position past its end alike. Callers that need whole
// numbers cast the result.
double ConfigValue(const ServerTables& tables, std::string_view key, size_t position, double fallback) {
    const JSONNode values = ConfigRow(tables, key)["ConfigValue"];
    if (!values.IsArray() || position >= static_cast<size_t>(values.Count())) return fallback;
    return values[static_cast<int>(position)]["Value"].AsDouble();
}

// For lookups by a column that Tables.Row does not search; walks the table and takes the first
// match, or gives None.
JSONNode RowBy(const ServerTables& tables, std::string_view table, std::string_view key, int64_t value) {
    for (const JSONNode& row : tables.Rows(table))
        if (row[key].AsLong() == value) return row;
    return {};
}

namespace {

constexpr int kMISSION_SUBJECT_USER = 1;
constexpr int kMISSION_ACCOUNT_LEVEL_UP = 1;

// The levels gained pay the popup's reward: "UserLevelUpReward" value 1 of item
// value 0 each. What the item's holding limit has no room for waits in the mailbox.
bool PayLevelUp(RuleContext& context, int64_t levels) {
    const ServerTables& tables = context.World.Tables;
    const auto tid = static_cast<int64_t>(ConfigValue(tables, "UserLevelUpReward", 0));
    const auto each = static_cast<int64_t>(ConfigValue(tables, "UserLevelUpReward", 1));
    int64_t total = 0;
    // A level-up without a configured reward is no error; there is just nothing to pay.
    if (tid == 0 || each <= 0) return true;
    if (!tables.HasRow("Item", tid)) return context.Fail(kERROR_INTERNAL, "no item " + std::to_string(tid) + " to reward a level-up");
    // At 50 each, 3 levels gained in one request pay 150 together.
    if (!Times(context, each, levels, total)) return false;
    Items items(context);
    const int64_t most = tables.Row("Item", tid)["MaxStack"].AsLong();
    int64_t after = 0;
    // The reward is not split. With room for 1000, 900 held and 150 to pay, all 150 go to the
    // mailbox and none to the stock.
    if (most > 0 && (!CheckedAdd(items.Count(tid), total, after) || after > most)) {
        JSONNode rewards = JSONNode::NewArray();
        JSONNode reward = JSONNode::NewObject();
        reward.Set("RewardType", kREWARD_TYPE_ITEM);
        reward.Set("ItemID", tid);
        reward.Set("Qty", total);
        rewards.Add(reward);
        return MailStorageFull(context, rewards);
    }
    // This list is loaded from the store and saved here, apart from any Items a caller may hold.
    items.Add(tid, total);
    return items.Save();
}

// The account-level missions keep the level reached; a line that adds up counts the levels gained.
MissionEvent LevelUpEvent(int64_t before, int64_t after) {
    // Carries both readings of the same rise: from level 10 to 12 the amount is 2 and the best is
    // 12.
    MissionEvent event;
    event.Subject = kMISSION_SUBJECT_USER;
    event.Action = kMISSION_ACCOUNT_LEVEL_UP;
    event.Amount = after - before;
    event.Best = after;
    return event;
}

} // namespace

JSONNode ViewReward(int rewardType, int64_t tid, int64_t count) {
    JSONNode view = JSONNode::NewObject();
    view.Set("rewardType", rewardType);
    view.Set("tid", tid);
    view.Set("count", count);
    return view;
}

// Adds a reward group's items to the caller's `items` and view list, and leaves Save to the
// caller. Rewards of other kinds are passed over, and holding limits are not asked.
void GrantGroup(RuleContext& context, int64_t groupId, Items& items, JSONNode& viewRewards) {
    if (groupId == 0) return;
    const JSONNode group = context.World.Tables.Row("RewardGroup", groupId);
    for (const JSONNode& entry : group["RewardID"].Children()) {
        const JSONNode reward = context.World.Tables.Row("Reward", entry["Reward"].AsLong())["Item"];
        if (reward.IsNone() || reward["RewardType"].AsInt() != kREWARD_TYPE_ITEM) continue;
        // A reward without "Prob" is certain.
        const int64_t prob = reward.HasKey("Prob") ? reward["Prob"].AsLong() : kPROB_ALWAYS;
        // The roll runs from 0 to 99, so a chance of 30 is met by 0 to 29. Certain rewards skip
        // the roll and leave the random generator untouched.
        if (prob < kPROB_ALWAYS && Draw(context, kPROB_ALWAYS) >= prob) continue;
        items.Add(reward["ItemID"].AsLong(), reward["Qty"].AsLong());
        viewRewards.Add(ViewReward(kREWARD_TYPE_ITEM, reward["ItemID"].AsLong(), reward["Qty"].AsLong()));
    }
}

// Adds experience and carries it through as many levels as it pays for, then pays the level-up
// reward and reports to the missions once for the whole rise.
bool AddAccountExp(RuleContext& context, int64_t exp) {
    context.Data.Set("getExp", exp);
    if (exp == 0) return true;
    JSONNode userInfo = context.Store.Member(context.UserId, "userInfo");
    if (!userInfo.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no user information");
    // Ordered by level, so the last key is the top level. When a level has two rows, the first one
    // counts.
    std::map<int64_t, int64_t> needs;
    for (const JSONNode& row : context.World.Tables.Rows("AccountLevel"))
        needs.emplace(row["Index"].AsLong(), std::max<int64_t>(0, row["NeedExp"].AsLong()));  // "Index" is the level
    const int64_t before = userInfo["level"].AsLong();
    int64_t level = before, gathered = 0;
    if (!Plus(context, userInfo["exp"].AsLong(), exp, gathered)) return false;
    gathered = std::max<int64_t>(0, gathered);
    // Without a level table the current level is the top, so nobody rises.
    const int64_t top = needs.empty() ? level : needs.rbegin()->first;
    // Levels are paid for one by one. At level 5 with 270 gathered and needs of 100 and 150, the
    // player reaches level 7 with 20 left. The loop stops at the top level or at a level without a
    // row, and a need of 0 still costs 1.
    for (auto need = needs.find(level); need != needs.end() && level < top && gathered >= std::max<int64_t>(1, need->second);
         need = needs.find(level)) {
        gathered -= std::max<int64_t>(1, need->second);
        ++level;
    }
    // The top level gathers no more than its own need: the bar stops full (the server's own rule).
    if (level >= top && needs.count(level) != 0) gathered = std::min(gathered, needs[level]);
    userInfo.Set("level", level);
    userInfo.Set("exp", gathered);
    if (!SaveMember(context, "userInfo", userInfo)) return false;
    context.Data.Set("userInfo", userInfo);
    if (level == before) return true;
    // The new level is already stored here. If the reward or the missions fail, the false returned
    // takes it back together with the rest.
    return PayLevelUp(context, level - before) && RaiseMissions(context, LevelUpEvent(before, level));
}

// None when the account has no record of the stage.
JSONNode StageRecord(RuleContext& context, int64_t stageId) {
    for (const JSONNode& record : context.Store.Member(context.UserId, "stageList").Children())
        if (record["tid"].AsLong() == stageId) return record;
    return JSONNode();
}

// Replaces the stage's record or adds the first one. The list is rebuilt, and the record moves to
// its end.
bool SaveStageRecord(RuleContext& context, const JSONNode& record) {
    JSONNode kept = JSONNode::NewArray();
    for (const JSONNode& entry : context.Store.Member(context.UserId, "stageList").Children())
        if (entry["tid"].AsLong() != record["tid"].AsLong()) kept.Add(entry);
    kept.Add(record);
    if (!SaveMember(context, "stageList", kept)) return false;
    context.Data.Set("stageList", kept);
    return true;
}

// A record with every goal met: three goals give "111" and a count of 3, and both dates are now.
// It is only built here; SaveStageRecord stores it.
JSONNode NewStageRecord(RuleContext& context, int64_t stageId, const JSONNode& row) {
    JSONNode record = JSONNode::NewObject();
    record.Set("tid", stageId);
    const size_t purposes = row["BattlePurposeID"].Children().size();
    record.Set("star", std::string(purposes, '1'));
    record.Set("starCount", static_cast<int64_t>(purposes));
    record.Set("firstClearDate", context.Now);
    record.Set("purposeAllClearDate", context.Now);
    return record;
}

namespace {

enum PurposeType { kPURPOSE_WEAK_ATTACK_COUNT = 1, kPURPOSE_TURN_LIMIT = 2, kPURPOSE_FRIENDLY_DEATH_COUNT = 3 };

// Whether one goal row is met by a battle's statistics. A goal of a kind the
// server does not know, or with no row, is never met (the server's own rule).
bool PurposeMet(const JSONNode& purpose, const JSONNode& clearData) {
    // Weakness attacks must reach the value, while turns and own deaths must not pass it: with a
    // value of 10, a battle of 10 turns still meets the goal and one of 11 does not.
    const int64_t value = purpose["Value"].AsLong();
    switch (purpose["Type"].AsInt()) {
    case kPURPOSE_WEAK_ATTACK_COUNT: return clearData["attackWeakness"]["total"].AsLong() >= value;
    case kPURPOSE_TURN_LIMIT: return clearData["clearTurn"].AsLong() <= value;
    case kPURPOSE_FRIENDLY_DEATH_COUNT: return clearData["deathFriendly"].AsLong() <= value;
    default: return false;
    }
}

} // namespace

// Joins the earlier record with this battle's result. "star" has one character for each goal in
// the row's order, and a goal once met stays met: an earlier "100" and a battle that meets only
// the third goal give "101" and a count of 2.
JSONNode JudgeStageRecord(RuleContext& context, const JSONNode& row, const JSONNode& earlier, const JSONNode& clearData, bool& allMetNow) {
    const std::vector<JSONNode> purposes = row["BattlePurposeID"].Children();
    const std::string before(earlier["star"].Text());
    std::string star;
    int64_t met = 0;
    for (size_t i = 0; i < purposes.size(); ++i) {
        const JSONNode purpose = context.World.Tables.Row("StageBattlePurpose", purposes[i]["Purpose"].AsLong());
        // The earlier mark is looked at first, so it also holds when the goal's row is no longer
        // in the table.
        const bool now = (i < before.size() && before[i] == '1') || (!purpose.IsNone() && PurposeMet(purpose, clearData));
        star += now ? '1' : '0';
        met += now ? 1 : 0;
    }
    JSONNode record = JSONNode::NewObject();
    record.Set("tid", row["Index"].AsLong());
    record.Set("star", star);
    record.Set("starCount", met);
    const int64_t firstClear = earlier["firstClearDate"].AsLong();
    // The date of the first clear is kept for good; 0 means there was none.
    record.Set("firstClearDate", firstClear != 0 ? firstClear : context.Now);
    const int64_t allClear = earlier["purposeAllClearDate"].AsLong();
    // True just once, when the last open goal is met and no such date was stored. A stage without
    // goals has 0 of 0 met and so counts at its first clear.
    allMetNow = allClear == 0 && met == static_cast<int64_t>(purposes.size());
    record.Set("purposeAllClearDate", allMetNow ? context.Now : allClear);
    return record;
}

// Picks out the clears since the last reset and stores nothing, so it can serve a rule that only
// reads.
JSONNode TodayStageClears(RuleContext& context) {
    const int64_t dayStart = DayStart(context.World.Tables, context.Now);
    JSONNode today = JSONNode::NewArray();
    for (const JSONNode& record : context.Store.Member(context.UserId, "todayStageClearList").Children())
        if (record["lastClearAt"].AsLong() >= dayStart) today.Add(record);
    return today;
}

bool PruneStageClears(RuleContext& context, JSONNode& today) {
    today = TodayStageClears(context);
    const JSONNode stored = context.Store.Member(context.UserId, "todayStageClearList");
    // `today` is the stored list with old entries left out, so equal counts mean that none was
    // dropped and nothing needs writing.
    if (stored.IsArray() && stored.Count() == today.Count()) return true;
    return SaveMember(context, "todayStageClearList", today);
}

// ---- Content unlocks -------------------------------------------------------------

namespace {

enum Condition {
    kCONDITION_NO = 0,
    kCONDITION_LEVEL = 1,
    kCONDITION_STAGE_CLEAR = 11,
    kCONDITION_STAGE_ACHIEVE = 12,
    kCONDITION_CHAPTER_CLEAR = 20,
    kCONDITION_CHAPTER_NORMAL_STARS = 21,
    kCONDITION_CHAPTER_HARD_STARS = 22,
    kCONDITION_HAVING_ESPER = 31,
    kCONDITION_HAVING_GUIDE = 32,
};
constexpr int64_t kCONTENTS_CLOSED = 0;

bool HoldsTid(RuleContext& context, std::string_view member, int64_t tid) {
    for (const JSONNode& record : context.Store.Member(context.UserId, member).Children())
        if (record["tid"].AsLong() == tid) return true;
    return false;
}

// The chapter's spots, by sub group.
std::vector<JSONNode> ChapterSpots(RuleContext& context, int64_t chapter) {
    const int64_t mainGroup = context.World.Tables.Row("ChapterGroup", chapter)["StageMainGroup"].AsLong();
    std::vector<JSONNode> spots;
    // A chapter without a main group has no spots. Going on with 0 would gather the rows that have
    // no group either.
    if (mainGroup == 0) return spots;
    for (const JSONNode& spot : context.World.Tables.Rows("StageGroup"))
        if (spot["StageMainGroup"].AsLong() == mainGroup) spots.push_back(spot);
    // The order matters to the chapter-clear condition, which takes the last spot as the chapter's
    // end.
    std::stable_sort(spots.begin(), spots.end(), [](const JSONNode& a, const JSONNode& b) {
        return a["StageSubGroup"].AsLong() < b["StageSubGroup"].AsLong();
    });
    return spots;
}

} // namespace

// Tells whether the account may use a content, without refusing the request itself. Id 0 and an id
// without a row are open; a closed type, an unknown condition and a condition whose values are
// missing are not.
bool ContentsUnlocked(RuleContext& context, int64_t contentsId) {
    if (contentsId == 0) return true;
    const JSONNode row = context.World.Tables.Row("ContentsList", contentsId);
    if (row.IsNone()) return true;
    if (row["ContentsType"].AsLong() == kCONTENTS_CLOSED) return false;
    const std::vector<JSONNode> values = row["Value"].Children();
    // An absent value is kept apart from 0, so an incomplete row stays locked instead of being
    // compared with 0.
    const auto value = [&](size_t i) -> std::optional<int64_t> {
        if (i >= values.size()) return std::nullopt;
        return values[i]["Value"].AsLong();
    };
    // A record alone is not enough: its first-clear date must be set.
    const auto cleared = [&](int64_t stageId) {
        const JSONNode record = StageRecord(context, stageId);
        return !record.IsNone() && record["firstClearDate"].AsLong() != 0;
    };
    switch (row["UnlockCondition"].AsInt()) {
    case kCONDITION_NO: return true;
    case kCONDITION_LEVEL: return value(0) && context.Store.Member(context.UserId, "userInfo")["level"].AsLong() >= *value(0);
    case kCONDITION_STAGE_CLEAR: return value(0) && cleared(*value(0));
    case kCONDITION_STAGE_ACHIEVE:
        return value(0) && value(1) && StageRecord(context, *value(0))["starCount"].AsLong() >= *value(1);
    case kCONDITION_CHAPTER_CLEAR: {
        if (!value(0)) return false;
        const std::vector<JSONNode> spots = ChapterSpots(context, *value(0));
        // The chapter counts as cleared by the normal stage of its last spot alone; the spots
        // before it are not looked at.
        return !spots.empty() && cleared(spots.back()["StageNormal"].AsLong());
    }
    case kCONDITION_CHAPTER_NORMAL_STARS:
    case kCONDITION_CHAPTER_HARD_STARS: {
        if (!value(0) || !value(1)) return false;
        const char* key = row["UnlockCondition"].AsInt() == kCONDITION_CHAPTER_HARD_STARS ? "StageHard" : "StageNormal";
        int64_t stars = 0;
        for (const JSONNode& spot : ChapterSpots(context, *value(0)))
            stars += StageRecord(context, spot[key].AsLong())["starCount"].AsLong();
        // The stars are summed over the chapter's spots. A needed number of 0 stands for any star
        // at all: a sum of 0 stays locked and 1 opens it. With a need of 10, a sum of 10 is
        // enough.
        return *value(1) == 0 ? stars != 0 : stars >= *value(1);
    }
    case kCONDITION_HAVING_ESPER: return value(0) && HoldsTid(context, "esperList", *value(0));
    case kCONDITION_HAVING_GUIDE: return value(0) && HoldsTid(context, "guideList", *value(0));
    default: return false;
    }
}

// After a refusal `row` is None, so the caller must return before reading it.
bool StageRow(RuleContext& context, int64_t stageId, JSONNode& row) {
    row = context.World.Tables.Row("StageSequence", stageId);
    if (row.IsNone()) return context.Fail(kERROR_STAGE_NOT_OPEN, "no stage " + std::to_string(stageId));
    return true;
}

// Charges the stage's entry price `times` over in the caller's `items`, which the caller saves. A
// stage whose price names no item or a value of 0 is free.
bool PayEntry(const JSONNode& row, int64_t times, Items& items) {
    return items.PayPrice(row["Reqtype"]["ItemID"].AsLong(), row["Reqtype"]["Value"].AsLong(), times);
}

void AnswerFormation(RuleContext& context, int64_t formationNum) {
    // The client reads the slots alone, as an array; formations are kept by number, not by position.
    for (const JSONNode& formation : context.Store.Member(context.UserId, "formationList").Children())
        if (formation["num"].AsLong() == formationNum) {
            // When the account has no formation of this number, the member is simply not answered.
            context.Data.Set("currentFormation", formation["form"]);
            return;
        }
}

// Works out who enters a stage, in two passes: the first looks for a guest and its slot, the
// second takes the formation's four slots as the stage allows. `lineUp` is filled even when the
// entry is refused for having nobody in it.
bool EntryLineUp(RuleContext& context, const JSONNode& row, int64_t formationNum, bool isNPC, JSONNode& lineUp) {
    constexpr int64_t kBLOCK = 3;
    const JSONNode form = FormationSlots(context, formationNum);
    JSONNode guest;
    int64_t guestSlot = -1;
    if (isNPC) {
        int64_t k = 0;
        for (const JSONNode& slot : row["Slot"].Children()) {
            if (k >= 4) break;
            // The guest is the first of the four slots that is not blocked and names a known row.
            // Later ones are not looked at, so there is one guest at most.
            if (slot["Type"].AsLong() != kBLOCK && slot["Value"].AsLong() != 0) {
                const JSONNode npc = context.World.Tables.Row("StageSpawnerNPC", slot["Value"].AsLong());
                if (!npc.IsNone()) {
                    guest = JSONNode::NewObject();
                    guest.Set("Actor_Id", npc["ActorID"].AsLong());
                    guest.Set("Index", npc["Index"].AsLong());
                    guest.Set("NpcCha_Level", npc["NpcChaLevel"].AsLong());
                    guest.Set("NpcGuide_Id", npc["NpcGuideID"].AsLong());
                    guest.Set("NpcGuide_Level", npc["NpcGuideLevel"].AsLong());
                    guest.Set("NpcGuide_Maxup", npc["NpcGuide_Maxup"].AsLong());
                    guestSlot = k;
                    break;
                }
            }
            ++k;
        }
    }
    lineUp = JSONNode::NewArray();
    bool anyEsper = false;
    for (int64_t k = 0; k < 4; ++k) {
        // The guest's slot is left out and the guest goes to the end, whatever its place:
        // formation 11, 12, 13, 14 with the guest in the second slot gives 11, 13, 14 and then the
        // guest.
        if (k == guestSlot) continue;
        int64_t value = form[static_cast<int>(k)].AsLong();
        // A blocked slot stays in the list as 0, unlike the guest's, which is skipped.
        if (row["Slot"][static_cast<int>(k)]["Type"].AsLong() == kBLOCK) value = 0;
        // An esper does not stand beside its own guest copy.
        if (!guest.IsNone() && value == guest["Actor_Id"].AsLong()) value = 0;
        lineUp.Add(value);
        anyEsper = anyEsper || value != 0;
    }
    if (!guest.IsNone()) lineUp.Add(guest);
    // An empty entry is refused only where there is a battle to fight.
    if (!anyEsper && guest.IsNone() && row["IsBattle"].AsBool()) return context.Fail(kERROR_VALIDATION, "the entry has no esper and no guest");
    return true;
}

JSONNode FormationSlots(RuleContext& context, int64_t formationNum) {
    // A clone, so that a caller can change the slots without touching the stored formation.
    for (const JSONNode& formation : context.Store.Member(context.UserId, "formationList").Children())
        if (formation["num"].AsLong() == formationNum && formation["form"].IsArray()) return formation["form"].Clone();
    return JSONNode::NewArray();
}

// Checks the shape and range of the statistics sent after a battle, and returns false without
// calling Fail, so the refusal is up to the caller.
bool PlausibleClearData(const JSONNode& clearData, const JSONNode& row, std::optional<int64_t> roundsOver) {
    if (!clearData.IsObject()) return false;
    // These five must be there; the counters after them may be absent but must be whole and not
    // negative when sent.
    for (const char* key : {"deathFriendly", "clearTurn", "killMonster", "maxHeal", "maxDamage"})
        if (!clearData[key].IsInteger() || clearData[key].AsLong() < 0) return false;
    for (const char* key : {"maxDebuffTurn", "maxBuffTurn"})
        if (clearData.HasKey(key) && (!clearData[key].IsInteger() || clearData[key].AsLong() < 0)) return false;
    for (const char* key : {"guiding", "ultimateSkill", "attackWeakness"}) {
        if (!clearData.HasKey(key)) continue;
        const JSONNode total = clearData[key]["total"];
        if (!clearData[key].IsObject() || (clearData[key].HasKey("total") && (!total.IsInteger() || total.AsLong() < 0))) return false;
    }
    const int64_t turns = row["TurnCount"].AsLong();
    // The turn limit is checked only when the caller gives an allowance and the stage has a limit.
    // With 20 turns and an allowance of 1, a clear in turn 21 passes and one in turn 22 does not.
    return !roundsOver || turns <= 0 || clearData["clearTurn"].AsLong() <= turns + *roundsOver;
}

bool ClearDataFitsStage(const ServerTables& tables, const JSONNode& clearData, int64_t stageId) {
    // Four formation slots and a guest. Kills and deaths are bounded by the server's own rule.
    constexpr int64_t kMOST_UNITS = 5;
    // Counts the spawners with a position over all waves of the stage, which is the most that can
    // be killed. The statistics are read as numbers without a type check here; PlausibleClearData
    // makes that check.
    int64_t monsters = 0;
    bool hasWaves = false;
    for (const JSONNode& wave : tables.Rows("StageBattleWave")) {
        if (wave["StageID"].AsLong() != stageId) continue;
        hasWaves = true;
        for (const JSONNode& spawner : wave["SpawnerID"].Children()) monsters += spawner["Position"].AsLong() != 0 ? 1 : 0;
    }
    // A stage without wave rows gives nothing to compare with, so its kills are not bounded.
    if (hasWaves && clearData["killMonster"].AsLong() > monsters) return false;
    return clearData["deathFriendly"].AsLong() <= kMOST_UNITS;
}

JSONNode NewPlayerMember(const JSONNode& value, int64_t now) {
    // An object with this single key stands for a moment relative to the account's creation:
    // 86400000 becomes the time one day after `now`.
    if (value.IsObject() && value.Count() == 1 && value.HasKey("msFromNow")) return JSONNode(now + value["msFromNow"].AsLong());
    if (!value.IsObject() && !value.IsArray()) return value;
    // The copy keeps the template itself unchanged for the next account. Members and elements are
    // then replaced one by one, so a relative time is found at any depth.
    JSONNode out = value.Clone();
    if (value.IsObject())
        for (const auto& [key, member] : value.Members()) out.Set(key, NewPlayerMember(member, now));
    else
        for (int i = 0; i < value.Count(); ++i) out.SetAt(i, NewPlayerMember(value[i], now));
    return out;
}

// Turns a failure of the store into a refusal with the store's own error text, so that callers can
// return the result directly.
bool SaveMember(RuleContext& context, std::string_view member, const JSONNode& value) {
    if (!context.Store.SetMember(context.UserId, member, value)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    return true;
}

// Keeps one list for each id inside a single member, an object keyed by the id as text. The new
// entry goes first and earlier ones follow while there is room: with `kept` 100 and 100 stored,
// the new one and the first 99 remain and the oldest is dropped.
bool AddToHistory(RuleContext& context, std::string_view member, int64_t id, const JSONNode& entry, size_t kept) {
    JSONNode histories = context.Store.Member(context.UserId, member);
    if (!histories.IsObject()) histories = JSONNode::NewObject();
    JSONNode history = JSONNode::NewArray();
    history.Add(entry);
    for (const JSONNode& earlier : histories[std::to_string(id)].Children())
        if (static_cast<size_t>(history.Count()) < kept) history.Add(earlier);
    histories.Set(std::to_string(id), history);
    return SaveMember(context, member, histories);
}

// An id without entries gives an empty array, so the answer has the same shape either way.
JSONNode History(RuleContext& context, std::string_view member, int64_t id) {
    const JSONNode history = context.Store.Member(context.UserId, member)[std::to_string(id)];
    return history.IsArray() ? history : JSONNode::NewArray();
}

// Reads a table's time, written as Korean wall time down to the minute, into UTC milliseconds:
// 09:00 there is midnight UTC. Text of any other form gives nothing.
std::optional<int64_t> KoreanWallTime(std::string_view text) {
    auto wall = platform::DateTime::ParseExact(text, "yyyyMMddHHmm");
    if (!wall) return std::nullopt;
    return platform::KoreanToUtcTime(wall->ToEpochMilliseconds());
}

// An empty bound leaves that side open, while one that can't be read closes the window. Both ends
// belong to it, but the close is the start of its minute: 23:59 ends at 23:59:00 and not a minute
// later.
bool InKoreanWindow(std::string_view open, std::string_view close, int64_t now) {
    if (!open.empty()) {
        auto start = KoreanWallTime(open);
        if (!start || now < *start) return false;
    }
    if (!close.empty()) {
        auto end = KoreanWallTime(close);
        if (!end || *end < now) return false;
    }
    return true;
}

// A number from 0 up to but not including `bound`. A bound of 0 or less gives 0 without using the
// generator, which also avoids a division by 0.
int64_t Draw(RuleContext& context, int64_t bound) {
    if (bound <= 0) return 0;
    return static_cast<int64_t>(context.World.Random() % static_cast<uint64_t>(bound));
}

bool AddMail(RuleContext& context, const JSONNode& row, const JSONNode& message, const JSONNode& rewards,
             int64_t startDate, int64_t endDate) {
    // The mailbox is loaded and stored within this one call, so no change to it is left pending
    // when the call returns.
    Records mails(context, "mailList", "mailId");
    JSONNode mail = JSONNode::NewObject();
    mail.Set("mailId", mails.NewId('M'));
    mail.Set("type", row["MailType"].AsLong());
    mail.Set("message", message);
    mail.Set("rewardData", rewards);
    mail.Set("startDate", startDate);
    mail.Set("endDate", endDate);
    mail.Set("isRead", false);
    mail.Set("isReward", false);
    mail.Set("isLock", false);
    mails.Add(mail);
    return mails.Save();
}

// Sends the given rewards by the mail template for a full storage; without that template the
// request fails, so the rewards are not lost unnoticed.
bool MailStorageFull(RuleContext& context, const JSONNode& rewards) {
    constexpr int64_t kMAIL_STORAGE_FULL = 2;
    const JSONNode row = context.World.Tables.Row("Mail", kMAIL_STORAGE_FULL);
    if (row.IsNone()) return context.Fail(kERROR_INTERNAL, "no mail template " + std::to_string(kMAIL_STORAGE_FULL));
    JSONNode message = JSONNode::NewObject();
    message.Set("isTemplate", true);
    message.Set("mailIndex", kMAIL_STORAGE_FULL);
    message.Set("characterType", row["Character"].AsLong());
    message.Set("msgInfoList", JSONNode::NewArray());
    // The template's life time is in seconds and the dates are in milliseconds: 604800 becomes
    // 604800000, seven days. Without a life time the end date is stored as 0.
    const int64_t lifeTime = row["MailLifeTime"].AsLong() * 1000;
    return AddMail(context, row, message, rewards, context.Now, lifeTime > 0 ? context.Now + lifeTime : 0);
}

// Gives what a repeated esper is worth, by the "MaxUpReward" of its row, and returns it for the
// view. The items go into the caller's `items` without a look at the holding limit, so a full
// stack does not refuse the esper.
JSONNode DuplicateEsperReward(RuleContext& context, int64_t tid, Items& items) {
    const ServerTables& tables = context.World.Tables;
    JSONNode extras = JSONNode::NewArray();
    const JSONNode reward = tables.Row("Reward", tables.Row("ActorData", tid)["MaxUpReward"].AsLong())["Item"];
    const int64_t item = reward["ItemID"].AsLong(), qty = reward["Qty"].AsLong();
    // A row without a reward, with one of another kind or with an empty one yields an empty list
    // and adds nothing.
    if (reward.IsNone() || reward["RewardType"].AsInt() != kREWARD_TYPE_ITEM || item == 0 || qty <= 0) return extras;
    items.Add(item, qty);
    // The client marks which entry is the duplicate's ("isMaxUpReward") itself.
    JSONNode extra = JSONNode::NewObject();
    extra.Set("tid", item);
    extra.Set("count", qty);
    extras.Add(extra);
    return extras;
}

// A stage that belongs to no dungeon group is always open. Otherwise the first uncleared step is
// the furthest one open: with steps 1, 2 and 3 and only the first cleared, 1 and 2 are open and 3
// is not.
bool DungeonStepOpen(RuleContext& context, int64_t stageId) {
    const ServerTables& tables = context.World.Tables;
    const JSONNode step = RowBy(tables, "DungeonStageGroup", "StageID", stageId);
    if (step.IsNone()) return true;
    // As the client's node strip walks it: the steps in table order, up to the first one not cleared.
    std::vector<JSONNode> steps;
    for (const JSONNode& row : tables.Rows("DungeonStageGroup"))
        if (row["SubGroup"].AsLong() == step["SubGroup"].AsLong()) steps.push_back(row);
    // Never empty: the stage's own row is among the steps. The first step is open without any
    // clear.
    JSONNode reached = steps.front();
    for (size_t i = 1; i < steps.size(); ++i) {
        const JSONNode record = StageRecord(context, reached["StageID"].AsLong());
        // Here the mere presence of a record counts as a clear.
        if (record.IsNone()) break;
        reached = steps[i];
    }
    // Compared by step number, so every step up to the one reached is open, the cleared ones
    // included.
    return reached["StageStep"].AsLong() >= step["StageStep"].AsLong();
}

} // namespace server
