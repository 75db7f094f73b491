#include "server/RuleHelpers.h"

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
    if (limit > 0 && Count(tid) + count > limit)
        return m_Context.Fail(kERROR_LIMIT_REACHED, "item " + std::to_string(tid) + " would pass its holding limit " + std::to_string(limit));
    Add(tid, count);
    return true;
}

bool Items::Pay(int64_t tid, int64_t count) {
    if (count <= 0 || tid == 0) return true;
    if (Count(tid) < count)
        return m_Context.Fail(kERROR_NOT_ENOUGH, "item " + std::to_string(tid) + ": " + std::to_string(count) + " needed, " +
                                                     std::to_string(Count(tid)) + " held");
    Add(tid, -count);
    return true;
}

bool Items::PayCostGroup(int64_t groupId, int64_t times) {
    if (groupId == 0) return true;
    const JSONNode group = m_Context.World.Tables.Row("CostGroup", groupId);
    if (group.IsNone()) return m_Context.Fail(kERROR_INTERNAL, "no cost group " + std::to_string(groupId));
    for (const JSONNode& entry : group["Item"].Children())
        if (!Pay(entry["Index"].AsLong(), entry["Qty"].AsLong() * times)) return false;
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
    return items.Pay(row["Reqtype"]["ItemID"].AsLong(), row["Reqtype"]["Value"].AsLong() * times);
}

void AnswerFormation(RuleContext& context, int64_t formationNum) {
    const std::vector<JSONNode> formations = context.Store.Member(context.UserId, "formationList").Children();
    if (formationNum >= 0 && formationNum < static_cast<int64_t>(formations.size()))
        context.Data.Set("currentFormation", formations[static_cast<size_t>(formationNum)]);
}

bool PlausibleClearData(const JSONNode& clearData, const JSONNode& row) {
    if (!clearData.IsObject()) return false;
    for (const char* key : {"deathFriendly", "clearTurn", "killMonster", "maxHeal", "maxDamage"})
        if (!clearData[key].IsInteger() || clearData[key].AsLong() < 0) return false;
    const int64_t turns = row["TurnCount"].AsLong();
    return turns <= 0 || clearData["clearTurn"].AsLong() <= turns;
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

} // namespace server
