// The developer cheats: taken only by a server that runs for development,
// each in its request's one transaction, answering the lists it changed as the
// client merges them.
#include <algorithm>
#include <set>
#include <string>

#include "server/ErrorCodes.h"
#include "server/RuleContext.h"
#include "server/RuleHelpers.h"

namespace server {
namespace {

using platform::JSONNode;

// A grant larger than this is a client's counter gone wrong, not a wish.
constexpr int64_t kMOST_ITEMS = 1000000;
// Each owned record is a row of its own: a cheat adds at most this many at once.
constexpr int64_t kMOST_RECORDS = 1000;
// Rows of these two types are in the Item table too, but ItemAdd refuses them: chipsets and guides
// are owned as single records in "chipsetList" and "guideList", and ChipsetAdd and GuideAdd add
// them.
constexpr int64_t kITEM_TYPE_CHIPSET = 1101;
constexpr int64_t kITEM_TYPE_GUIDE = 1111;
// The "Type" of an ActorData row that a player can own as an esper; rows with another type are
// skipped or refused throughout.
constexpr int64_t kACTOR_TYPE_ESPER = 1;
// The "AttendanceType" a board must have before ReturnUserAttendance touches it.
constexpr int64_t kBOARD_RETURN_USER = 5;

// Wraps a cheat so that the option is tested on each request, not at registration: the routes
// exist on every server, and one outside development answers kERROR_DEVELOPMENT_ONLY before the
// cheat reads or changes anything. The wrapped rule is moved into the closure, which therefore
// owns it.
Rule DevelopmentOnly(Rule rule) {
    return [rule = std::move(rule)](RuleContext& context) {
        if (!context.World.Options.Development)
            return context.Fail(kERROR_DEVELOPMENT_ONLY, "cheats are taken only by a development server");
        return rule(context);
    };
}

// Adds a count of one stackable item. A tid without an Item row is refused, and so is one whose
// type is kept as records.
bool ItemAdd(RuleContext& context) {
    int64_t tid = 0, count = 0;
    if (!ReadInt(context, "tid", tid) || !ReadCount(context, "count", count, kMOST_ITEMS)) return false;
    const JSONNode row = context.World.Tables.Row("Item", tid);
    const int64_t type = row["ItemType"].AsLong();
    if (row.IsNone() || type == kITEM_TYPE_CHIPSET || type == kITEM_TYPE_GUIDE)
        return context.Fail(kERROR_VALIDATION, "no plain item " + std::to_string(tid));
    Items items(context);
    // Save runs only when AddWithin succeeds, so a refused amount is not written.
    return items.AddWithin(tid, count) && items.Save();
}

// Shared by EsperAdd and the mail rewards, so both accept the same tids. It has no test of its own
// for a missing row: an unknown tid fails because its type does not read as kACTOR_TYPE_ESPER.
bool IsEsperRow(const ServerTables& tables, int64_t tid) {
    return tables.Row("ActorData", tid)["Type"].AsLong() == kACTOR_TYPE_ESPER;
}

// Grants exactly one esper per request; no count is read.
bool EsperAdd(RuleContext& context) {
    int64_t tid = 0;
    if (!ReadInt(context, "tid", tid)) return false;
    if (!IsEsperRow(context.World.Tables, tid)) return context.Fail(kERROR_VALIDATION, "no esper " + std::to_string(tid));
    Grants grants(context);
    return grants.Add(kREWARD_TYPE_ESPER, tid, 1) && grants.Save();
}

// Every esper or guide of the tables the player does not own yet, one each. An
// esper no draw can give (one lent for a stage only) is not for collecting.
bool AddAll(RuleContext& context, bool isGuide) {
    // One loop serves both kinds: isGuide picks the owned list, the source table and the reward
    // kind together, and these three have to stay matched.
    const ServerTables& tables = context.World.Tables;
    Records owned(context, isGuide ? "guideList" : "esperList", isGuide ? "guideId" : "esperId");
    Grants grants(context);
    for (const JSONNode& row : tables.Rows(isGuide ? "GuideData" : "ActorData")) {
        // "Index" of the table row is what owned records carry as their tid.
        const int64_t tid = row["Index"].AsLong();
        if (!isGuide && row["Type"].AsLong() != kACTOR_TYPE_ESPER) continue;
        if (!isGuide && row["ActorGachaReward"].Children().empty()) continue;
        // Ownership is looked up by tid, not by the record's own id, so a second run grants
        // nothing that the first one saved.
        if (!owned.FindByTid(tid).IsNone()) continue;
        // A failed grant leaves before Save, so the grants gathered earlier in the loop are not
        // saved either.
        if (!grants.Add(isGuide ? kREWARD_TYPE_GUIDE : kREWARD_TYPE_ESPER, tid, 1)) return false;
    }
    return grants.Save();
}

bool GuideAdd(RuleContext& context) {
    int64_t tid = 0, count = 0;
    // The bound is kMOST_RECORDS and not kMOST_ITEMS, since each guide granted may become a row.
    if (!ReadInt(context, "tid", tid) || !ReadCount(context, "count", count, kMOST_RECORDS)) return false;
    if (!context.World.Tables.HasRow("GuideData", tid)) return context.Fail(kERROR_VALIDATION, "no guide " + std::to_string(tid));
    Grants grants(context);
    return grants.Add(kREWARD_TYPE_GUIDE, tid, count) && grants.Save();
}

// Builds the chipset records itself instead of going through Grants: each starts at level 1 with
// no experience, unlocked and with no sub slots.
bool ChipsetAdd(RuleContext& context) {
    int64_t tid = 0, count = 0;
    if (!ReadInt(context, "tid", tid) || !ReadCount(context, "count", count, kMOST_RECORDS)) return false;
    if (!context.World.Tables.HasRow("Chipset", tid)) return context.Fail(kERROR_VALIDATION, "no chipset " + std::to_string(tid));
    Records chipsets(context, "chipsetList", "chipsetId");
    for (int64_t i = 0; i < count; ++i) {
        JSONNode chipset = JSONNode::NewObject();
        // The id is drawn inside the loop, so that copies of one tid stay separate records; a
        // count of 3 gives three ids with the same tid.
        chipset.Set("chipsetId", chipsets.NewId('C'));
        chipset.Set("tid", tid);
        chipset.Set("isLock", false);
        chipset.Set("level", 1);
        chipset.Set("exp", 0);
        chipset.Set("equipEsperId", "");
        chipset.Set("subSlotData", JSONNode::NewArray());
        chipset.Set("resetCount", 0);
        chipset.Set("updateData", context.Now);
        chipsets.Add(chipset);
    }
    // One save after the loop covers all the new records.
    return chipsets.Save();
}

// One reward of a composed mail: a known kind and row, and a count the client may claim.
bool ReadMailReward(RuleContext& context, const JSONNode& entry, JSONNode& reward) {
    const ServerTables& tables = context.World.Tables;
    const int64_t type = entry["RewardType"].AsLong(), tid = entry["ItemID"].AsLong(), qty = entry["Qty"].AsLong();
    // The kind decides which table the id is looked up in, so an id that is valid for one kind is
    // still refused under another.
    const bool known = (type == kREWARD_TYPE_ITEM && tables.HasRow("Item", tid)) ||
                       (type == kREWARD_TYPE_ESPER && IsEsperRow(tables, tid)) ||
                       (type == kREWARD_TYPE_GUIDE && tables.HasRow("GuideData", tid)) ||
                       (type == kREWARD_TYPE_CHIPSET && tables.HasRow("Chipset", tid));
    // Quantities from 1 to 1000000 pass, both ends included. An entry that is not an object is
    // refused here as well, after its fields were read.
    if (!entry.IsObject() || !known || qty < 1 || qty > kMOST_ITEMS)
        return context.Fail(kERROR_VALIDATION, "a mail reward names no known reward: " + entry.ToString());
    // The reward is rebuilt from the three checked values, so extra keys in the client's entry
    // never reach the mail.
    reward = JSONNode::NewObject();
    reward.Set("RewardType", type);
    reward.Set("ItemID", tid);
    reward.Set("Qty", qty);
    return true;
}

// A test mail from a mail template; with both dates and a text per language it
// runs over the given period with those texts in place of the template's.
bool MailAdd(RuleContext& context) {
    int64_t mailIndex = 0, startDate = 0, endDate = 0;
    JSONNode rewardData;
    // Both dates must be readable even when the template's own period is wanted; 0 in either one
    // asks for that.
    if (!ReadInt(context, "mailIndex", mailIndex) || !ReadArray(context, "rewardData", rewardData) ||
        !ReadInt(context, "startDate", startDate) || !ReadInt(context, "endDate", endDate))
        return false;
    const JSONNode row = context.World.Tables.Row("Mail", mailIndex);
    if (row.IsNone()) return context.Fail(kERROR_VALIDATION, "no mail template " + std::to_string(mailIndex));
    JSONNode rewards = JSONNode::NewArray();
    // One bad reward refuses the whole mail, as nothing is stored before AddMail at the end.
    for (const JSONNode& entry : rewardData.Children()) {
        JSONNode reward;
        if (!ReadMailReward(context, entry, reward)) return false;
        rewards.Add(reward);
    }
    // "message" may be left out, in which case the loop below finds no texts; a value of another
    // kind is an error.
    const JSONNode sent = context.Body["message"];
    if (!sent.IsNone() && !sent.IsObject()) return context.Fail(kERROR_VALIDATION, "\"message\" is no object");
    JSONNode texts = JSONNode::NewArray();
    std::set<std::string> languages;
    for (const JSONNode& info : sent["msgInfoList"].Children()) {
        for (const char* key : {"LANGUAGE", "MESSAGE", "TITLE"})
            if (!info[key].IsString()) return context.Fail(kERROR_VALIDATION, std::string("a mail text has no ") + key);
        // The first text of a language wins and later ones are dropped, though they must still
        // have passed the check for all three keys.
        if (!languages.insert(info["LANGUAGE"].Value()).second) continue;
        JSONNode text = JSONNode::NewObject();
        for (const char* key : {"LANGUAGE", "MESSAGE", "TITLE"}) text.Set(key, info[key].Value());
        texts.Add(text);
    }
    // Both dates have to be set: with only one of them the mail starts now and lasts as long as
    // the template says. Equal dates are accepted.
    const bool isCustom = startDate != 0 && endDate != 0;
    if (isCustom && endDate < startDate) return context.Fail(kERROR_VALIDATION, "the mail would end before it starts");
    // The template's lifetime is in seconds; 0 never ends.
    const int64_t lifeTime = row["MailLifeTime"].AsLong() * 1000;
    JSONNode message = JSONNode::NewObject();
    // Dates without texts still set the period, but the mail stays a template mail with an empty
    // text list.
    message.Set("isTemplate", !(isCustom && texts.Count() > 0));
    message.Set("mailIndex", mailIndex);
    message.Set("characterType", row["Character"].AsLong());
    // Texts sent without both dates are checked above and then left out.
    message.Set("msgInfoList", isCustom ? texts : JSONNode::NewArray());

    // The end is the given date for a custom period, otherwise now plus the lifetime, or 0 when
    // the template has no lifetime.
    return AddMail(context, row, message, rewards, isCustom ? startDate : context.Now,
                   isCustom ? endDate : lifeTime > 0 ? context.Now + lifeTime : 0);
}

// The account starts over as a new player; how it signs in (id, links) stays.
bool InitUser(RuleContext& context) {
    // Has to be read before ClearPlayer: from then on, this local value is the only source here
    // for the sign-in fields.
    JSONNode userInfo = context.Store.Member(context.UserId, "userInfo");
    if (!userInfo.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no user information");
    // Cloned because NewPlayer belongs to the world and serves every new account; setting this
    // player's id on it directly could leak into others.
    JSONNode fresh = context.World.NewPlayer["userInfo"].Clone();
    // A key the account lacks keeps the new player's value.
    for (const char* key : {"userId", "connectList", "lastLoginType", "createDate", "lastConnectDate", "lastLoginDate"})
        if (userInfo.HasKey(key)) fresh.Set(key, userInfo[key].Clone());
    if (!context.Store.ClearPlayer(context.UserId)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    if (!SaveMember(context, "userInfo", fresh)) return false;
    for (const auto& [member, value] : context.World.NewPlayer.Members()) {
        // Already saved above with the kept fields; writing the plain starting value would lose
        // the user's id and links.
        if (member == "userInfo") continue;
        const JSONNode started = NewPlayerMember(value, context.Now);
        if (!SaveMember(context, member, started)) return false;
        // Each restarted member is answered too, so the client replaces its old lists.
        context.Data.Set(member, started);
    }
    context.Data.Set("userInfo", fresh);
    return true;
}

// Records a stage as cleared without a battle, and answers only that one record rather than the
// whole list.
bool StageClear(RuleContext& context) {
    int64_t stageId = 0;
    if (!ReadInt(context, "stageId", stageId)) return false;
    JSONNode row;
    if (!StageRow(context, stageId, row)) return false;
    JSONNode record = StageRecord(context, stageId);
    // A record without a first clear date counts as not cleared and is replaced by a new one. A
    // cleared record is saved again as it stands, so its first clear date survives.
    if (record.IsNone() || record["firstClearDate"].AsLong() == 0) record = NewStageRecord(context, stageId, row);
    if (!SaveStageRecord(context, record)) return false;
    JSONNode cleared = JSONNode::NewArray();
    cleared.Add(record);
    context.Data.Set("stageClearList", cleared);
    return true;
}

// The experience that takes a pass `levels` levels further than `exp`.
bool PassExpAdd(RuleContext& context) {
    int64_t passId = 0, levels = 0;
    if (!ReadInt(context, "passId", passId) || !ReadCount(context, "level", levels, 1000)) return false;
    const ServerTables& tables = context.World.Tables;
    const std::vector<JSONNode> rows = PassLevels(tables, passId);
    if (rows.empty()) return context.Fail(kERROR_NOT_AVAILABLE, "no pass " + std::to_string(passId));
    // Progress is stored per pass, keyed by the pass id written as text.
    const int64_t exp = context.Store.Member(context.UserId, "_passInfo")[std::to_string(passId)]["exp"].AsLong();
    const int64_t reached = PassLevelReached(tables, passId, exp);
    int64_t add = 0;
    // Sums the need of each level above the one reached, up to `levels` further. With level 3
    // reached and 2 asked, the needs of levels 4 and 5 are added; if those are 100 and 150, add is
    // 250. Levels past the last row match nothing, so asking for too many stops at the top.
    for (const JSONNode& level : rows)
        if (level["Level"].AsLong() > reached && level["Level"].AsLong() <= reached + levels) add += PassLevelNeed(level);
    // No row above the reached level added anything, so there is nothing left to climb.
    if (add == 0) return context.Fail(kERROR_LIMIT_REACHED, "the pass is at its top level");
    return AddPassExp(context, passId, add);
}

// A guiding story opens with its esper's promotion: every owned esper is
// promoted far enough to open all of its stories.
bool GuideStoryOpenAll(RuleContext& context) {
    Records espers(context, "esperList", "esperId");
    for (JSONNode esper : espers.All()) {
        const std::vector<JSONNode> stories =
            context.World.Tables.Row("ActorSideStory", esper["tid"].AsLong())["SideStoryIndex"].Children();
        // An episode opens when the promotion reaches its 1-based position in the row.
        int64_t needed = 0;
        // The last filled position decides, and empty ones before it still count: ids 11, 0, 12, 0
        // need promotion 3. An esper without stories needs 0.
        for (size_t i = 0; i < stories.size(); ++i)
            if (stories[i]["SideStoryID"].AsLong() != 0) needed = static_cast<int64_t>(i) + 1;
        // Promotion is only ever raised; an esper already far enough is left alone.
        if (esper["promotion"].AsLong() >= needed) continue;
        esper.Set("promotion", needed);
        // The promotion is set on the record itself, not through espers, so Touch has to tell the
        // list that it changed before Save.
        espers.Touch();
    }
    return espers.Save();
}

// Raises the account by exactly one level per request.
bool UserLevelUp(RuleContext& context) {
    JSONNode userInfo = context.Store.Member(context.UserId, "userInfo");
    if (!userInfo.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no user information");
    const int64_t next = userInfo["level"].AsLong() + 1;
    for (const JSONNode& row : context.World.Tables.Rows("AccountLevel")) {
        // The row is found by its "Level" value, so the table's order does not matter.
        if (row["Level"].AsLong() != next) continue;
        userInfo.Set("level", next);
        // Experience is set to the new level's total rather than added to, which keeps level and
        // experience in step; any progress beyond that total is dropped.
        userInfo.Set("exp", row["TotalExp"].AsLong());
        if (!SaveMember(context, "userInfo", userInfo)) return false;
        context.Data.Set("userInfo", userInfo);
        return true;
    }
    return context.Fail(kERROR_LIMIT_REACHED, "the account is at its top level");
}

// Running explorations end now; their rewards wait to be received.
bool ExplorationCompleteAll(RuleContext& context) {
    JSONNode list = context.Store.Member(context.UserId, "explorationList");
    if (!list.IsArray()) list = JSONNode::NewArray();
    bool changed = false;
    for (JSONNode slot : list.Children()) {
        // Slots that have already ended keep their date. An end equal to now counts as ended, so a
        // repeat in the same moment changes nothing.
        if (slot["endDate"].AsLong() <= context.Now) continue;
        // The slot is changed in place and the whole list is saved below, which works only because
        // the slot shares its data with list.
        slot.Set("endDate", context.Now);
        changed = true;
    }
    // With nothing running the write is skipped, but the list is still answered.
    if (changed && !SaveMember(context, "explorationList", list)) return false;
    context.Data.Set("explorationList", list);
    return true;
}

bool TutorialCompleteAll(RuleContext& context) {
    JSONNode list = context.Store.Member(context.UserId, "tutorialList");
    if (!list.IsArray()) list = JSONNode::NewArray();
    // Holds the groups already in the list and those added by the loop below, so one insert test
    // covers both kinds of duplicate.
    std::set<int64_t> saved;
    for (const JSONNode& entry : list.Children()) saved.insert(entry["groupId"].AsLong());
    for (const JSONNode& row : context.World.Tables.Rows("TutorialDialogue")) {
        const int64_t group = row["Group"].AsLong();
        // Several dialogue rows can share a group. With group 1 saved and rows of groups 1, 2, 2
        // and 0, only group 2 is added, once.
        if (group <= 0 || !saved.insert(group).second) continue;
        JSONNode entry = JSONNode::NewObject();
        entry.Set("groupId", group);
        list.Add(entry);
    }
    if (!SaveMember(context, "tutorialList", list)) return false;
    context.Data.Set("tutorialList", list);
    return true;
}

// The player's record of a board, found by "groupId"; None when there is none.
JSONNode BoardRecord(JSONNode& list, int64_t groupId) {
    // The first match is returned as a node of the list itself; RewindAttendance relies on this to
    // change the record and then save the list.
    for (const JSONNode& record : list.Children())
        if (record["groupId"].AsLong() == groupId) return record;
    return {};
}

// The board's last check-in moves a game day back: the next check-in counts again today.
bool RewindAttendance(RuleContext& context) {
    int64_t groupId = 0;
    if (!ReadInt(context, "groupId", groupId)) return false;
    JSONNode list = context.Store.Member(context.UserId, "attendanceList");
    if (!list.IsArray()) list = JSONNode::NewArray();
    JSONNode record = BoardRecord(list, groupId);
    // Only a board the player already has can be rewound; no record is created here.
    if (record.IsNone()) return context.Fail(kERROR_NOT_OWNED, "the player has no attendance board " + std::to_string(groupId));
    // Held at 0, so a board never checked in, or a date less than a day from zero, does not turn
    // negative.
    record.Set("lastAttendanceDate", std::max<int64_t>(0, record["lastAttendanceDate"].AsLong() - kDAY_MS));
    if (!SaveMember(context, "attendanceList", list)) return false;
    context.Data.Set("attendanceList", list);
    return true;
}

// The player becomes a returning one: the last check-in moves back past
// "ReturnUserDay", and the board gets a fresh record.
bool ReturnUserAttendance(RuleContext& context) {
    int64_t groupId = 0;
    if (!ReadInt(context, "groupId", groupId)) return false;
    // An unknown group fails this test as well, since its type does not read as
    // kBOARD_RETURN_USER.
    if (context.World.Tables.Row("AttendanceGroup", groupId)["AttendanceType"].AsLong() != kBOARD_RETURN_USER)
        return context.Fail(kERROR_VALIDATION, "no returning-player board " + std::to_string(groupId));
    JSONNode list = context.Store.Member(context.UserId, "attendanceList");
    // The list is rebuilt without this board, so exactly one record of it remains after the new
    // one is added; the other boards keep their records and order.
    JSONNode kept = JSONNode::NewArray();
    for (const JSONNode& record : list.Children())
        if (record["groupId"].AsLong() != groupId) kept.Add(record);
    JSONNode record = JSONNode::NewObject();
    record.Set("groupId", groupId);
    record.Set("rewardCount", 0);
    record.Set("nowCount", 0);
    record.Set("endDate", 0);
    record.Set("lastAttendanceDate", 0);
    record.Set("createDate", context.Now);
    kept.Add(record);
    // One day more than the configured absence, so the player is past the limit and not just on
    // it: a "ReturnUserDay" of 7 moves the check-in 8 days back.
    const int64_t away = (static_cast<int64_t>(ConfigValue(context.World.Tables, "ReturnUserDay", 0, 0)) + 1) * kDAY_MS;
    // This "lastAttendanceDate" is the player's own, apart from the field of the same name in each
    // board's record. Both members are written, as the fresh board and the long absence belong
    // together.
    if (!SaveMember(context, "attendanceList", kept) || !SaveMember(context, "lastAttendanceDate", JSONNode(context.Now - away))) return false;
    context.Data.Set("attendanceList", kept);
    context.Data.Set("lastAttendanceDate", context.Now - away);
    return true;
}

} // namespace

// Registers each cheat under its request path. The keys are string views on literals, which live
// as long as the program; a key built at run time would dangle. A new cheat has to be wrapped in
// DevelopmentOnly like the rest, because the cheats do not test the option themselves.
void AddCheatRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["cheat/itemAdd"] = DevelopmentOnly(ItemAdd);
    rules["cheat/esperAdd"] = DevelopmentOnly(EsperAdd);
    // AddAll takes a second argument, so a lambda fixes it to fit the Rule signature: false for
    // espers, true for guides.
    rules["cheat/esperAddAll"] = DevelopmentOnly([](RuleContext& context) { return AddAll(context, false); });
    rules["cheat/guideAdd"] = DevelopmentOnly(GuideAdd);
    rules["cheat/guideAddAll"] = DevelopmentOnly([](RuleContext& context) { return AddAll(context, true); });
    rules["cheat/chipsetAdd"] = DevelopmentOnly(ChipsetAdd);
    rules["cheat/mailAdd"] = DevelopmentOnly(MailAdd);
    rules["cheat/initUser"] = DevelopmentOnly(InitUser);
    rules["cheat/stageClear"] = DevelopmentOnly(StageClear);
    rules["cheat/passExpAdd"] = DevelopmentOnly(PassExpAdd);
    rules["cheat/guideStoryOpenAll"] = DevelopmentOnly(GuideStoryOpenAll);
    rules["cheat/userLevelUp"] = DevelopmentOnly(UserLevelUp);
    rules["cheat/explorationCompleteAll"] = DevelopmentOnly(ExplorationCompleteAll);
    rules["cheat/tutorialCompleteAll"] = DevelopmentOnly(TutorialCompleteAll);
    rules["cheat/rewindAttendance"] = DevelopmentOnly(RewindAttendance);
    rules["cheat/returnUserAttendance"] = DevelopmentOnly(ReturnUserAttendance);
}

} // namespace server
