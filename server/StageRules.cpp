#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// The mission counters a clear raises (subject Battle, action BattleClear).
constexpr int kMISSION_BATTLE = 7;
constexpr int kMISSION_BATTLE_CLEAR = 8;

// Kept beside the answer members but never sent: the one open stage entry.
constexpr std::string_view kOPEN_ENTRY = "_stageEntry";

bool StageEnter(RuleContext& context) {
    int64_t stageId = 0, formationNum = 0;
    bool isNPC = false;
    if (!ReadInt(context, "stageId", stageId) || !ReadInt(context, "formationNum", formationNum) || !ReadBool(context, "isNPC", isNPC))
        return false;
    JSONNode row;
    if (!StageRow(context, stageId, row)) return false;
    Items items(context);
    if (!PayEntry(row, 1, items) || !items.Save()) return false;
    JSONNode entry = JSONNode::NewObject();
    entry.Set("stageId", stageId);
    entry.Set("enterDate", context.Now);
    if (!context.Store.SetMember(context.UserId, kOPEN_ENTRY, entry)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    AnswerFormation(context, formationNum);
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
        record = NewStageRecord(context, stageId, row);
        GrantGroup(context, groups["FirstClear"].AsLong(), items, viewRewards);
        GrantGroup(context, groups["PurposeAllclear"].AsLong(), items, viewRewards);
    } else {
        GrantGroup(context, groups["NormalClear"].AsLong(), items, viewRewards);
    }
    if (!items.Save() || !SaveStageRecord(context, record)) return false;
    if (!AddAccountExp(context, row["RewardAccountExp"].AsLong()) || !RaiseMissions(context, kMISSION_BATTLE, kMISSION_BATTLE_CLEAR, 1))
        return false;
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
