#include "server/RuleHelpers.h"

#include <algorithm>
#include <cstdio>

#include "platform/DateTime.h"
#include "server/ErrorCodes.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int kPROB_ALWAYS = 100;

bool WrongType(RuleContext& context, std::string_view key, const char* type) {
    return context.Fail(kERROR_VALIDATION, "\"" + std::string(key) + "\" must be " + type);
}

} // namespace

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

bool ReadCount(RuleContext& context, std::string_view key, int64_t& value, int64_t most) {
    if (!ReadInt(context, key, value)) return false;
    if (value < 1 || value > most)
        return context.Fail(kERROR_VALIDATION, "\"" + std::string(key) + "\" must be 1 to " + std::to_string(most));
    return true;
}

bool Times(RuleContext& context, int64_t a, int64_t b, int64_t& out) {
    if (!CheckedMul(a, b, out)) return context.Fail(kERROR_VALIDATION, std::to_string(a) + " times " + std::to_string(b) + " is past any count");
    return true;
}

bool Plus(RuleContext& context, int64_t a, int64_t b, int64_t& out) {
    if (!CheckedAdd(a, b, out)) return context.Fail(kERROR_VALIDATION, std::to_string(a) + " and " + std::to_string(b) + " is past any count");
    return true;
}

// ---- Items -------------------------------------------------------------------------

Items::Items(RuleContext& context) : m_Context(context) {
    m_List = context.Store.Member(context.UserId, "itemList");
    if (!m_List.IsArray()) m_List = JSONNode::NewArray();
}

int64_t Items::Count(int64_t tid) const {
    for (const JSONNode& item : m_List.Children())
        if (item["tid"].AsLong() == tid) return item["count"].AsLong();
    return 0;
}

void Items::Add(int64_t tid, int64_t count) {
    if (count == 0 || tid == 0) return;
    m_Changed = true;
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

bool Items::AddWithin(int64_t tid, int64_t count) {
    const int64_t limit = m_Context.World.Tables.Row("Item", tid)["MaxStack"].AsLong();
    int64_t after = 0;
    if (!CheckedAdd(Count(tid), count, after) || (limit > 0 && after > limit))
        return m_Context.Fail(kERROR_LIMIT_REACHED, "item " + std::to_string(tid) + " would pass its holding limit " + std::to_string(limit));
    Add(tid, count);
    return true;
}

bool Items::Pay(int64_t tid, int64_t count) {
    if (count <= 0) return m_Context.Fail(kERROR_VALIDATION, "a payment of " + std::to_string(count) + " of item " + std::to_string(tid));
    if (tid == 0) return m_Context.Fail(kERROR_INTERNAL, "a payment in no item");
    if (Count(tid) < count)
        return m_Context.Fail(kERROR_NOT_ENOUGH, "item " + std::to_string(tid) + ": " + std::to_string(count) + " needed, " +
                                                     std::to_string(Count(tid)) + " held");
    Add(tid, -count);
    return true;
}

bool Items::PayPrice(int64_t tid, int64_t each, int64_t units) {
    if (units < 1) return m_Context.Fail(kERROR_VALIDATION, "a price for " + std::to_string(units) + " units");
    if (each < 0) return m_Context.Fail(kERROR_INTERNAL, "a negative price of item " + std::to_string(tid));
    if (tid == 0 || each == 0) return true;
    int64_t total = 0;
    if (!Times(m_Context, each, units, total)) return false;
    return Pay(tid, total);
}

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
    return true;
}

// ---- Owned records -----------------------------------------------------------------

Records::Records(RuleContext& context, std::string_view member, std::string_view idKey)
    : m_Context(context), m_Member(member), m_IdKey(idKey) {
    m_List = context.Store.Member(context.UserId, member);
    if (!m_List.IsArray()) m_List = JSONNode::NewArray();
}

JSONNode Records::Find(std::string_view id) const {
    if (id.empty()) return {};
    for (const JSONNode& record : m_List.Children())
        if (record[m_IdKey].Text() == id) return record;
    return {};
}

bool Records::Owned(std::string_view id, JSONNode& record) {
    record = Find(id);
    if (record.IsNone()) return m_Context.Fail(kERROR_NOT_OWNED, m_Member + ": no record \"" + std::string(id) + "\"");
    return true;
}

JSONNode Records::FindByTid(int64_t tid) const {
    for (const JSONNode& record : m_List.Children())
        if (record["tid"].AsLong() == tid) return record;
    return {};
}

void Records::Add(JSONNode record) {
    m_List.Add(std::move(record));
    m_Changed = true;
}

void Records::Remove(std::string_view id) {
    JSONNode kept = JSONNode::NewArray();
    for (const JSONNode& record : m_List.Children())
        if (record[m_IdKey].Text() != id) kept.Add(record);
    m_List = kept;
    m_Changed = true;
}

std::string Records::NewId(char prefix) const {
    for (;;) {
        char text[24];
        std::snprintf(text, sizeof text, "%c%012llx", prefix,
                      static_cast<unsigned long long>(m_Context.World.Random() & 0xffffffffffffULL));
        if (Find(text).IsNone()) return text;
    }
}

bool Records::Save() {
    if (!m_Changed) return true;
    if (!SaveMember(m_Context, m_Member, m_List)) return false;
    m_Context.Data.Set(m_Member, m_List);
    return true;
}

// ---- Grants ------------------------------------------------------------------------

JSONNode NewEsper(const Records& espers, int64_t tid) {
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
    esper.Set("getCount", 1);
    JSONNode skills = JSONNode::NewArray();
    for (int i = 0; i < 4; ++i) skills.Add(1);
    esper.Set("skillLevel", skills);
    JSONNode chipsets = JSONNode::NewArray();
    for (int i = 0; i < 6; ++i) chipsets.Add("");
    esper.Set("equipChipsetList", chipsets);
    return esper;
}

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

bool Grants::Add(int64_t rewardType, int64_t tid, int64_t count, int64_t step) {
    if (count <= 0) return true;
    const ServerTables& tables = m_Context.World.Tables;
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
        for (int64_t i = 0; i < count; ++i) {
            JSONNode owned = m_Espers.FindByTid(tid);
            JSONNode extras = JSONNode::NewArray();
            if (owned.IsNone()) {
                m_Espers.Add(NewEsper(m_Espers, tid));
            } else {
                // A repeated esper turns into its limit-break material.
                owned.Set("getCount", owned["getCount"].AsLong() + 1);
                m_Espers.Touch();
                const int64_t material = tables.Row("ActorData", tid)["MaxUpMaterial"].AsLong();
                if (material != 0) {
                    m_Items.Add(material, 1);
                    JSONNode extra = JSONNode::NewObject();
                    extra.Set("tid", material);
                    extra.Set("count", 1);
                    extra.Set("isMaxUpReward", true);
                    extras.Add(extra);
                }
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
        if (limit > 0 && static_cast<int64_t>(m_Guides.All().size()) + count > limit)
            return m_Context.Fail(kERROR_LIMIT_REACHED, "the guide storage cannot take the reward");
        for (int64_t i = 0; i < count; ++i) {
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
    return m_Context.Fail(kERROR_NOT_AVAILABLE, "a reward of kind " + std::to_string(rewardType) + " is not granted here");
}

bool Grants::Save() {
    m_Context.Data.Set("viewRewardList", m_View);
    return m_Items.Save() && m_Espers.Save() && m_Guides.Save();
}

// ---- Game days ---------------------------------------------------------------------

namespace {

int64_t ResetOffset(const ServerTables& tables) {
    const auto hhmm = static_cast<int64_t>(ConfigValue(tables, "ResetTime", 0, 0));
    return (hhmm / 100) * 3600000 + (hhmm % 100) * 60000;
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// The game day number of a moment: days since 1970-01-01 on the Korean wall
// clock shifted back by the reset time.
int64_t GameDay(const ServerTables& tables, int64_t now) {
    return FloorDiv(platform::UtcToKoreanTime(now) - ResetOffset(tables), kDAY_MS);
}

int64_t StartOfGameDay(const ServerTables& tables, int64_t day) {
    return platform::KoreanToUtcTime(day * kDAY_MS + ResetOffset(tables));
}

} // namespace

int64_t DayStart(const ServerTables& tables, int64_t now) { return StartOfGameDay(tables, GameDay(tables, now)); }

bool StartPlayerDay(RuleContext& context) {
    static constexpr const char* kDAY_MEMBER = "_dayStart";
    static constexpr const char* kDAILY_COUNTERS[] = {"chargeCountStamina", "chargeCountDungeonTicket", "chargeCountChat"};
    const int64_t today = DayStart(context.World.Tables, context.Now);
    const platform::JSONNode started = context.Store.Member(context.UserId, kDAY_MEMBER);
    if (started.IsInteger() && started.AsLong() >= today) return true;
    platform::JSONNode userState = context.Store.Member(context.UserId, "userState");
    if (userState.IsObject()) {
        bool changed = false;
        for (const char* counter : kDAILY_COUNTERS)
            if (userState.HasKey(counter) && userState[counter].AsLong() != 0) {
                userState.Set(counter, 0);
                changed = true;
            }
        if (changed && !SaveMember(context, "userState", userState)) return false;
    }
    return SaveMember(context, kDAY_MEMBER, platform::JSONNode(today));
}

int64_t WeekStart(const ServerTables& tables, int64_t now) {
    const int64_t day = GameDay(tables, now);
    // 1970-01-01 was a Thursday (4).
    const int64_t weekday = ((day + 4) % 7 + 7) % 7;
    const auto first = static_cast<int64_t>(ConfigValue(tables, "MissionResetDay", 0, 1));
    return StartOfGameDay(tables, day - ((weekday - first) % 7 + 7) % 7);
}

int64_t MonthStart(const ServerTables& tables, int64_t now) {
    // The day of the month by the civil calendar of the game day.
    const int64_t z = GameDay(tables, now) + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t dayOfMonth = doy - (153 * mp + 2) / 5 + 1;
    return StartOfGameDay(tables, GameDay(tables, now) - (dayOfMonth - 1));
}

// ---- Passes and roulettes -----------------------------------------------------------

std::vector<JSONNode> PassLevels(const ServerTables& tables, int64_t passGroup) {
    std::vector<JSONNode> rows;
    for (const JSONNode& row : tables.Rows("PassList"))
        if (row["PassGroup"].AsLong() == passGroup) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const JSONNode& a, const JSONNode& b) { return a["Level"].AsLong() < b["Level"].AsLong(); });
    return rows;
}

int64_t PassLevelNeed(const JSONNode& row) { return std::max<int64_t>(1, row["NeedExp"].AsLong()); }

int64_t PassLevelReached(const ServerTables& tables, int64_t passGroup, int64_t exp) {
    int64_t rest = std::max<int64_t>(0, exp), level = 0;
    for (const JSONNode& row : PassLevels(tables, passGroup)) {
        if (rest < PassLevelNeed(row)) break;
        rest -= PassLevelNeed(row);
        level = row["Level"].AsLong();
    }
    return level;
}

JSONNode NextSpinReward(const JSONNode& rouletteGroup, int64_t taken, int64_t& threshold) {
    std::vector<JSONNode> rewards = rouletteGroup["CountReward"].Children();
    std::stable_sort(rewards.begin(), rewards.end(), [](const JSONNode& a, const JSONNode& b) { return a["Pity"].AsLong() < b["Pity"].AsLong(); });
    const auto n = static_cast<int64_t>(rewards.size());
    if (n == 0 || (!rouletteGroup["IsRepeatReward"].AsBool() && taken >= n)) return {};
    // A repeating track starts over after its last reward.
    const JSONNode& next = rewards[static_cast<size_t>(taken % n)];
    threshold = (taken / n) * rewards.back()["Pity"].AsLong() + next["Pity"].AsLong();
    return next;
}

// ---- Tables ------------------------------------------------------------------------

JSONNode ConfigRow(const ServerTables& tables, std::string_view key) {
    for (const JSONNode& row : tables.Rows("ConfigData"))
        if (row["ConfigKey"].Text() == key) return row;
    return {};
}

double ConfigValue(const ServerTables& tables, std::string_view key, size_t position, double fallback) {
    const JSONNode values = ConfigRow(tables, key)["ConfigValue"];
    if (!values.IsArray() || position >= static_cast<size_t>(values.Count())) return fallback;
    return values[static_cast<int>(position)]["Value"].AsDouble();
}

JSONNode ViewReward(int rewardType, int64_t tid, int64_t count) {
    JSONNode view = JSONNode::NewObject();
    view.Set("rewardType", rewardType);
    view.Set("tid", tid);
    view.Set("count", count);
    return view;
}

void GrantGroup(RuleContext& context, int64_t groupId, Items& items, JSONNode& viewRewards) {
    if (groupId == 0) return;
    const JSONNode group = context.World.Tables.Row("RewardGroup", groupId);
    for (const JSONNode& entry : group["RewardID"].Children()) {
        const JSONNode reward = context.World.Tables.Row("Reward", entry["Reward"].AsLong())["Item"];
        if (reward.IsNone() || reward["RewardType"].AsInt() != kREWARD_TYPE_ITEM) continue;
        const int64_t prob = reward.HasKey("Prob") ? reward["Prob"].AsLong() : kPROB_ALWAYS;
        if (prob < kPROB_ALWAYS && Draw(context, kPROB_ALWAYS) >= prob) continue;
        items.Add(reward["ItemID"].AsLong(), reward["Qty"].AsLong());
        viewRewards.Add(ViewReward(kREWARD_TYPE_ITEM, reward["ItemID"].AsLong(), reward["Qty"].AsLong()));
    }
}

bool AddAccountExp(RuleContext& context, int64_t exp) {
    context.Data.Set("getExp", exp);
    if (exp == 0) return true;
    JSONNode userInfo = context.Store.Member(context.UserId, "userInfo");
    if (!userInfo.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no user information");
    userInfo.Set("exp", userInfo["exp"].AsLong() + exp);
    if (!SaveMember(context, "userInfo", userInfo)) return false;
    context.Data.Set("userInfo", userInfo);
    return true;
}

JSONNode StageRecord(RuleContext& context, int64_t stageId) {
    for (const JSONNode& record : context.Store.Member(context.UserId, "stageList").Children())
        if (record["tid"].AsLong() == stageId) return record;
    return JSONNode();
}

bool SaveStageRecord(RuleContext& context, const JSONNode& record) {
    JSONNode kept = JSONNode::NewArray();
    for (const JSONNode& entry : context.Store.Member(context.UserId, "stageList").Children())
        if (entry["tid"].AsLong() != record["tid"].AsLong()) kept.Add(entry);
    kept.Add(record);
    if (!SaveMember(context, "stageList", kept)) return false;
    context.Data.Set("stageList", kept);
    return true;
}

JSONNode NewStageRecord(RuleContext& context, int64_t stageId, const JSONNode& row) {
    JSONNode record = JSONNode::NewObject();
    record.Set("tid", stageId);
    // Every purpose counts as met: the battle's outcome is the client's.
    const size_t purposes = row["BattlePurposeID"].Children().size();
    record.Set("star", std::string(purposes, '1'));
    record.Set("starCount", static_cast<int64_t>(purposes));
    record.Set("firstClearDate", context.Now);
    record.Set("purposeAllClearDate", context.Now);
    return record;
}

bool StageRow(RuleContext& context, int64_t stageId, JSONNode& row) {
    row = context.World.Tables.Row("StageSequence", stageId);
    if (row.IsNone()) return context.Fail(kERROR_STAGE_NOT_OPEN, "no stage " + std::to_string(stageId));
    return true;
}

bool PayEntry(const JSONNode& row, int64_t times, Items& items) {
    return items.PayPrice(row["Reqtype"]["ItemID"].AsLong(), row["Reqtype"]["Value"].AsLong(), times);
}

void AnswerFormation(RuleContext& context, int64_t formationNum) {
    // The client reads the slots alone, as an array; formations are kept by number, not by position.
    for (const JSONNode& formation : context.Store.Member(context.UserId, "formationList").Children())
        if (formation["num"].AsLong() == formationNum) {
            context.Data.Set("currentFormation", formation["form"]);
            return;
        }
}

bool EntryLineUp(RuleContext& context, const JSONNode& row, int64_t formationNum, bool isNPC, JSONNode& lineUp) {
    constexpr int64_t kBLOCK = 3;
    const JSONNode form = FormationSlots(context, formationNum);
    JSONNode guest;
    int64_t guestSlot = -1;
    if (isNPC) {
        int64_t k = 0;
        for (const JSONNode& slot : row["Slot"].Children()) {
            if (k >= 4) break;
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
        if (k == guestSlot) continue;
        int64_t value = form[static_cast<int>(k)].AsLong();
        if (row["Slot"][static_cast<int>(k)]["Type"].AsLong() == kBLOCK) value = 0;
        // An esper does not stand beside its own guest copy.
        if (!guest.IsNone() && value == guest["Actor_Id"].AsLong()) value = 0;
        lineUp.Add(value);
        anyEsper = anyEsper || value != 0;
    }
    if (!guest.IsNone()) lineUp.Add(guest);
    if (!anyEsper && guest.IsNone() && row["IsBattle"].AsBool()) return context.Fail(kERROR_VALIDATION, "the entry has no esper and no guest");
    return true;
}

JSONNode FormationSlots(RuleContext& context, int64_t formationNum) {
    for (const JSONNode& formation : context.Store.Member(context.UserId, "formationList").Children())
        if (formation["num"].AsLong() == formationNum && formation["form"].IsArray()) return formation["form"].Clone();
    return JSONNode::NewArray();
}

bool PlausibleClearData(const JSONNode& clearData, const JSONNode& row, int64_t roundsOver) {
    if (!clearData.IsObject()) return false;
    for (const char* key : {"deathFriendly", "clearTurn", "killMonster", "maxHeal", "maxDamage"})
        if (!clearData[key].IsInteger() || clearData[key].AsLong() < 0) return false;
    const int64_t turns = row["TurnCount"].AsLong();
    return turns <= 0 || clearData["clearTurn"].AsLong() <= turns + roundsOver;
}

JSONNode NewPlayerMember(const JSONNode& value, int64_t now) {
    if (value.IsObject() && value.Count() == 1 && value.HasKey("msFromNow")) return JSONNode(now + value["msFromNow"].AsLong());
    if (!value.IsObject() && !value.IsArray()) return value;
    JSONNode out = value.Clone();
    if (value.IsObject())
        for (const auto& [key, member] : value.Members()) out.Set(key, NewPlayerMember(member, now));
    else
        for (int i = 0; i < value.Count(); ++i) out.SetAt(i, NewPlayerMember(value[i], now));
    return out;
}

bool SaveMember(RuleContext& context, std::string_view member, const JSONNode& value) {
    if (!context.Store.SetMember(context.UserId, member, value)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    return true;
}

std::optional<int64_t> KoreanWallTime(std::string_view text) {
    auto wall = platform::DateTime::ParseExact(text, "yyyyMMddHHmm");
    if (!wall) return std::nullopt;
    return platform::KoreanToUtcTime(wall->ToEpochMilliseconds());
}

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

int64_t Draw(RuleContext& context, int64_t bound) {
    if (bound <= 0) return 0;
    return static_cast<int64_t>(context.World.Random() % static_cast<uint64_t>(bound));
}

namespace {
// Kept beside the answer members but never sent: the answers of the account's
// latest requests that carried an id, oldest first.
constexpr std::string_view kREQUEST_ANSWERS = "_requestAnswers";
constexpr size_t kREQUEST_ANSWERS_KEPT = 100;
} // namespace

bool OncePerRequest(RuleContext& context, const Rule& rule) {
    if (!context.Body.HasKey("requestId")) return rule(context);
    std::string requestId;
    if (!ReadText(context, "requestId", requestId)) return false;
    if (requestId.empty()) return context.Fail(kERROR_VALIDATION, "\"requestId\" is empty");
    JSONNode body = context.Body.Clone();
    body.Remove("requestId");
    const std::string request = std::string(context.Target.Name) + " " + body.ToString();

    JSONNode kept = context.Store.Member(context.UserId, kREQUEST_ANSWERS);
    if (!kept.IsArray()) kept = JSONNode::NewArray();
    for (const JSONNode& earlier : kept.Children()) {
        if (earlier["id"].Text() != requestId) continue;
        if (earlier["request"].Text() != request)
            return context.Fail(kERROR_VALIDATION, "\"requestId\" " + requestId + " was sent with another request");
        context.Data = earlier["data"].Clone();
        return true;
    }

    if (!rule(context)) return false;
    JSONNode entry = JSONNode::NewObject();
    entry.Set("id", requestId);
    entry.Set("request", request);
    entry.Set("data", context.Data.Clone());
    JSONNode next = JSONNode::NewArray();
    const std::vector<JSONNode> earlier = kept.Children();
    const size_t drop = earlier.size() >= kREQUEST_ANSWERS_KEPT ? earlier.size() - kREQUEST_ANSWERS_KEPT + 1 : 0;
    for (size_t i = drop; i < earlier.size(); ++i) next.Add(earlier[i]);
    next.Add(entry);
    return SaveMember(context, kREQUEST_ANSWERS, next);
}

} // namespace server
