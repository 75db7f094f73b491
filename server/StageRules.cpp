#include <algorithm>

#include "server/ErrorCodes.h"
#include "server/RuleContext.h"

namespace server {

using platform::JSONNode;

namespace {

// Kept beside the answer members but never sent: the one open stage entry.
constexpr std::string_view kOPEN_ENTRY = "_stageEntry";
constexpr int kREWARD_TYPE_ITEM = 3;
constexpr int kPROB_ALWAYS = 100;

bool ReadInt(RuleContext& context, std::string_view key, int64_t& value) {
    const JSONNode node = context.Body[key];
    if (!node.IsInteger()) return context.Fail(kERROR_VALIDATION, "\"" + std::string(key) + "\" must be an integer");
    value = node.AsLong();
    return true;
}

bool ReadBool(RuleContext& context, std::string_view key, bool& value) {
    const JSONNode node = context.Body[key];
    if (!node.IsBool()) return context.Fail(kERROR_VALIDATION, "\"" + std::string(key) + "\" must be a boolean");
    value = node.AsBool();
    return true;
}

// The player's items as the store keeps them, changed in place and written back once.
class Items {
public:
    explicit Items(RuleContext& context) : m_Context(context) {
        m_List = context.Store.Member(context.UserId, "itemList");
        if (!m_List.IsArray()) m_List = JSONNode::NewArray();
    }
    int64_t Count(int64_t tid) const {
        for (const JSONNode& item : m_List.Children())
            if (item["tid"].AsLong() == tid) return item["count"].AsLong();
        return 0;
    }
    void Add(int64_t tid, int64_t count) {
        if (count == 0) return;
        for (JSONNode item : m_List.Children()) {
            if (item["tid"].AsLong() != tid) continue;
            item.Set("count", item["count"].AsLong() + count);
            item.Set("updateDate", m_Context.Now);
            Touch(tid);
            return;
        }
        JSONNode item = JSONNode::NewObject();
        item.Set("tid", tid);
        item.Set("count", count);
        item.Set("updateDate", m_Context.Now);
        m_List.Add(item);
        Touch(tid);
    }
    // Writes the list and answers the changed entries, which the client merges by "tid".
    bool Save() {
        if (m_Changed.empty()) return true;
        if (!m_Context.Store.SetMember(m_Context.UserId, "itemList", m_List))
            return m_Context.Fail(kERROR_INTERNAL, m_Context.Store.Error());
        JSONNode changed = JSONNode::NewArray();
        for (const JSONNode& item : m_List.Children())
            if (std::find(m_Changed.begin(), m_Changed.end(), item["tid"].AsLong()) != m_Changed.end()) changed.Add(item);
        m_Context.Data.Set("itemList", changed);
        return true;
    }

private:
    void Touch(int64_t tid) {
        if (std::find(m_Changed.begin(), m_Changed.end(), tid) == m_Changed.end()) m_Changed.push_back(tid);
    }
    RuleContext& m_Context;
    JSONNode m_List;
    std::vector<int64_t> m_Changed;
};

// The stage row, or a refusal.
bool StageRow(RuleContext& context, int64_t stageId, JSONNode& row) {
    row = context.World.Tables.Row("StageSequence", stageId);
    if (row.IsNone()) return context.Fail(kERROR_STAGE_NOT_OPEN, "no stage " + std::to_string(stageId));
    return true;
}

// Takes the stage's entry cost `times` times; refused whole when it cannot be paid.
bool PayCost(RuleContext& context, const JSONNode& row, int64_t times, Items& items) {
    const int64_t itemId = row["Reqtype"]["ItemID"].AsLong();
    const int64_t value = row["Reqtype"]["Value"].AsLong() * times;
    if (itemId == 0 || value == 0) return true;
    if (items.Count(itemId) < value) return context.Fail(kERROR_NOT_ENOUGH, "the stage costs more than the player holds");
    items.Add(itemId, -value);
    return true;
}

// Grants the item rewards of a reward group and lists them as the client shows rewards.
void GrantGroup(RuleContext& context, int64_t groupId, Items& items, JSONNode& viewRewards) {
    if (groupId == 0) return;
    const JSONNode group = context.World.Tables.Row("RewardGroup", groupId);
    for (const JSONNode& entry : group["RewardID"].Children()) {
        const JSONNode reward = context.World.Tables.Row("Reward", entry["Reward"].AsLong())["Item"];
        if (reward.IsNone() || reward["RewardType"].AsInt() != kREWARD_TYPE_ITEM) continue;
        const int64_t prob = reward.HasKey("Prob") ? reward["Prob"].AsLong() : kPROB_ALWAYS;
        if (prob < kPROB_ALWAYS && static_cast<int64_t>(context.World.Random() % kPROB_ALWAYS) >= prob) continue;
        items.Add(reward["ItemID"].AsLong(), reward["Qty"].AsLong());
        JSONNode view = JSONNode::NewObject();
        view.Set("rewardType", kREWARD_TYPE_ITEM);
        view.Set("tid", reward["ItemID"].AsLong());
        view.Set("count", reward["Qty"].AsLong());
        viewRewards.Add(view);
    }
}

JSONNode StageRecord(RuleContext& context, int64_t stageId) {
    for (const JSONNode& record : context.Store.Member(context.UserId, "stageList").Children())
        if (record["tid"].AsLong() == stageId) return record;
    return JSONNode();
}

bool SaveStageRecord(RuleContext& context, const JSONNode& record) {
    JSONNode list = context.Store.Member(context.UserId, "stageList");
    JSONNode kept = JSONNode::NewArray();
    for (const JSONNode& entry : list.Children())
        if (entry["tid"].AsLong() != record["tid"].AsLong()) kept.Add(entry);
    kept.Add(record);
    if (!context.Store.SetMember(context.UserId, "stageList", kept)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    JSONNode changed = JSONNode::NewArray();
    changed.Add(record);
    context.Data.Set("stageList", changed);
    return true;
}

bool AddAccountExp(RuleContext& context, int64_t exp) {
    context.Data.Set("getExp", exp);
    if (exp == 0) return true;
    JSONNode userInfo = context.Store.Member(context.UserId, "userInfo");
    if (!userInfo.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no user information");
    userInfo.Set("exp", userInfo["exp"].AsLong() + exp);
    if (!context.Store.SetMember(context.UserId, "userInfo", userInfo)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    context.Data.Set("userInfo", userInfo);
    return true;
}

// Battle statistics are computed on the client; only their shape and signs are checked.
bool PlausibleClearData(const JSONNode& clearData, const JSONNode& row) {
    if (!clearData.IsObject()) return false;
    for (const char* key : {"deathFriendly", "clearTurn", "killMonster", "maxHeal", "maxDamage"})
        if (!clearData[key].IsInteger() || clearData[key].AsLong() < 0) return false;
    const int64_t turns = row["TurnCount"].AsLong();
    return turns <= 0 || clearData["clearTurn"].AsLong() <= turns;
}

bool StageEnter(RuleContext& context) {
    int64_t stageId = 0, formationNum = 0;
    bool isNPC = false;
    if (!ReadInt(context, "stageId", stageId) || !ReadInt(context, "formationNum", formationNum) || !ReadBool(context, "isNPC", isNPC))
        return false;
    JSONNode row;
    if (!StageRow(context, stageId, row)) return false;
    Items items(context);
    if (!PayCost(context, row, 1, items) || !items.Save()) return false;
    JSONNode entry = JSONNode::NewObject();
    entry.Set("stageId", stageId);
    entry.Set("enterDate", context.Now);
    if (!context.Store.SetMember(context.UserId, kOPEN_ENTRY, entry)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    const std::vector<JSONNode> formations = context.Store.Member(context.UserId, "formationList").Children();
    if (formationNum >= 0 && formationNum < static_cast<int64_t>(formations.size()))
        context.Data.Set("currentFormation", formations[static_cast<size_t>(formationNum)]);
    return true;
}

bool StageEnd(RuleContext& context) {
    int64_t stageId = 0;
    bool isClear = false;
    if (!ReadInt(context, "stageId", stageId) || !ReadBool(context, "isClear", isClear)) return false;
    const JSONNode entry = context.Store.Member(context.UserId, kOPEN_ENTRY);
    if (!entry.IsObject() || entry["stageId"].AsLong() != stageId)
        return context.Fail(kERROR_NO_ENTRY, "no open entry of stage " + std::to_string(stageId));
    JSONNode row;
    if (!StageRow(context, stageId, row)) return false;
    if (isClear && !PlausibleClearData(context.Body["clearData"], row))
        return context.Fail(kERROR_VALIDATION, "\"clearData\" is not a plausible battle record");
    if (!context.Store.SetMember(context.UserId, kOPEN_ENTRY, JSONNode::NewNull()))
        return context.Fail(kERROR_INTERNAL, context.Store.Error());
    JSONNode viewRewards = JSONNode::NewArray();
    if (!isClear) {
        context.Data.Set("viewRewardList", viewRewards);
        return true;
    }
    Items items(context);
    JSONNode record = StageRecord(context, stageId);
    const bool isFirst = record.IsNone() || record["firstClearDate"].AsLong() == 0;
    const JSONNode groups = row["RewardGroup"];
    if (isFirst) {
        record = JSONNode::NewObject();
        record.Set("tid", stageId);
        // Every purpose counts as met: the battle's outcome is the client's.
        const size_t purposes = row["BattlePurposeID"].Children().size();
        record.Set("star", std::string(purposes, '1'));
        record.Set("starCount", static_cast<int64_t>(purposes));
        record.Set("firstClearDate", context.Now);
        record.Set("purposeAllClearDate", context.Now);
        GrantGroup(context, groups["FirstClear"].AsLong(), items, viewRewards);
        GrantGroup(context, groups["PurposeAllclear"].AsLong(), items, viewRewards);
    } else {
        GrantGroup(context, groups["NormalClear"].AsLong(), items, viewRewards);
    }
    if (!items.Save() || !SaveStageRecord(context, record)) return false;
    if (!AddAccountExp(context, row["RewardAccountExp"].AsLong())) return false;
    context.Data.Set("viewRewardList", viewRewards);
    return true;
}

// Both sweeps: repeats on a cleared stage until the count is reached or the cost runs out.
bool Sweep(RuleContext& context, bool byTarget) {
    int64_t stageId = 0, count = 0, targetId = 0;
    if (!ReadInt(context, "stageId", stageId)) return false;
    if (byTarget ? !ReadInt(context, "targetId", targetId) || !ReadInt(context, "targetCount", count)
                 : !ReadInt(context, "sweepCount", count))
        return false;
    if (count <= 0 || count > 1000) return context.Fail(kERROR_VALIDATION, "the sweep count is out of range");
    JSONNode row;
    if (!StageRow(context, stageId, row)) return false;
    const JSONNode record = StageRecord(context, stageId);
    if (record.IsNone() || record["firstClearDate"].AsLong() == 0)
        return context.Fail(kERROR_NOT_CLEARED, "stage " + std::to_string(stageId) + " is not cleared");
    Items items(context);
    JSONNode viewRewards = JSONNode::NewArray();
    const int64_t startCount = items.Count(targetId);
    int64_t clears = 0;
    bool isStop = false;
    int stopError = 0;
    const int64_t limit = byTarget ? 1000 : count;
    while (clears < limit) {
        if (byTarget && items.Count(targetId) - startCount >= count) break;
        const int64_t costItem = row["Reqtype"]["ItemID"].AsLong();
        const int64_t costValue = row["Reqtype"]["Value"].AsLong();
        if (costItem != 0 && costValue != 0 && items.Count(costItem) < costValue) {
            isStop = true;
            stopError = kERROR_NOT_ENOUGH;
            break;
        }
        items.Add(costItem, -costValue);
        GrantGroup(context, row["RewardGroup"]["NormalClear"].AsLong(), items, viewRewards);
        ++clears;
    }
    if (clears == 0) return context.Fail(kERROR_NOT_ENOUGH, "the stage costs more than the player holds");
    if (!items.Save()) return false;
    if (!AddAccountExp(context, row["RewardAccountExp"].AsLong() * clears)) return false;
    context.Data.Set("isStop", isStop);
    context.Data.Set("stopError", stopError);
    context.Data.Set("clearCount", clears);
    context.Data.Set("viewRewardList", viewRewards);
    return true;
}

bool DevelopmentOnly(RuleContext& context) {
    if (!context.World.Options.Development)
        return context.Fail(kERROR_DEVELOPMENT_ONLY, "cheats are taken only by a development server");
    return context.Fail(kERROR_VALIDATION, "this cheat is not carried out by the local server");
}

} // namespace

void AddStageRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["stage/enter"] = StageEnter;
    rules["stage/end"] = StageEnd;
    rules["stage/sweep"] = [](RuleContext& context) { return Sweep(context, false); };
    rules["stage/sweepItem"] = [](RuleContext& context) { return Sweep(context, true); };
    for (const Endpoint& endpoint : Endpoints())
        if (endpoint.Name.starts_with("cheat/")) rules[endpoint.Name] = DevelopmentOnly;
}

} // namespace server
