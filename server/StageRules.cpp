/*
 * Rules for entering, ending and sweeping a stage, each run against one RuleContext that carries
 * the request body, the player's store and the answer in Data. Entering checks the stage, takes
 * its cost and stores an open entry; ending needs that entry, closes it and, for a clear, pays the
 * rewards, saves the stage record and counts the clear. A sweep needs no entry and pays for and
 * rewards many clears in one request. Ends and sweeps share one daily count, read by ClearsLeft()
 * and written by CountClears(). A rule returns false at its first failure.
 */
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
int64_t ClearedToday(RuleContext& context, int64_t stageId) {
    for (const JSONNode& record : TodayStageClears(context).Children())
        if (record["stageId"].AsLong() == stageId) return record["clearCount"].AsLong();
    return 0;
}

// The clears a stage still allows today; -1 without a daily limit.
int64_t ClearsLeft(RuleContext& context, const JSONNode& row) {
    const int64_t limit = row["DailyLimitCount"].AsLong();
    if (limit <= 0) return -1;
    // With a limit of 3 and 1 clear today, 2 are left. With 4 clears the difference is -1, which
    // would read as "no limit", so it is raised to 0.
    return std::max<int64_t>(0, limit - ClearedToday(context, row["Index"].AsLong()));
}

// Rebuilds today's list without the stage's record and appends a new one holding the sum: 2 clears
// kept and 3 new ones give 5. A stage without a record today starts from 0. StageEnd() passes 1,
// Sweep() its whole number of clears.
bool CountClears(RuleContext& context, int64_t stageId, int64_t clears) {
    JSONNode kept = JSONNode::NewArray();
    int64_t count = 0;
    for (const JSONNode& record : TodayStageClears(context).Children()) {
        if (record["stageId"].AsLong() == stageId) count = record["clearCount"].AsLong();
        else kept.Add(record);
    }
    JSONNode record = JSONNode::NewObject();
    record.Set("stageId", stageId);
    record.Set("clearCount", count + clears);
    record.Set("lastClearAt", context.Now);
    kept.Add(record);
    // The answer takes the new list only after it is saved, so a failed save reports no raised
    // count.
    if (!SaveMember(context, "todayStageClearList", kept)) return false;
    context.Data.Set("todayStageClearList", kept);
    return true;
}

bool NoClearsLeft(RuleContext& context, int64_t stageId) {
    return context.Fail(kERROR_LIMIT_REACHED, "stage " + std::to_string(stageId) + " has no clears left today");
}

// A stage the player may play now: its contents unlocked, a daily dungeon
// step reached, and clears left today.
bool StageOpen(RuleContext& context, const JSONNode& row) {
    const int64_t stageId = row["Index"].AsLong();
    if (!ContentsUnlocked(context, row["ContentUnlock"].AsLong()))
        return context.Fail(kERROR_STAGE_NOT_OPEN, "stage " + std::to_string(stageId) + " is locked");
    if (!DungeonStepOpen(context, stageId))
        return context.Fail(kERROR_STAGE_NOT_OPEN, "stage " + std::to_string(stageId) + " follows a dungeon step not cleared");
    // Only an exact 0 refuses, since -1 stands for a stage without a daily limit.
    if (ClearsLeft(context, row) == 0) return NoClearsLeft(context, stageId);
    return true;
}

// Follows the group's entries to their Reward rows and compares the item each one gives. Sweep()
// asks this before a target sweep: an item the group does not hold would never bring the target
// nearer, and the sweep would go on spending.
bool HasGroupItem(RuleContext& context, int64_t groupId, int64_t itemId) {
    for (const JSONNode& entry : context.World.Tables.Row("RewardGroup", groupId)["RewardID"].Children()) {
        const JSONNode reward = context.World.Tables.Row("Reward", entry["Reward"].AsLong())["Item"];
        if (reward["ItemID"].AsLong() == itemId) return true;
    }
    return false;
}

// Opens a battle: checks, payment, then the stored entry. No clear is counted here, so an entry
// alone uses up nothing of the daily limit.
bool StageEnter(RuleContext& context) {
    int64_t stageId = 0, formationNum = 0;
    bool isNPC = false;
    if (!ReadInt(context, "stageId", stageId) || !ReadInt(context, "formationNum", formationNum) || !ReadBool(context, "isNPC", isNPC))
        return false;
    JSONNode row;
    if (!StageRow(context, stageId, row) || !StageOpen(context, row)) return false;
    JSONNode lineUp;
    // The line-up is settled before PayEntry(), so a refused formation costs nothing.
    if (!EntryLineUp(context, row, formationNum, isNPC, lineUp)) return false;
    Items items(context);
    if (!PayEntry(row, 1, items) || !items.Save()) return false;
    JSONNode entry = JSONNode::NewObject();
    entry.Set("stageId", stageId);
    entry.Set("enterDate", context.Now);
    entry.Set("form", FormationSlots(context, formationNum));
    // Written after the cost is saved, under a key that holds a single entry: entering again
    // replaces the one before.
    if (!context.Store.SetMember(context.UserId, kOPEN_ENTRY, entry)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    context.Data.Set("currentFormation", lineUp);
    return true;
}

bool StageEnd(RuleContext& context) {
    int64_t stageId = 0;
    bool isClear = false;
    if (!ReadInt(context, "stageId", stageId) || !ReadBool(context, "isClear", isClear)) return false;
    const JSONNode entry = context.Store.Member(context.UserId, kOPEN_ENTRY);
    // A closed entry is null and no object, so an end sent twice is refused here, as is an end for
    // a stage other than the one entered.
    if (!entry.IsObject() || entry["stageId"].AsLong() != stageId)
        return context.Fail(kERROR_NO_ENTRY, "no open entry of stage " + std::to_string(stageId));
    JSONNode row;
    if (!StageRow(context, stageId, row)) return false;
    const JSONNode clearData = context.Body["clearData"];
    // A refused end leaves the entry open (the request changes nothing; the server's own rule): the
    // client's retry, or a later end, settles the stamina already paid.
    if (isClear && (!PlausibleClearData(clearData, row) || !ClearDataFitsStage(context.World.Tables, clearData, stageId)))
        return context.Fail(kERROR_VALIDATION, "\"clearData\" is not a plausible battle record");
    // The daily limit counts clears where they are paid: a sweep since the entry may have used the last one.
    if (isClear && ClearsLeft(context, row) == 0) return NoClearsLeft(context, stageId);
    // The entry closes for a lost battle too, and before any reward is granted, so one entry pays
    // out once.
    if (!context.Store.SetMember(context.UserId, kOPEN_ENTRY, JSONNode::NewNull()))
        return context.Fail(kERROR_INTERNAL, context.Store.Error());
    JSONNode viewRewards = JSONNode::NewArray();
    // A lost battle answers with an empty reward list and leaves the stage record, the daily count
    // and the missions as they were.
    if (!isClear) {
        context.Data.Set("viewRewardList", viewRewards);
        return true;
    }
    Items items(context);
    // Must be read before SaveStageRecord() replaces it, because the old record decides between
    // the first-clear and the normal reward.
    const JSONNode earlier = StageRecord(context, stageId);
    // A record may exist without a clear; a first clear date of 0 still counts as never cleared.
    const bool isFirst = earlier.IsNone() || earlier["firstClearDate"].AsLong() == 0;
    bool allMetNow = false;
    const JSONNode record = JudgeStageRecord(context, row, earlier, clearData, allMetNow);
    const JSONNode groups = row["RewardGroup"];
    GrantGroup(context, groups[isFirst ? "FirstClear" : "NormalClear"].AsLong(), items, viewRewards);
    // The all-goals reward comes with the clear that first meets every goal, once.
    if (allMetNow) GrantGroup(context, groups["PurposeAllclear"].AsLong(), items, viewRewards);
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
    // Either branch is true when a read failed. In a target sweep the count is a number of items
    // to gain, otherwise a number of clears.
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
    // A target sweep cannot know how many clears its items will take, so it gets a ceiling of 1000
    // clears instead.
    int64_t limit = byTarget ? 1000 : count;
    const int64_t left = ClearsLeft(context, row);
    // A sweepCount of 10 with 3 clears left gives a limit of 3; -1 leaves the limit alone.
    // StageOpen() has refused 0, so the loop starts with a limit of at least 1.
    if (left >= 0) limit = std::min(limit, left);
    while (clears < limit) {
        // Measured against the stock at the start, so items already held do not count towards the
        // target. One clear may give several, and the gain can pass the target.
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
    // Reached when the limit ended a target sweep too early. A stop for cost breaks out with
    // clears below the limit, so its error is not overwritten. With 5 clears left and 5 done the
    // error is kERROR_LIMIT_REACHED; at the ceiling of 1000 on an unlimited stage it is 0.
    if (byTarget && clears == limit && items.Count(targetId) - startCount < count) {
        isStop = true;
        stopError = left >= 0 && clears == left ? kERROR_LIMIT_REACHED : 0;
    }
    // The limit and the target are both at least 1, so no clear at all means that the first one
    // could not be paid.
    if (clears == 0) return context.Fail(kERROR_NOT_ENOUGH, "the stage costs more than the player holds");
    if (!items.Save() || !CountClears(context, stageId, clears)) return false;
    if (!AddAccountExp(context, row["RewardAccountExp"].AsLong() * clears) || !RaiseSweepMissions(context, row, clears)) return false;
    context.Data.Set("isStop", isStop);
    context.Data.Set("stopError", stopError);
    context.Data.Set("clearCount", clears);
    context.Data.Set("viewRewardList", viewRewards);
    return true;
}

} // namespace

// The map keeps only views of its keys, which works because string literals live as long as the
// program.
void AddStageRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["stage/enter"] = StageEnter;
    rules["stage/end"] = StageEnd;
    rules["stage/sweep"] = [](RuleContext& context) { return Sweep(context, false); };
    rules["stage/sweepItem"] = [](RuleContext& context) { return Sweep(context, true); };
}

} // namespace server
