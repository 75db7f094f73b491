#include <algorithm>
#include <filesystem>
#include <vector>

#include "server/ErrorCodes.h"
#include "server/JsonFiles.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// ---- Attendance ----------------------------------------------------------------------

constexpr int64_t kEVENT_ATTENDANCE = 1;
constexpr int64_t kBOARD_ALWAYS = 1;
constexpr int64_t kBOARD_EVENT = 3;
constexpr int64_t kBOARD_NEW_USER = 4;
constexpr int64_t kBOARD_RETURN_USER = 5;

bool EventOpen(const ServerTables& tables, int64_t board, int64_t now) {
    for (const JSONNode& event : tables.Rows("EventList"))
        if (event["EventType"].AsLong() == kEVENT_ATTENDANCE && event["EventTypeValue"].AsLong() == board &&
            InKoreanWindow(event["OpenDate"].Text(), event["CloseDate"].Text(), now))
            return true;
    return false;
}

constexpr std::string_view kLAST_ATTENDANCE = "lastAttendanceDate";

int64_t ConfigDays(const ServerTables& tables, std::string_view key) {
    return static_cast<int64_t>(ConfigValue(tables, key, 0, 0)) * kDAY_MS;
}

// Whether the returning-player board is offered now, as the lobby decides it:
// the last check-in lies more than "ReturnUserDay" days back, and a record of
// the board, once made, counts for "Attendancelimit_01" days.
bool ReturnBoardOffered(RuleContext& context, const JSONNode& record) {
    const ServerTables& tables = context.World.Tables;
    if (context.Now <= LastAttendanceDate(context) + ConfigDays(tables, "ReturnUserDay")) return false;
    const int64_t created = record["createDate"].AsLong();
    return record.IsNone() || created == 0 || created + ConfigDays(tables, "Attendancelimit_01") > context.Now;
}

// The attendance boards open to the player now, with their records: the
// daily boards and the open event, new-player and returning-player boards get
// a record on first sight; a bought board counts while its purchase runs.
class Boards {
public:
    explicit Boards(RuleContext& context) : m_Context(context) {
        m_List = context.Store.Member(context.UserId, "attendanceList");
        if (!m_List.IsArray()) m_List = JSONNode::NewArray();
        const ServerTables& tables = context.World.Tables;
        const int64_t created = context.Store.Member(context.UserId, "userInfo")["createDate"].AsLong();
        const auto newUserDays = static_cast<int64_t>(ConfigValue(tables, "Attendancelimit_01", 0, 0));
        for (const JSONNode& board : tables.Rows("AttendanceGroup")) {
            const int64_t index = board["Index"].AsLong(), type = board["AttendanceType"].AsLong();
            JSONNode record = Find(index);
            bool open = false, creates = false;
            if (board["IsShopProduct"].AsBool()) {
                open = !record.IsNone() && record["endDate"].AsLong() >= context.Now;
            } else if (type == kBOARD_ALWAYS) {
                open = creates = true;
            } else if (type == kBOARD_EVENT || type == kBOARD_NEW_USER || type == kBOARD_RETURN_USER) {
                open = EventOpen(tables, index, context.Now);
                if (type == kBOARD_NEW_USER) open = open && created + newUserDays * kDAY_MS > context.Now;
                if (type == kBOARD_RETURN_USER) open = open && ReturnBoardOffered(context, record);
                creates = true;
            }
            if (!open) continue;
            if (record.IsNone() && creates) {
                record = JSONNode::NewObject();
                record.Set("groupId", index);
                record.Set("rewardCount", 0);
                record.Set("nowCount", 0);
                record.Set("endDate", 0);
                record.Set("lastAttendanceDate", 0);
                record.Set("createDate", context.Now);
                m_List.Add(record);
                record = m_List[m_List.Count() - 1];
                m_Changed = true;
            }
            if (!record.IsNone()) m_Open.push_back({board, record});
        }
    }
    JSONNode Find(int64_t index) const {
        for (const JSONNode& record : m_List.Children())
            if (record["groupId"].AsLong() == index) return record;
        return {};
    }
    const std::vector<std::pair<JSONNode, JSONNode>>& Open() const { return m_Open; }
    void Touch() { m_Changed = true; }
    bool Save() {
        if (m_Changed && !SaveMember(m_Context, "attendanceList", m_List)) return false;
        m_Context.Data.Set("attendanceList", m_List);
        return true;
    }

private:
    RuleContext& m_Context;
    JSONNode m_List;
    std::vector<std::pair<JSONNode, JSONNode>> m_Open;
    bool m_Changed = false;
};

bool AttendanceList(RuleContext& context) { return Boards(context).Save(); }

// One check-in per open board and game day: the next day's rewards; a
// repeating or bought board starts over after its last day, another one stops there.
// Rewards past a holding limit wait in the mailbox (the server's own rule), in a mail of the
// "storage full" template, as the player's other full stacks do.
bool AttendanceUpdate(RuleContext& context) {
    const ServerTables& tables = context.World.Tables;
    const int64_t today = DayStart(tables, context.Now);
    Boards boards(context);
    Grants grants(context);
    JSONNode overflow = JSONNode::NewArray();
    bool checkedIn = false;
    for (const auto& [board, constRecord] : boards.Open()) {
        JSONNode record = constRecord;
        if (record["lastAttendanceDate"].AsLong() >= today) continue;
        std::vector<JSONNode> days;
        for (const JSONNode& day : tables.Rows("AttendanceList"))
            if (day["AttendanceGroupID"].AsLong() == board["Index"].AsLong()) days.push_back(day);
        int64_t last = 0;
        for (const JSONNode& day : days) last = std::max(last, day["Value"].AsLong());
        int64_t count = record["nowCount"].AsLong();
        if (count >= last) {
            // A bought board runs on while its purchase does, having been extended.
            if ((board["RepeatType"].AsLong() != 1 && !board["IsShopProduct"].AsBool()) || last == 0) continue;
            count = 0;
        }
        ++count;
        for (const JSONNode& day : days)
            if (day["Value"].AsLong() == count)
                for (const JSONNode& reward : day["RewardItem"].Children()) {
                    const int64_t type = reward["RewardType"].AsLong(), tid = reward["ItemID"].AsLong(), qty = reward["Qty"].AsLong();
                    const int64_t most = tables.Row("Item", tid)["MaxStack"].AsLong();
                    int64_t after = 0;
                    if (type == kREWARD_TYPE_ITEM && qty > 0 && most > 0 &&
                        (!CheckedAdd(grants.ItemList().Count(tid), qty, after) || after > most)) {
                        JSONNode kept = JSONNode::NewObject();
                        kept.Set("RewardType", type);
                        kept.Set("ItemID", tid);
                        kept.Set("Qty", qty);
                        overflow.Add(kept);
                        continue;
                    }
                    if (!grants.Add(type, tid, qty)) return false;
                }
        record.Set("nowCount", count);
        record.Set("rewardCount", record["rewardCount"].AsLong() + 1);
        record.Set("lastAttendanceDate", context.Now);
        boards.Touch();
        checkedIn = true;
    }
    if (overflow.Count() > 0 && !MailStorageFull(context, overflow)) return false;
    // The check-in becomes the account's last, unless it paid a day of the
    // returning-player board: the one before the return is kept, so that the
    // board is offered on each of its days (the server's own rule).
    if (checkedIn) {
        bool returning = false;
        for (const auto& [board, record] : boards.Open())
            returning = returning || (board["AttendanceType"].AsLong() == kBOARD_RETURN_USER && record["lastAttendanceDate"].AsLong() >= today);
        if (!returning && !SaveMember(context, kLAST_ATTENDANCE, JSONNode(context.Now))) return false;
    }
    context.Data.Set(kLAST_ATTENDANCE, LastAttendanceDate(context));
    return grants.Save() && boards.Save();
}

// ---- Notices ---------------------------------------------------------------------------

// The notices of server/notices.json whose window holds now (an "endDate" of 0 never ends).
constexpr std::string_view kORIGIN_MARK = "{origin}";

bool NotificationList(RuleContext& context) {
    JSONNode notices;
    std::string error;
    if (!ReadJsonFile(std::filesystem::path(context.World.Options.ContentFolder) / "server/notices.json", notices, &error))
        return context.Fail(kERROR_INTERNAL, error);
    JSONNode list = JSONNode::NewArray();
    for (const JSONNode& notice : notices.Children()) {
        const int64_t end = notice["endDate"].AsLong();
        if (notice["startDate"].AsLong() > context.Now || (end != 0 && context.Now > end)) continue;
        // The sample's banners are served by this server: "{origin}" stands for its address.
        JSONNode shown = notice;
        for (JSONNode& message : shown["message"].Children()) {
            const std::string link = message["IMAGELINK"].Value();
            if (link.starts_with(kORIGIN_MARK)) message.Set("IMAGELINK", context.World.Origin + link.substr(kORIGIN_MARK.size()));
        }
        list.Add(shown);
    }
    context.Data.Set("notificationList", list);
    return true;
}

} // namespace

int64_t LastAttendanceDate(RuleContext& context) {
    const JSONNode stored = context.Store.Member(context.UserId, kLAST_ATTENDANCE);
    if (stored.IsInteger()) return stored.AsLong();
    return context.Store.Member(context.UserId, "userInfo")["createDate"].AsLong();
}

bool StartAttendanceDay(RuleContext& context) {
    JSONNode list = context.Store.Member(context.UserId, "attendanceList");
    if (!list.IsArray()) return true;
    const ServerTables& tables = context.World.Tables;
    JSONNode kept = JSONNode::NewArray();
    for (const JSONNode& record : list.Children()) {
        const bool isReturnBoard = tables.Row("AttendanceGroup", record["groupId"].AsLong())["AttendanceType"].AsLong() == kBOARD_RETURN_USER;
        // A board of an earlier return, past its window, gives way to the new return's.
        const bool passed = record["createDate"].AsLong() + ConfigDays(tables, "Attendancelimit_01") <= context.Now;
        if (isReturnBoard && passed && context.Now > LastAttendanceDate(context) + ConfigDays(tables, "ReturnUserDay")) continue;
        kept.Add(record);
    }
    if (kept.Count() == list.Count()) return true;
    if (!SaveMember(context, "attendanceList", kept)) return false;
    context.Data.Set("attendanceList", kept);
    return true;
}

void AddMissionRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["event/getAttendanceList"] = AttendanceList;
    rules["event/updateAttendance"] = AttendanceUpdate;
    rules["notification/getList"] = NotificationList;
}

} // namespace server
