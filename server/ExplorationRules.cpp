/*
 * Carries out the rules for explorations, red dots and tutorials on the player's stored state.
 * Explorations loads the slot list once per request; the start, reward and give-up rules change
 * slots in that copy and call Save at the end, so a request that is refused midway returns before
 * the list is written. A slot's "endDate" drives it: 0 means idle, a later time means under way,
 * and a time reached means ready to be paid. RedDotList only reads the state and reports what is
 * waiting, and AddExplorationRules enters the rules under their request paths.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

#include "server/ErrorCodes.h"
#include "server/JsonFiles.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int64_t kHOUR_MS = 3600000;
constexpr int kMISSION_EXPLORE = 11;
constexpr int kMISSION_EXPLORE_COUNT = 1;

// The player's exploration slots by area ("explorationList", answered whole).
class Explorations {
public:
    // An account without the list, or with something else in its place, starts with an empty
    // array, which Save then stores.
    explicit Explorations(RuleContext& context) : m_Context(context) {
        m_List = context.Store.Member(context.UserId, "explorationList");
        if (!m_List.IsArray()) m_List = JSONNode::NewArray();
    }
    // The node returned must share its content with m_List: callers change it through Set, and
    // Save writes only m_List. A step without a slot gives a none node, which callers test before
    // use.
    JSONNode Find(int64_t step) const {
        for (const JSONNode& slot : m_List.Children())
            if (slot["step"].AsLong() == step) return slot;
        return {};
    }
    // Finds the slot or appends an idle one. The new slot is fetched back from the list, so the
    // caller holds the list's own element and later changes reach Save.
    JSONNode Of(int64_t step) {
        JSONNode slot = Find(step);
        if (!slot.IsNone()) return slot;
        slot = JSONNode::NewObject();
        slot.Set("step", step);
        slot.Set("timeStep", 0);
        slot.Set("form", JSONNode::NewArray());
        slot.Set("restartDate", 0);
        slot.Set("endDate", 0);
        m_List.Add(slot);
        return m_List[m_List.Count() - 1];
    }
    // The espers out on any exploration.
    std::set<int64_t> Out() const {
        // A finished exploration still counts until it is paid or given up, because its endDate
        // stays set; the team kept on an idle slot does not.
        std::set<int64_t> out;
        for (const JSONNode& slot : m_List.Children())
            if (slot["endDate"].AsLong() != 0)
                for (const JSONNode& esper : slot["form"].Children()) out.insert(esper.AsLong());
        return out;
    }
    std::vector<JSONNode> All() const { return m_List.Children(); }
    // Ends the slot's exploration. The team stays on the slot: the idle area
    // shows it and the next start offers it again. The area may start again
    // at restartDate.
    void End(JSONNode slot, int64_t restartDate) {
        slot.Set("endDate", 0);
        slot.Set("restartDate", restartDate);
    }
    // Stores the list first and puts it into the answer only when that worked.
    bool Save() {
        if (!SaveMember(m_Context, "explorationList", m_List)) return false;
        m_Context.Data.Set("explorationList", m_List);
        return true;
    }

private:
    RuleContext& m_Context;
    JSONNode m_List;
};

bool Owned(RuleContext& context, int64_t tid) {
    for (const JSONNode& esper : context.Store.Member(context.UserId, "esperList").Children())
        if (esper["tid"].AsLong() == tid) return true;
    return false;
}

// One match is enough, in either list: an esper of the right team type counts whatever its
// element, and it counts once even when both fit.
bool MatchesArea(const JSONNode& area, const JSONNode& actor) {
    for (const JSONNode& condition : area["TeamCondition"].Children())
        if (condition["value"].AsLong() == actor["TeamType"].AsLong()) return true;
    for (const JSONNode& condition : area["ElementalCondition"].Children())
        if (condition["value"].AsLong() == actor["Elemental"].AsLong()) return true;
    return false;
}

// Duration slots run from 0 to the number of values of "ExploreTime"; the last
// one reads the rows' string values (0 when not a number).
int64_t SlotCount(const ServerTables& tables) { return ConfigRow(tables, "ExploreTime")["ConfigValue"].Count() + 1; }

// With three values in "ConfigValue", slots 0 to 2 read those and slot 3 reads "StringValue", as
// does any other slot outside the list. The text must be a number from end to end: "24" gives 24,
// "24h" gives 0.
int64_t SlotValue(const ServerTables& tables, std::string_view key, int64_t slot) {
    const JSONNode row = ConfigRow(tables, key);
    const JSONNode values = row["ConfigValue"];
    if (slot >= 0 && slot < values.Count()) return static_cast<int64_t>(values[static_cast<int>(slot)]["Value"].AsDouble());
    const std::string_view text = row["StringValue"].Text();
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The rewards of a finished exploration, exactly as the exploration screens
// preview them (in single-precision floats, rounded down): the player is paid
// what was promised, 62 and not 63 for 1.05 x 60.
std::vector<std::pair<int64_t, int64_t>> ExploreRewards(const ServerTables& tables, const JSONNode& slot) {
    const JSONNode area = tables.Row("Explore", slot["step"].AsLong());
    int64_t matching = 0;
    for (const JSONNode& esper : slot["form"].Children()) {
        const JSONNode actor = tables.Row("ActorData", esper.AsLong());
        // An esper without an actor row adds nothing to the bonus but does not stop the payment.
        if (!actor.IsNone() && MatchesArea(area, actor)) ++matching;
    }
    const auto timeBuff = static_cast<float>(SlotValue(tables, "ExploreTimeBuff", slot["timeStep"].AsLong()));
    // The bonus list starts at one match, so three matching espers read index 2. No match must
    // skip the look-up, since index -1 would fall through to the row's string value.
    const int64_t extra = matching == 0 ? 0 : SlotValue(tables, "ExploreExtraBuff", matching - 1);
    // The extra bonus is in ten-thousandths: 5000 with a time factor of 2 gives (0.5 + 1) x 2 = 3,
    // so a basic quantity of 10 pays 30. Computing in double could change the rounding and so the
    // amount.
    const float totalBuff = (static_cast<float>(extra) / 10000.0f + 1.0f) * timeBuff;
    std::vector<std::pair<int64_t, int64_t>> rewards;
    for (const JSONNode& reward : area["BasicReward"].Children())
        rewards.emplace_back(reward["ItemID"].AsLong(),
                             static_cast<int64_t>(static_cast<int32_t>(std::floor(totalBuff * static_cast<float>(reward["Qty"].AsLong())))));
    return rewards;
}

// Reading the list also saves it, which gives a new account its empty array in both store and
// answer.
bool ExplorationList(RuleContext& context) { return Explorations(context).Save(); }

// Starts areas with owned espers that are not out, each once, for the hours of an "ExploreTime" slot.
bool ExplorationStart(RuleContext& context) {
    JSONNode starts;
    if (!ReadArray(context, "explorationStepInfoList", starts)) return false;
    if (starts.Count() == 0) return context.Fail(kERROR_VALIDATION, "no exploration to start");
    const ServerTables& tables = context.World.Tables;
    // The server's own check: the detail popup's formation has exactly "ExploreMin" slots (at least one) and
    // starts only with every slot filled; the batch popup forms teams of that size too.
    const int64_t size = std::max<int64_t>(1, static_cast<int64_t>(ConfigValue(tables, "ExploreMin", 0, 1)));
    const int64_t slots = SlotCount(tables);
    Explorations explorations(context);
    // Starts with the espers already out and grows with each team below, so one esper can join
    // neither two teams of this request nor the same team twice.
    std::set<int64_t> out = explorations.Out();
    for (const JSONNode& start : starts.Children()) {
        const JSONNode step = start["step"], timeStep = start["explorationTimeStep"], form = start["form"];
        if (!step.IsInteger() || !timeStep.IsInteger() || !form.IsArray())
            return context.Fail(kERROR_VALIDATION, "each exploration has a \"step\", an \"explorationTimeStep\" and a \"form\"");
        const JSONNode area = tables.Row("Explore", step.AsLong());
        if (area.IsNone()) return context.Fail(kERROR_NOT_AVAILABLE, "no exploration area " + step.Value());
        if (!ContentsUnlocked(context, area["ContentUnlock"].AsLong()))
            return context.Fail(kERROR_STAGE_NOT_OPEN, "exploration area " + step.Value() + " is locked");
        // The highest duration allowed is the string-value slot: with three listed values, 3
        // passes and 4 is refused.
        if (timeStep.AsLong() < 0 || timeStep.AsLong() >= slots) return context.Fail(kERROR_VALIDATION, "no duration " + timeStep.Value());
        if (form.Count() != size) return context.Fail(kERROR_VALIDATION, "an exploration team has " + std::to_string(size) + " espers");
        JSONNode slot = explorations.Of(step.AsLong());
        // An area named twice in one request is refused here the second time, because the first
        // pass has set its endDate. A restartDate equal to the present moment no longer blocks.
        if (slot["endDate"].AsLong() != 0 || slot["restartDate"].AsLong() > context.Now)
            return context.Fail(kERROR_NOT_AVAILABLE, "area " + step.Value() + " is being explored or cannot start yet");
        // The team is rebuilt from the checked numbers, so only owned, free espers reach the
        // stored slot.
        JSONNode sent = JSONNode::NewArray();
        for (const JSONNode& esper : form.Children()) {
            if (!esper.IsInteger() || !Owned(context, esper.AsLong())) return context.Fail(kERROR_NOT_OWNED, "the player does not own " + esper.Value());
            if (!out.insert(esper.AsLong()).second) return context.Fail(kERROR_NOT_AVAILABLE, "esper " + esper.Value() + " is out already");
            sent.Add(esper.AsLong());
        }
        slot.Set("timeStep", timeStep.AsLong());
        slot.Set("form", sent);
        // The slot's value is in hours: 4 hours from a time of 1000 end at 14401000.
        slot.Set("endDate", context.Now + SlotValue(tables, "ExploreTime", timeStep.AsLong()) * kHOUR_MS);
    }
    return explorations.Save();
}

// Pays finished explorations; an area still under way refuses the whole request.
bool ExplorationReward(RuleContext& context) {
    JSONNode steps;
    if (!ReadArray(context, "stepList", steps)) return false;
    Explorations explorations(context);
    Grants grants(context);
    std::set<int64_t> seen;
    for (const JSONNode& step : steps.Children()) {
        // A repeated area refuses the whole request, which also keeps the size of this set equal
        // to the number of areas paid, the count given to the missions below.
        if (!step.IsInteger() || !seen.insert(step.AsLong()).second) return context.Fail(kERROR_VALIDATION, "\"stepList\" holds each area once");
        JSONNode slot = explorations.Find(step.AsLong());
        if (slot.IsNone() || slot["endDate"].AsLong() == 0) return context.Fail(kERROR_NOT_AVAILABLE, "area " + step.Value() + " is not explored");
        // The end moment itself is payable, the same limit as the red dot uses.
        if (context.Now < slot["endDate"].AsLong()) return context.Fail(kERROR_NOT_AVAILABLE, "the exploration of area " + step.Value() + " has not ended");
        for (const auto& [tid, count] : ExploreRewards(context.World.Tables, slot))
            if (!grants.Add(kREWARD_TYPE_ITEM, tid, count, step.AsLong())) return false;
        // Resting until now means not resting: the start rule refuses only a restartDate later
        // than the present, so the area can start again at once.
        explorations.End(slot, context.Now);
    }
    // Each step runs only if the one before it succeeded, so missions do not advance when the
    // rewards or the slots could not be saved.
    return grants.Save() && explorations.Save() &&
           RaiseMissions(context, kMISSION_EXPLORE, kMISSION_EXPLORE_COUNT, static_cast<int64_t>(seen.size()));
}

bool ExplorationGiveUp(RuleContext& context) {
    int64_t step = 0;
    if (!ReadInt(context, "step", step)) return false;
    Explorations explorations(context);
    JSONNode slot = explorations.Find(step);
    // Any endDate other than 0 may be given up, whether it has been reached or not, and no reward
    // is paid.
    if (slot.IsNone() || slot["endDate"].AsLong() == 0) return context.Fail(kERROR_NOT_AVAILABLE, "area " + std::to_string(step) + " is not explored");
    // An abandoned area rests for "giveUpBlockSeconds" of server/exploration.json.
    JSONNode settings;
    std::string error;
    if (!ReadJsonFile(std::filesystem::path(context.World.Options.ContentFolder) / "server/exploration.json", settings, &error))
        return context.Fail(kERROR_INTERNAL, error);
    // The setting is checked before the slot is touched, so a missing or negative value leaves the
    // exploration running.
    const JSONNode block = settings["giveUpBlockSeconds"];
    if (!block.IsInteger() || block.AsLong() < 0)
        return context.Fail(kERROR_INTERNAL, "server/exploration.json needs a \"giveUpBlockSeconds\" of 0 or more");
    // Seconds become milliseconds: a setting of 60 blocks the area until 60000 after now.
    explorations.End(slot, context.Now + block.AsLong() * 1000);
    return explorations.Save();
}

// ---- Red dots and tutorials ------------------------------------------------------------

constexpr int64_t kMAIL_CHARACTER = 3;

JSONNode TypeEntry(std::string_view key, int64_t value) {
    JSONNode entry = JSONNode::NewObject();
    entry.Set(key, value);
    return entry;
}

// The set belongs to one list and must be passed with it each time; values seen before are
// skipped. The result is true in both cases and does not tell whether an entry was added.
bool AddOnce(JSONNode& list, std::set<int64_t>& seen, std::string_view key, int64_t value) {
    if (seen.insert(value).second) list.Add(TypeEntry(key, value));
    return true;
}

// The badges of what the player can act on now, read from the stored state:
// unread or unclaimed mail by tab, claimable missions by list, reached
// unclaimed pass levels by pass, finished explorations and earned spin-count
// rewards. The client's own badges in the body are not needed for it.
bool RedDotList(RuleContext& context) {
    // The three arrays are checked for their form and then dropped.
    JSONNode ignored;
    if (!ReadArray(context, "reddotMails", ignored) || !ReadArray(context, "reddotAchievements", ignored) ||
        !ReadArray(context, "reddotPass", ignored))
        return false;
    const ServerTables& tables = context.World.Tables;
    JSONNode info = JSONNode::NewObject();

    JSONNode mails = JSONNode::NewArray();
    std::set<int64_t> tabs;
    for (const JSONNode& mail : context.Store.Member(context.UserId, "mailList").Children()) {
        // Mail waits while it is neither removed nor past its end, where 0 means no end. Reading
        // is not enough when rewards are attached: read mail with an unclaimed reward keeps its
        // badge, read mail without one loses it.
        const bool waiting = !mail["isRemove"].AsBool() && (mail["endDate"].AsLong() == 0 || mail["endDate"].AsLong() >= context.Now) &&
                             (!mail["isRead"].AsBool() || (!mail["isReward"].AsBool() && mail["rewardData"].Count() > 0));
        // Every type but the character one is reported as 0, so two ordinary mails give a single
        // entry.
        if (waiting) AddOnce(mails, tabs, "type", mail["type"].AsLong() == kMAIL_CHARACTER ? kMAIL_CHARACTER : 0);
    }
    info.Set("newMail", mails);

    JSONNode achievements = JSONNode::NewArray();
    std::set<int64_t> lists;
    const JSONNode records = context.Store.Member(context.UserId, "achievementList");
    // A record meets the mission row of its own group and step, so only the step the player stands
    // at can raise a badge. Several claimable missions of one contents type still give one entry.
    for (const JSONNode& mission : tables.Rows("Mission"))
        for (const JSONNode& record : records.Children())
            if (record["listGroup"].AsLong() == mission["ListGroup"].AsLong() && record["step"].AsLong() == mission["MissionStep"].AsLong() &&
                !record["isReward"].AsBool() && record["value"].AsLong() >= mission["MissionClearCount"].AsLong())
                AddOnce(achievements, lists, "type", mission["MissionContentsType"].AsLong());
    info.Set("newAchievement", achievements);

    // The client keys a pass's badge by the index of its pass event, not by the pass group.
    constexpr int64_t kEVENT_PASS = 2;
    // Gives 0 when no event carries the pass, and the loop below then adds no badge for it.
    auto passEvent = [&tables](int64_t group) -> int64_t {
        for (const JSONNode& event : tables.Rows("EventList"))
            if (event["EventType"].AsLong() == kEVENT_PASS && event["EventTypeValue"].AsLong() == group) return event["Index"].AsLong();
        return 0;
    };
    JSONNode passes = JSONNode::NewArray();
    std::set<int64_t> groups;
    context.Store.Member(context.UserId, "_passInfo").ForEachMember([&](std::string_view, const JSONNode& pass) {
        const int64_t level = PassLevelReached(tables, pass["tid"].AsLong(), pass["exp"].AsLong());
        const int64_t event = passEvent(pass["tid"].AsLong());
        // Level 1 is at index 0, so a reached level of 3 looks at entries 0 to 2; a first value of
        // 0 there marks a reward not yet taken.
        for (int64_t i = 0; i < level && event != 0; ++i)
            if (pass["rewardList"][static_cast<int>(i)][0].AsLong() == 0) AddOnce(passes, groups, "type", event);
        return true;
    });
    info.Set("newPass", passes);

    JSONNode explorations = JSONNode::NewArray();
    std::set<int64_t> areas;
    for (const JSONNode& slot : Explorations(context).All())
        if (slot["endDate"].AsLong() != 0 && slot["endDate"].AsLong() <= context.Now) AddOnce(explorations, areas, "index", slot["step"].AsLong());
    info.Set("newExploration", explorations);

    JSONNode roulettes = JSONNode::NewArray();
    std::set<int64_t> wheels;
    for (const JSONNode& roulette : context.Store.Member(context.UserId, "rouletteList").Children())
        for (const JSONNode& row : tables.Rows("RouletteGroup")) {
            int64_t threshold = 0;
            // The order of the conditions matters: NextSpinReward has to fill the threshold before
            // the spin count is compared with it, and a group with no further reward must not be
            // compared at all.
            if (row["RouletteGroup"].AsLong() == roulette["tid"].AsLong() &&
                !NextSpinReward(row, roulette["pityCount"].AsLong(), threshold).IsNone() && roulette["spinCount"].AsLong() >= threshold)
                AddOnce(roulettes, wheels, "index", roulette["tid"].AsLong());
        }
    info.Set("newRoulette", roulettes);
    // This list is always empty, so the answer still has the member.
    info.Set("newGuidingStory", JSONNode::NewArray());
    context.Data.Set("reddotInfo", info);
    return true;
}

// A finished tutorial group is saved once; saving it again changes nothing.
bool TutorialSave(RuleContext& context) {
    int64_t group = 0;
    if (!ReadInt(context, "groupId", group)) return false;
    const std::vector<JSONNode>& steps = context.World.Tables.Rows("TutorialDialogue");
    // The group must be positive and appear in at least one dialogue row, so no invented number
    // reaches the saved list.
    if (group <= 0 || std::none_of(steps.begin(), steps.end(), [&](const JSONNode& row) { return row["Group"].AsLong() == group; }))
        return context.Fail(kERROR_VALIDATION, "no tutorial group " + std::to_string(group));
    JSONNode list = context.Store.Member(context.UserId, "tutorialList");
    if (!list.IsArray()) list = JSONNode::NewArray();
    const std::vector<JSONNode> saved = list.Children();
    // A group already in the list skips the write, yet the answer below still carries the full
    // list.
    if (std::none_of(saved.begin(), saved.end(), [&](const JSONNode& entry) { return entry["groupId"].AsLong() == group; })) {
        list.Add(TypeEntry("groupId", group));
        if (!SaveMember(context, "tutorialList", list)) return false;
    }
    context.Data.Set("tutorialList", list);
    return true;
}

} // namespace

// An existing rule under the same path would be replaced. The paths are literals, which the map's
// view keys need to stay valid.
void AddExplorationRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["exploration/getList"] = ExplorationList;
    rules["exploration/start"] = ExplorationStart;
    rules["exploration/getReward"] = ExplorationReward;
    rules["exploration/giveUp"] = ExplorationGiveUp;
    rules["reddot/getList"] = RedDotList;
    rules["tutorial/save"] = TutorialSave;
}

} // namespace server
