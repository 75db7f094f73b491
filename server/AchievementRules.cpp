/*
 * Keeps the player's mission lines: events from battles, sweeps and claims raise their values, and
 * the getReward requests pay out finished steps. Every entry point loads an Achievements object,
 * which first restarts records of a past period, then changes its list in memory and writes it
 * back with Save. Raise looks up the Mission rows of the event's subject and action, and lets
 * Matches compare the row's parameters with the event. Claim pays the rewards, moves the line on
 * and raises further missions about claiming, in the same loaded list. The records hold step,
 * value and claim flag, while targets and rewards stay in the tables.
 */
#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int64_t kRESET_DAILY = 1;
constexpr int64_t kRESET_WEEKLY = 2;
constexpr int64_t kRESET_MONTHLY = 3;
constexpr int64_t kFILTER_ALL = 1;
constexpr int64_t kSTATUS_MAX = 2;
constexpr int64_t kCONTENTS_DAILY = 1;
constexpr int64_t kCONTENTS_WEEKLY = 2;
// The subject and actions that Claim raises, so that missions can count claimed missions.
constexpr int kMISSION = 14;
constexpr int kMISSION_COMPLETE = 1;
constexpr int kMISSION_DAILY_COMPLETE = 2;
constexpr int kMISSION_WEEKLY_COMPLETE = 3;

// The player's mission and achievement records, one per list group; a daily,
// weekly or monthly record whose period has turned starts again.
class Achievements {
public:
    // Period resets are applied on loading, so every later lookup sees steps and values of the
    // current period. A reset alone marks the list as changed, and so reaches the store even when
    // the event raises nothing.
    explicit Achievements(RuleContext& context) : m_Context(context) {
        m_List = context.Store.Member(context.UserId, "achievementList");
        if (!m_List.IsArray()) m_List = JSONNode::NewArray();
        for (JSONNode record : m_List.Children())
            if (record["updateDate"].AsLong() < PeriodStart(record["resetType"].AsLong())) {
                // With a period start of 1000, a record last updated at 900 goes back to step 1
                // with value 0. The new updateDate keeps the next load in the same period from
                // resetting it again.
                record.Set("step", 1);
                record.Set("value", 0);
                record.Set("isReward", false);
                record.Set("updateDate", context.Now);
                m_Changed = true;
            }
    }
    // The record of a list group; None when the player has none.
    JSONNode Find(int64_t listGroup) const {
        // Callers write through the node they get, so this hands out the list's own entry and not
        // a clone.
        for (const JSONNode& record : m_List.Children())
            if (record["listGroup"].AsLong() == listGroup) return record;
        return {};
    }
    // The record of a mission's list group, added at step 1 when missing.
    JSONNode Of(const JSONNode& mission) {
        JSONNode record = Find(mission["ListGroup"].AsLong());
        if (!record.IsNone()) return record;
        record = JSONNode::NewObject();
        record.Set("listGroup", mission["ListGroup"].AsLong());
        record.Set("resetType", mission["ResetType"][0]["Type"].AsLong());
        record.Set("step", 1);
        record.Set("value", 0);
        record.Set("isReward", false);
        record.Set("updateDate", m_Context.Now);
        record.Set("createDate", m_Context.Now);
        m_List.Add(record);
        m_Changed = true;
        // The entry is read back from the list, so that what the caller sets next lands in what
        // Save writes.
        return m_List[m_List.Count() - 1];
    }
    // Has to follow writes to a record: Set alone does not mark the list as changed, and Save
    // would then skip the store. The date it sets is also the one the constructor compares with
    // the period start.
    void Touch(JSONNode record) {
        record.Set("updateDate", m_Context.Now);
        m_Changed = true;
    }
    bool Changed() const { return m_Changed; }
    // An unchanged list is not written to the store but is still put in the context's data, so
    // getList answers with it either way.
    bool Save() {
        if (m_Changed && !SaveMember(m_Context, "achievementList", m_List)) return false;
        m_Context.Data.Set("achievementList", m_List);
        return true;
    }

private:
    int64_t PeriodStart(int64_t resetType) const {
        const ServerTables& tables = m_Context.World.Tables;
        if (resetType == kRESET_DAILY) return DayStart(tables, m_Context.Now);
        if (resetType == kRESET_WEEKLY) return WeekStart(tables, m_Context.Now);
        if (resetType == kRESET_MONTHLY) return MonthStart(tables, m_Context.Now);
        // Other reset types start at 0, so a record with a date of 0 or later is never restarted.
        return 0;
    }

    RuleContext& m_Context;
    JSONNode m_List;
    bool m_Changed = false;
};

// Mission class groups: the subject (group 1) and the filter (group 3).
constexpr int64_t kSUBJECT_ESPER = 2;
constexpr int64_t kSUBJECT_GUIDE = 3;
constexpr int64_t kSUBJECT_SWEEP = 6;
constexpr int64_t kSUBJECT_BATTLE = 7;
constexpr int64_t kSUBJECT_CAMPAIGN = 8;
constexpr int64_t kSUBJECT_DAILY_DUNGEON = 9;
constexpr int64_t kSUBJECT_SIMULATION = 10;
constexpr int64_t kSUBJECT_ITEM = 12;
constexpr int64_t kSUBJECT_GACHA = 13;
constexpr int64_t kFILTER_NONE = 0;

// What a mission's parameters name, in the order they are listed: the same
// order in which the mission texts take their arguments.
enum class kARGUMENT { Season = 0, Chapter, Stage, Grade, Dungeon, TeamDungeon, BattleContent, Esper, Guide, Item, Team, Elemental, Turn, People, ChipsetGroup, GachaGroup };

// Tells which parameters a mission row carries for its subject, action and filter. The set sorts
// by enum value, so the order of the inserts does not matter but the order of the enumerators
// does. Subject 8, action 2, filter 34 gives Chapter, Team, Elemental, People, read from
// parameters 0, 1, 2 and 3.
std::set<kARGUMENT> ArgumentsOf(int64_t subject, int64_t action, int64_t filter) {
    using enum kARGUMENT;
    std::set<kARGUMENT> kinds;
    // The filters that name a group of stages: a chapter for battles and the campaign, a dungeon
    // for the daily dungeon.
    const bool chapterGroup = filter == 10 || (filter >= 32 && filter <= 34);
    switch (subject) {
    case kSUBJECT_ESPER: if (filter == 23) kinds.insert(Esper); break;
    case kSUBJECT_GUIDE: if (filter == 23) kinds.insert(Guide); break;
    case kSUBJECT_SWEEP: if (filter == 10) kinds.insert(BattleContent); break;
    case kSUBJECT_BATTLE:
        if (chapterGroup) kinds.insert(Chapter);
        else if (action == 8 && (filter == 21 || filter == 22 || filter == 31)) kinds.insert(People);
        break;
    case kSUBJECT_CAMPAIGN:
        if (action == 1) {
            if (chapterGroup) kinds.insert(Chapter);
            else if (filter == 11) kinds.insert(Stage);
        } else if (filter == 10) {
            kinds.insert(Chapter);
        } else if (filter == 11) {
            kinds.insert(Stage);
        } else if (filter >= 32 && filter <= 34) {
            kinds.insert({People, Chapter});
        } else if (filter != 0 && filter != 1 && filter != 20 && filter != 23 && filter != 30) {
            // The remaining campaign filters carry a head count. Filter 21 gets People here and
            // Team below, which makes two parameters: the team first, then the count.
            kinds.insert(People);
        }
        break;
    case kSUBJECT_DAILY_DUNGEON:
        if (chapterGroup) kinds.insert(Dungeon);
        else if (filter == 11) kinds.insert({Team, TeamDungeon});
        break;
    case kSUBJECT_SIMULATION:
        // The season comes first in the enum, so it takes parameter 0 of a simulation mission
        // whatever else the filter adds.
        kinds.insert(Season);
        if (action == 1 && (filter == 21 || filter == 22)) kinds.insert(People);
        else if (action == 1 && filter == 23) kinds.insert(Esper);
        else if (action != 1 && filter == 10) kinds.insert(Turn);
        break;
    case kSUBJECT_ITEM: if (filter == 10) kinds.insert(Item); break;
    case kSUBJECT_GACHA: if (filter == 10) kinds.insert(GachaGroup); break;
    default: break;
    }
    // From here on the filter alone decides, under any subject, and adds to what the switch chose.
    // Filter 37, for instance, adds Team, Elemental and Stage.
    if (filter == 20 || filter == 30) kinds.insert(Grade);
    if (filter == 21 || filter == 32 || filter == 30 || filter == 31 || filter == 34 || filter == 35 || filter == 37) kinds.insert(Team);
    if (filter == 22 || filter == 33 || filter == 31 || filter == 34 || filter == 36 || filter == 37) kinds.insert(Elemental);
    if (filter >= 35 && filter <= 37) kinds.insert(Stage);
    return kinds;
}

// Whether an event meets a mission's filter. The parameters follow the order
// of the filter's arguments; a team or element asks that many espers of the
// event (People, or one when the filter names no count) be of it.
bool Matches(const ServerTables& tables, const JSONNode& mission, const JSONNode& kind, const MissionEvent& event) {
    const int64_t filter = kind["MissionGroup3"].AsLong();
    if (filter == kFILTER_NONE || filter == kFILTER_ALL) return true;
    const std::set<kARGUMENT> kinds = ArgumentsOf(kind["MissionGroup1"].AsLong(), kind["MissionGroup2"].AsLong(), filter);
    // A filter other than none or all that yields no arguments is one this code cannot check, so
    // the mission does not count the event instead of counting all of them.
    if (kinds.empty()) return false;
    std::optional<int64_t> team, element;
    int64_t people = 1;
    int position = 0;
    for (kARGUMENT argument : kinds) {
        // Each kind uses up one parameter, so the index advances with the set's order. A kind
        // skipped without advancing would shift all the values after it.
        const int64_t value = mission["MissionParameter"][position++]["Value"].AsLong();
        switch (argument) {
        // An event leaves at 0 what does not apply to it. The test for 0 keeps a parameter of 0
        // from matching an event that has no chapter; the cases below do the same for their
        // fields.
        case kARGUMENT::Chapter: if (event.Chapter == 0 || value != event.Chapter) return false; break;
        case kARGUMENT::Stage: if (event.Stage == 0 || value != event.Stage) return false; break;
        case kARGUMENT::Dungeon: if (event.Dungeon == 0 || value != event.Dungeon) return false; break;
        case kARGUMENT::Season: if (event.Season == 0 || value != event.Season) return false; break;
        case kARGUMENT::BattleContent: if (event.BattleType == 0 || value != event.BattleType) return false; break;
        case kARGUMENT::Team: team = value; break;
        case kARGUMENT::Elemental: element = value; break;
        // A count below 1 is raised to 1, so an event without members cannot pass the final
        // comparison.
        case kARGUMENT::People: people = std::max<int64_t>(1, value); break;
        // Grade, Esper, Item and the other kinds without a case are not compared with the event,
        // so a mission that names one of them does not match.
        default: return false;
        }
    }
    // Missions that ask nothing of the formation are decided by now. Without this return an event
    // with no members, such as a sweep, would fail them with a count of 0.
    if (!team && !element && !kinds.contains(kARGUMENT::People)) return true;
    int64_t count = 0;
    for (int64_t member : event.Members) {
        const JSONNode actor = tables.Row("ActorData", member);
        // A member without an ActorData row counts for neither team nor element, nor for a bare
        // head count.
        if (actor.IsNone()) continue;
        if ((!team || actor["TeamType"].AsLong() == *team) && (!element || actor["Elemental"].AsLong() == *element)) ++count;
    }
    // Team and element must hold for the same member. With team 2, element 3 and people 2, a
    // member of team 2 and another of element 3 give a count of 0, not 2.
    return count >= people;
}

// The step a line counts for: its record's, or the first.
int64_t StepOf(const Achievements& achievements, int64_t listGroup) {
    const JSONNode record = achievements.Find(listGroup);
    return record.IsNone() ? 1 : record["step"].AsLong();
}

// Counts an event on the lines whose current step it fits. It changes the loaded list only, so the
// caller has to save. Steps do not advance here: the value goes on growing past the target until
// Claim moves the line.
void Raise(RuleContext& context, Achievements& achievements, const MissionEvent& event) {
    const ServerTables& tables = context.World.Tables;
    // A line takes an event once, even if several rows share its list group and step. Without the
    // set, two such rows would add an amount of 1 twice.
    std::set<int64_t> raised;
    for (const JSONNode& mission : tables.Rows("Mission")) {
        const JSONNode kind = tables.Row("MissionClassID", mission["MissionClassID"].AsLong());
        const int64_t listGroup = mission["ListGroup"].AsLong();
        if (kind["MissionGroup1"].AsLong() != event.Subject || kind["MissionGroup2"].AsLong() != event.Action || raised.contains(listGroup))
            continue;
        // The steps of a line may narrow differently: the current one decides.
        if (std::max<int64_t>(1, mission["MissionStep"].AsLong()) != StepOf(achievements, listGroup) || !Matches(tables, mission, kind, event))
            continue;
        raised.insert(listGroup);
        // The record is created only after a match, so lines the player has not touched take no
        // space in the list.
        JSONNode record = achievements.Of(mission);
        const int64_t value = record["value"].AsLong();
        int64_t next = value;
        // A maximum line keeps the best single result: a value of 7 stays 7 after an event with
        // Best 5. Other lines add the amount, and a sum that CheckedAdd rejects is pinned at the
        // largest int64_t.
        if (kind["MissionStatusType"].AsLong() == kSTATUS_MAX) next = std::max(value, event.Best);
        else if (!CheckedAdd(value, event.Amount, next)) next = std::numeric_limits<int64_t>::max();
        record.Set("value", next);
        achievements.Touch(record);
    }
}

void Raise(RuleContext& context, Achievements& achievements, int subject, int action, int64_t amount) {
    MissionEvent event;
    event.Subject = subject;
    event.Action = action;
    // Both fields are set, since the mission's status type decides whether Amount or Best is used.
    event.Amount = event.Best = amount;
    Raise(context, achievements, event);
}

// The mission row of a record's current step; None when the line has no such step.
JSONNode CurrentMission(const ServerTables& tables, const JSONNode& record) {
    // Rows are matched by list group and step together. Claim also uses this with a step one
    // higher to find out whether the line goes on.
    for (const JSONNode& mission : tables.Rows("Mission"))
        if (mission["ListGroup"].AsLong() == record["listGroup"].AsLong() && mission["MissionStep"].AsLong() == record["step"].AsLong())
            return mission;
    return {};
}

// The missing row is tested first, before its target is read. Reaching the target exactly is
// enough: value 10 with a clear count of 10 can be claimed.
bool Claimable(const JSONNode& record, const JSONNode& mission) {
    return !mission.IsNone() && !record["isReward"].AsBool() && record["value"].AsLong() >= mission["MissionClearCount"].AsLong();
}

// The pass a mission reward gives experience to: a mission of the pass's list
// rewarding the pass's experience item. 0 for any other reward.
int64_t PassOfReward(const ServerTables& tables, const JSONNode& mission, const JSONNode& reward) {
    // The pass's item must not be 0, or a pass without an experience item would match a reward
    // whose ItemID is 0. The first matching pass wins.
    for (const JSONNode& pass : tables.Rows("PassGroup"))
        if (pass["MissionContentsType"].AsLong() == mission["MissionContentsType"].AsLong() && pass["EXPItemID"].AsLong() != 0 &&
            pass["EXPItemID"].AsLong() == reward["ItemID"].AsLong())
            return pass["PassGroup"].AsLong();
    return 0;
}

// Grants a claimable mission and moves its line to the next step, or marks it
// claimed at the last one.
bool Claim(RuleContext& context, Achievements& achievements, JSONNode record, const JSONNode& mission, Grants& grants) {
    // Rewards come before the step moves. If one fails, Claim returns false, and its callers then
    // stop before saving the grants or the achievements.
    for (const JSONNode& reward : mission["RewardItem"].Children()) {
        const int64_t pass = PassOfReward(context.World.Tables, mission, reward);
        // Pass experience goes straight to the pass, while other rewards are gathered in the
        // grants, which the caller saves once after its claims.
        if (pass != 0 ? !AddPassExp(context, pass, reward["Qty"].AsLong())
                      : !grants.Add(reward["RewardType"].AsLong(), reward["ItemID"].AsLong(), reward["Qty"].AsLong()))
            return false;
    }
    // The next step is tried on a clone, so the stored record stays as it is while the table is
    // searched. At step 2, a row for step 3 moves the line there; without one it stays at 2 and is
    // marked claimed. The value is kept either way: with targets 10 and 30, a line claimed at 12
    // needs 18 more.
    JSONNode next = record.Clone();
    next.Set("step", record["step"].AsLong() + 1);
    if (CurrentMission(context.World.Tables, next).IsNone()) record.Set("isReward", true);
    else record.Set("step", record["step"].AsLong() + 1);
    achievements.Touch(record);
    // Raised after the step has moved, so if the claimed line itself counts claims, the count is
    // tested against its new step.
    Raise(context, achievements, kMISSION, kMISSION_COMPLETE, 1);
    const int64_t contents = mission["MissionContentsType"].AsLong();
    if (contents == kCONTENTS_DAILY) Raise(context, achievements, kMISSION, kMISSION_DAILY_COMPLETE, 1);
    if (contents == kCONTENTS_WEEKLY) Raise(context, achievements, kMISSION, kMISSION_WEEKLY_COMPLETE, 1);
    return true;
}

bool AchievementList(RuleContext& context) { return Achievements(context).Save(); }

bool AchievementReward(RuleContext& context) {
    int64_t listGroup = 0;
    if (!ReadInt(context, "listGroup", listGroup)) return false;
    Achievements achievements(context);
    JSONNode record = achievements.Find(listGroup);
    if (record.IsNone()) return context.Fail(kERROR_NOT_AVAILABLE, "mission line " + std::to_string(listGroup) + " is not achieved");
    // Tested before Claimable, which also refuses a claimed line, so that the client gets the
    // error for a reward already received.
    if (record["isReward"].AsBool()) return context.Fail(kERROR_ALREADY_RECEIVED, "mission line " + std::to_string(listGroup) + " is claimed");
    const JSONNode mission = CurrentMission(context.World.Tables, record);
    if (!Claimable(record, mission)) return context.Fail(kERROR_NOT_AVAILABLE, "mission line " + std::to_string(listGroup) + " is not achieved");
    Grants grants(context);
    // The chain stops at the first failure: achievements are saved only once the claim and the
    // grants have succeeded.
    return Claim(context, achievements, record, mission, grants) && grants.Save() && achievements.Save();
}

// Claims the missions of a list that are claimable when the request comes, in
// one pass: a line whose next step the claim opens waits for the next request,
// since the client checked the holding limits against these rewards only.
bool AchievementRewardAll(RuleContext& context) {
    int64_t contentsType = 0;
    if (!ReadInt(context, "contentsType", contentsType)) return false;
    const ServerTables& tables = context.World.Tables;
    Achievements achievements(context);
    // The rows are collected before any claim, because claims move steps and raise other lines. A
    // line that counts daily claims and reaches its target through this request is therefore not
    // paid by it.
    std::vector<JSONNode> claimable;
    for (const JSONNode& mission : tables.Rows("Mission")) {
        if (mission["MissionContentsType"].AsLong() != contentsType) continue;
        const JSONNode record = achievements.Find(mission["ListGroup"].AsLong());
        if (record.IsNone() || record["step"].AsLong() != mission["MissionStep"].AsLong() || !Claimable(record, mission)) continue;
        claimable.push_back(mission);
    }
    Grants grants(context);
    // The record is looked up again for each claim, since earlier claims may have changed values
    // or added records. With nothing to claim the request still succeeds and returns the list.
    for (const JSONNode& mission : claimable)
        if (!Claim(context, achievements, achievements.Find(mission["ListGroup"].AsLong()), mission, grants)) return false;
    return grants.Save() && achievements.Save();
}

} // namespace

bool RaiseMissions(RuleContext& context, int subject, int action, int64_t amount) {
    Achievements achievements(context);
    Raise(context, achievements, subject, action, amount);
    // Without a change nothing is saved, and the list is not added to the context's data either,
    // unlike in getList.
    return !achievements.Changed() || achievements.Save();
}

bool RaiseMissions(RuleContext& context, const MissionEvent& event) {
    Achievements achievements(context);
    Raise(context, achievements, event);
    return !achievements.Changed() || achievements.Save();
}

namespace {

// Action numbers have a meaning only within their subject: 1 is a stage clear for the daily
// dungeon and a sweep for the sweep subject.
constexpr int kCLEAR_NORMAL = 2, kCLEAR_HARD = 3, kDUNGEON_STAGE_CLEAR = 1, kBATTLE_CLEAR = 8, kSWEEP = 1;

// A stage's clears as the missions see them: its chapter and mode, or its
// dungeon; `campaignAction` is 0 for a stage of no chapter.
MissionEvent StageEvent(const ServerTables& tables, const JSONNode& stageRow, int64_t clears, int& campaignAction) {
    const int64_t stageId = stageRow["Index"].AsLong();
    MissionEvent event;
    // Three clears add 3 to a summing line and offer 3 as the best of a maximum line.
    event.Amount = event.Best = clears;
    event.Stage = stageId;
    event.BattleType = stageRow["BattleType"].AsLong();
    campaignAction = 0;
    for (const JSONNode& group : tables.Rows("StageGroup")) {
        // The column in which the stage stands gives the mode. A group that holds it in neither is
        // skipped, so the break below is reached only by the group that supplies the chapter.
        if (group["StageNormal"].AsLong() == stageId) campaignAction = kCLEAR_NORMAL;
        else if (group["StageHard"].AsLong() == stageId) campaignAction = kCLEAR_HARD;
        else continue;
        event.Chapter = group["StageMainGroup"].AsLong();
        break;
    }
    // A stage in no dungeon group, or one whose subgroup has no row, leaves Dungeon at 0, and
    // RaiseStageClears then skips the dungeon lines.
    for (const JSONNode& step : tables.Rows("DungeonStageGroup")) {
        if (step["StageID"].AsLong() != stageId) continue;
        for (const JSONNode& sub : tables.Rows("DungeonSubGroup"))
            if (sub["SubGroup"].AsLong() == step["SubGroup"].AsLong()) event.Dungeon = sub["MainGroup"].AsLong();
        break;
    }
    return event;
}

// The chapter's and the daily dungeon's stage-clear lines.
void RaiseStageClears(RuleContext& context, Achievements& achievements, MissionEvent event, int campaignAction) {
    // The event is a copy, so changing its subject and action here does not reach the caller. A
    // stage may raise both kinds of line, one after the other.
    if (campaignAction != 0) {
        event.Subject = kSUBJECT_CAMPAIGN;
        event.Action = campaignAction;
        Raise(context, achievements, event);
    }
    if (event.Dungeon != 0) {
        event.Subject = kSUBJECT_DAILY_DUNGEON;
        event.Action = kDUNGEON_STAGE_CLEAR;
        Raise(context, achievements, event);
    }
}

} // namespace

bool RaiseClearMissions(RuleContext& context, const JSONNode& stageRow, const JSONNode& entry) {
    int campaignAction = 0;
    MissionEvent event = StageEvent(context.World.Tables, stageRow, 1, campaignAction);
    // Slots of 0 or less hold no member. The rest become the members that Matches tests for team,
    // element and head count.
    for (const JSONNode& slot : entry["form"].Children())
        if (slot.AsLong() > 0) event.Members.push_back(slot.AsLong());
    Achievements achievements(context);
    event.Subject = kSUBJECT_BATTLE;
    event.Action = kBATTLE_CLEAR;
    // All the raises share one loaded list and one save at the end.
    Raise(context, achievements, event);
    RaiseStageClears(context, achievements, event, campaignAction);
    return !achievements.Changed() || achievements.Save();
}

// A sweep clears the stage without a battle or a formation: the battle lines
// and those that name a team or an element do not count it (the server's own rule).
bool RaiseSweepMissions(RuleContext& context, const JSONNode& stageRow, int64_t clears) {
    int campaignAction = 0;
    MissionEvent event = StageEvent(context.World.Tables, stageRow, clears, campaignAction);
    Achievements achievements(context);
    // Only the copy takes the sweep subject. The members stay empty in both events, so head counts
    // are not met.
    MissionEvent sweep = event;
    sweep.Subject = kSUBJECT_SWEEP;
    sweep.Action = kSWEEP;
    Raise(context, achievements, sweep);
    RaiseStageClears(context, achievements, event, campaignAction);
    return !achievements.Changed() || achievements.Save();
}

void AddAchievementRules(std::unordered_map<std::string_view, Rule>& rules) {
    // The keys are string literals, so the views in the map stay valid as long as the program
    // runs. A rule already under one of these names is replaced.
    rules["achievement/getList"] = AchievementList;
    rules["achievement/getReward"] = AchievementReward;
    rules["achievement/getRewardAll"] = AchievementRewardAll;
}

} // namespace server
