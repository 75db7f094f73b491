#include <algorithm>
#include <optional>
#include <vector>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// Kept beside the answer members but never sent: the one open stage entry.
constexpr std::string_view kOPEN_ENTRY = "_stageEntry";

// ---- Daily clears -------------------------------------------------------------
// Records of earlier game days count for nothing; they are dropped when the
// list is next written.
JSONNode TodayClears(RuleContext& context) {
    const int64_t dayStart = DayStart(context.World.Tables, context.Now);
    JSONNode today = JSONNode::NewArray();
    for (const JSONNode& record : context.Store.Member(context.UserId, "todayStageClearList").Children())
        if (record["lastClearAt"].AsLong() >= dayStart) today.Add(record);
    return today;
}

int64_t ClearedToday(RuleContext& context, int64_t stageId) {
    for (const JSONNode& record : TodayClears(context).Children())
        if (record["stageId"].AsLong() == stageId) return record["clearCount"].AsLong();
    return 0;
}

// The clears a stage still allows today; -1 without a daily limit.
int64_t ClearsLeft(RuleContext& context, const JSONNode& row) {
    const int64_t limit = row["DailyLimitCount"].AsLong();
    if (limit <= 0) return -1;
    return std::max<int64_t>(0, limit - ClearedToday(context, row["Index"].AsLong()));
}

bool CountClears(RuleContext& context, int64_t stageId, int64_t clears) {
    JSONNode kept = JSONNode::NewArray();
    int64_t count = 0;
    for (const JSONNode& record : TodayClears(context).Children()) {
        if (record["stageId"].AsLong() == stageId) count = record["clearCount"].AsLong();
        else kept.Add(record);
    }
    JSONNode record = JSONNode::NewObject();
    record.Set("stageId", stageId);
    record.Set("clearCount", count + clears);
    record.Set("lastClearAt", context.Now);
    kept.Add(record);
    if (!SaveMember(context, "todayStageClearList", kept)) return false;
    context.Data.Set("todayStageClearList", kept);
    return true;
}

// ---- Content unlocks ------------------------------------------------------------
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
    if (mainGroup == 0) return spots;
    for (const JSONNode& spot : context.World.Tables.Rows("StageGroup"))
        if (spot["StageMainGroup"].AsLong() == mainGroup) spots.push_back(spot);
    std::stable_sort(spots.begin(), spots.end(), [](const JSONNode& a, const JSONNode& b) {
        return a["StageSubGroup"].AsLong() < b["StageSubGroup"].AsLong();
    });
    return spots;
}

// Whether the contents row of `contentsId` lets the player in; no row, no lock.
bool ContentsUnlocked(RuleContext& context, int64_t contentsId) {
    if (contentsId == 0) return true;
    const JSONNode row = context.World.Tables.Row("ContentsList", contentsId);
    if (row.IsNone()) return true;
    if (row["ContentsType"].AsLong() == kCONTENTS_CLOSED) return false;
    const std::vector<JSONNode> values = row["Value"].Children();
    const auto value = [&](size_t i) -> std::optional<int64_t> {
        if (i >= values.size()) return std::nullopt;
        return values[i]["Value"].AsLong();
    };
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
        return !spots.empty() && cleared(spots.back()["StageNormal"].AsLong());
    }
    case kCONDITION_CHAPTER_NORMAL_STARS:
    case kCONDITION_CHAPTER_HARD_STARS: {
        if (!value(0) || !value(1)) return false;
        const char* key = row["UnlockCondition"].AsInt() == kCONDITION_CHAPTER_HARD_STARS ? "StageHard" : "StageNormal";
        int64_t stars = 0;
        for (const JSONNode& spot : ChapterSpots(context, *value(0)))
            stars += StageRecord(context, spot[key].AsLong())["starCount"].AsLong();
        return *value(1) == 0 ? stars != 0 : stars >= *value(1);
    }
    case kCONDITION_HAVING_ESPER: return value(0) && HoldsTid(context, "esperList", *value(0));
    case kCONDITION_HAVING_GUIDE: return value(0) && HoldsTid(context, "guideList", *value(0));
    default: return false;
    }
}

// A stage the player may play now: its contents unlocked and clears left today.
bool StageOpen(RuleContext& context, const JSONNode& row) {
    const int64_t stageId = row["Index"].AsLong();
    if (!ContentsUnlocked(context, row["ContentUnlock"].AsLong()))
        return context.Fail(kERROR_STAGE_NOT_OPEN, "stage " + std::to_string(stageId) + " is locked");
    if (ClearsLeft(context, row) == 0)
        return context.Fail(kERROR_LIMIT_REACHED, "stage " + std::to_string(stageId) + " has no clears left today");
    return true;
}

bool HasGroupItem(RuleContext& context, int64_t groupId, int64_t itemId) {
    for (const JSONNode& entry : context.World.Tables.Row("RewardGroup", groupId)["RewardID"].Children()) {
        const JSONNode reward = context.World.Tables.Row("Reward", entry["Reward"].AsLong())["Item"];
        if (reward["ItemID"].AsLong() == itemId) return true;
    }
    return false;
}

bool StageEnter(RuleContext& context) {
    int64_t stageId = 0, formationNum = 0;
    bool isNPC = false;
    if (!ReadInt(context, "stageId", stageId) || !ReadInt(context, "formationNum", formationNum) || !ReadBool(context, "isNPC", isNPC))
        return false;
    JSONNode row;
    if (!StageRow(context, stageId, row) || !StageOpen(context, row)) return false;
    JSONNode lineUp;
    if (!EntryLineUp(context, row, formationNum, isNPC, lineUp)) return false;
    Items items(context);
    if (!PayEntry(row, 1, items) || !items.Save()) return false;
    JSONNode entry = JSONNode::NewObject();
    entry.Set("stageId", stageId);
    entry.Set("enterDate", context.Now);
    entry.Set("form", FormationSlots(context, formationNum));
    if (!context.Store.SetMember(context.UserId, kOPEN_ENTRY, entry)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    context.Data.Set("currentFormation", lineUp);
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
    if (!items.Save() || !SaveStageRecord(context, record) || !CountClears(context, stageId, 1)) return false;
    if (!AddAccountExp(context, row["RewardAccountExp"].AsLong()) || !RaiseClearMissions(context, row, entry))
        return false;
    context.Data.Set("viewRewardList", viewRewards);
    return true;
}

// Both sweeps: repeats on a stage cleared with every goal until the count is
// reached, the clears left today run out or the cost runs out.
bool Sweep(RuleContext& context, bool byTarget) {
    int64_t stageId = 0, count = 0, targetId = 0;
    if (!ReadInt(context, "stageId", stageId)) return false;
    if (byTarget ? !ReadInt(context, "targetId", targetId) || !ReadInt(context, "targetCount", count)
                 : !ReadInt(context, "sweepCount", count))
        return false;
    if (count <= 0 || count > 1000) return context.Fail(kERROR_VALIDATION, "the sweep count is out of range");
    JSONNode row;
    if (!StageRow(context, stageId, row) || !StageOpen(context, row)) return false;
    const JSONNode record = StageRecord(context, stageId);
    if (record.IsNone() || record["firstClearDate"].AsLong() == 0 || record["purposeAllClearDate"].AsLong() == 0)
        return context.Fail(kERROR_NOT_CLEARED, "stage " + std::to_string(stageId) + " is not cleared with every goal");
    const int64_t normalGroup = row["RewardGroup"]["NormalClear"].AsLong();
    if (!row["IsBattle"].AsBool() || normalGroup == 0)
        return context.Fail(kERROR_NOT_AVAILABLE, "stage " + std::to_string(stageId) + " cannot be swept");
    if (byTarget && (!row["IsItemSelectSweep"].AsBool() || !HasGroupItem(context, normalGroup, targetId)))
        return context.Fail(kERROR_VALIDATION, "item " + std::to_string(targetId) + " is not a reward of the stage");
    Items items(context);
    JSONNode viewRewards = JSONNode::NewArray();
    const int64_t startCount = items.Count(targetId);
    int64_t clears = 0;
    bool isStop = false;
    int stopError = 0;
    int64_t limit = byTarget ? 1000 : count;
    const int64_t left = ClearsLeft(context, row);
    if (left >= 0) limit = std::min(limit, left);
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
        GrantGroup(context, normalGroup, items, viewRewards);
        ++clears;
    }
    if (byTarget && clears == limit && items.Count(targetId) - startCount < count) {
        isStop = true;
        stopError = left >= 0 && clears == left ? kERROR_LIMIT_REACHED : 0;
    }
    if (clears == 0) return context.Fail(kERROR_NOT_ENOUGH, "the stage costs more than the player holds");
    if (!items.Save() || !CountClears(context, stageId, clears)) return false;
    if (!AddAccountExp(context, row["RewardAccountExp"].AsLong() * clears)) return false;
    context.Data.Set("isStop", isStop);
    context.Data.Set("stopError", stopError);
    context.Data.Set("clearCount", clears);
    context.Data.Set("viewRewardList", viewRewards);
    return true;
}

} // namespace

void AddStageRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["stage/enter"] = StageEnter;
    rules["stage/end"] = StageEnd;
    rules["stage/sweep"] = [](RuleContext& context) { return Sweep(context, false); };
    rules["stage/sweepItem"] = [](RuleContext& context) { return Sweep(context, true); };
}

} // namespace server
