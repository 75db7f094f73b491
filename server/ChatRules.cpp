#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "server/ErrorCodes.h"
#include "server/JsonFiles.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// Each group's messages, by group id; answered as "messages".
constexpr std::string_view kMESSAGES = "_chatMessages";
// Each group's message waiting for its answer, by group id: {"chatId", "turn", "at", "withhold", "replace"}.
constexpr std::string_view kPENDING = "_chatPending";
constexpr int64_t kMINUTE_MS = 60000;
// Each group's affinity total, by group id; the records carry the exp within the level.
constexpr std::string_view kTOTAL_EXP = "_chatExp";
// What each group's kept messages leave out, by group id: {"turns", "lastId"} of
// the messages dropped past kCHAT_HISTORY, so that turns and ids go on.
constexpr std::string_view kDROPPED = "_chatDropped";
// The server's own page of a chat log: page 0 the newest kCHAT_PAGE messages,
// page 1 the ones before, each in the log's order. A group keeps its newest
// kCHAT_HISTORY messages (ten pages), so that a poll (always page 0) reads and
// writes a bounded log however long the chat has run.
constexpr int64_t kCHAT_PAGE = 30;
constexpr int64_t kCHAT_HISTORY = 10 * kCHAT_PAGE;

std::string NewSessionId(RuleContext& context) {
    char text[24];
    std::snprintf(text, sizeof text, "chat-%012llx", static_cast<unsigned long long>(context.World.Random() & 0xffffffffffffULL));
    return text;
}

// The members of a chat group, by character; empty for a group the tables lack.
std::vector<int64_t> Members(const ServerTables& tables, int64_t group) {
    std::vector<JSONNode> rows;
    for (const JSONNode& row : tables.Rows("ChatGroup"))
        if (row["Group"].AsLong() == group) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const JSONNode& a, const JSONNode& b) { return a["Index"].AsLong() < b["Index"].AsLong(); });
    std::vector<int64_t> members;
    for (const JSONNode& row : rows) members.push_back(row["CharIndex"].AsLong());
    return members;
}

// The affinity level of an experience total: the highest level whose total it reaches.
int64_t ChatLevel(const ServerTables& tables, int64_t group, int64_t exp) {
    int64_t level = 1;
    for (const JSONNode& row : tables.Rows("ChatLevel"))
        if (row["ChatGroup"].AsLong() == group && row["TotalExp"].AsLong() <= exp) level = std::max(level, row["Level"].AsLong());
    return level;
}

// The total a level starts at; 0 for a level the tables lack.
int64_t LevelStart(const ServerTables& tables, int64_t group, int64_t level) {
    for (const JSONNode& row : tables.Rows("ChatLevel"))
        if (row["ChatGroup"].AsLong() == group && row["Level"].AsLong() == level) return std::max<int64_t>(0, row["TotalExp"].AsLong());
    return 0;
}

int64_t Turns(const std::vector<JSONNode>& messages) {
    int64_t turns = 0;
    for (const JSONNode& message : messages)
        if (message["type"].Text() == "user") ++turns;
    return turns;
}

int64_t LastId(const std::vector<JSONNode>& messages) {
    int64_t id = 0;
    for (const JSONNode& message : messages) id = std::max(id, message["id"].AsLong());
    return id;
}

// The player's chat groups ("chatGroupList") and the message lists behind them.
class Chats {
public:
    explicit Chats(RuleContext& context) : m_Context(context) {
        m_List = context.Store.Member(context.UserId, "chatGroupList");
        if (!m_List.IsArray()) m_List = JSONNode::NewArray();
        m_Messages = context.Store.Member(context.UserId, kMESSAGES);
        if (!m_Messages.IsObject()) m_Messages = JSONNode::NewObject();
        m_Pending = context.Store.Member(context.UserId, kPENDING);
        if (!m_Pending.IsObject()) m_Pending = JSONNode::NewObject();
        m_Totals = context.Store.Member(context.UserId, kTOTAL_EXP);
        if (!m_Totals.IsObject()) m_Totals = JSONNode::NewObject();
        m_Dropped = context.Store.Member(context.UserId, kDROPPED);
        if (!m_Dropped.IsObject()) m_Dropped = JSONNode::NewObject();
        // A log kept whole before the bound is cut to it once.
        for (const auto& [group, list] : m_Messages.Members())
            if (list.IsArray() && list.Count() > kCHAT_HISTORY) SetMessages(group, list);
    }
    // The group's affinity total; a record without one (written before totals were
    // kept) starts from its level and the exp within it.
    int64_t TotalExp(const JSONNode& info) const {
        const std::string key = std::to_string(info["groupId"].AsLong());
        if (m_Totals.HasKey(key)) return m_Totals[key].AsLong();
        return LevelStart(m_Context.World.Tables, info["groupId"].AsLong(), info["level"].AsLong()) + std::max<int64_t>(0, info["exp"].AsLong());
    }
    // Sets the total, and the record's level and the exp within that level.
    void SetTotalExp(JSONNode info, int64_t total) {
        const int64_t group = info["groupId"].AsLong();
        const ServerTables& tables = m_Context.World.Tables;
        const int64_t level = ChatLevel(tables, group, total);
        m_Totals.Set(std::to_string(group), total);
        info.Set("level", level);
        info.Set("exp", std::max<int64_t>(0, total - LevelStart(tables, group, level)));
    }
    JSONNode Pending(int64_t group) const {
        const JSONNode pending = m_Pending[std::to_string(group)];
        return pending.IsObject() ? pending : JSONNode();
    }
    void SetPending(int64_t group, const JSONNode& pending) { m_Pending.Set(std::to_string(group), pending); }
    void ClearPending(int64_t group) { m_Pending.Set(std::to_string(group), JSONNode::NewObject()); }
    JSONNode Find(int64_t group) const {
        for (const JSONNode& info : m_List.Children())
            if (info["groupId"].AsLong() == group) return info;
        return {};
    }
    // An opened group; a refusal otherwise.
    bool Opened(int64_t group, JSONNode& info) {
        info = Find(group);
        if (info.IsNone()) return m_Context.Fail(kERROR_NOT_AVAILABLE, "chat group " + std::to_string(group) + " is not open");
        return true;
    }
    JSONNode Add(JSONNode info) {
        m_List.Add(info);
        return m_List[m_List.Count() - 1];
    }
    JSONNode Messages(int64_t group) const {
        const JSONNode list = m_Messages[std::to_string(group)];
        return list.IsArray() ? list : JSONNode::NewArray();
    }
    // Keeps the newest kCHAT_HISTORY messages of the list.
    void SetMessages(int64_t group, const JSONNode& list) { SetMessages(std::to_string(group), list); }
    // Empties the group's log; its turns and ids start again.
    void ClearMessages(int64_t group) {
        m_Messages.Set(std::to_string(group), JSONNode::NewArray());
        m_Dropped.Remove(std::to_string(group));
        m_MessagesChanged = true;
    }
    // The player's messages in the whole log, the kept ones and those dropped.
    int64_t TurnCount(int64_t group) const {
        return m_Dropped[std::to_string(group)]["turns"].AsLong() + Turns(Messages(group).Children());
    }
    int64_t NextId(int64_t group) const {
        return std::max(m_Dropped[std::to_string(group)]["lastId"].AsLong(), LastId(Messages(group).Children())) + 1;
    }
    std::vector<JSONNode> All() const { return m_List.Children(); }
    // Writes them and answers the group's information; the logs only when they changed.
    bool Save(const JSONNode& info) {
        if (!SaveMember(m_Context, "chatGroupList", m_List) || !SaveMember(m_Context, kPENDING, m_Pending) ||
            !SaveMember(m_Context, kTOTAL_EXP, m_Totals))
            return false;
        if (m_MessagesChanged && (!SaveMember(m_Context, kMESSAGES, m_Messages) || !SaveMember(m_Context, kDROPPED, m_Dropped))) return false;
        m_Context.Data.Set("chatGroupInfo", info);
        return true;
    }

private:
    void SetMessages(const std::string& key, const JSONNode& list) {
        std::vector<JSONNode> messages = list.Children();
        if (static_cast<int64_t>(messages.size()) > kCHAT_HISTORY) {
            const std::vector<JSONNode> dropped(messages.begin(), messages.end() - kCHAT_HISTORY);
            JSONNode counts = JSONNode::NewObject();
            counts.Set("turns", m_Dropped[key]["turns"].AsLong() + Turns(dropped));
            counts.Set("lastId", std::max(m_Dropped[key]["lastId"].AsLong(), LastId(dropped)));
            m_Dropped.Set(key, counts);
            messages.erase(messages.begin(), messages.end() - kCHAT_HISTORY);
        }
        JSONNode kept = JSONNode::NewArray();
        for (const JSONNode& message : messages) kept.Add(message.Clone());
        m_Messages.Set(key, kept);
        m_MessagesChanged = true;
    }

    RuleContext& m_Context;
    JSONNode m_List;
    JSONNode m_Messages;
    JSONNode m_Pending;
    JSONNode m_Totals;
    JSONNode m_Dropped;
    bool m_MessagesChanged = false;
};

bool ReadGroup(RuleContext& context, int64_t& group) { return ReadInt(context, "groupId", group); }

bool PayConfigured(RuleContext& context, Items& items, std::string_view key) {
    const ServerTables& tables = context.World.Tables;
    return items.PayPrice(static_cast<int64_t>(ConfigValue(tables, key, 0)), static_cast<int64_t>(ConfigValue(tables, key, 1)));
}

// server/chat-replies.json: the replies fixed by group and by the player's turn,
// going round when the turns outnumber them. A turn is its lines, or an object of
// "lines" with the partner's "face" and "emotion", or "withhold" to leave the
// message unanswered until it is retried.
bool RepliesFile(RuleContext& context, JSONNode& file) {
    std::string error;
    if (!ReadJsonFile(std::filesystem::path(context.World.Options.ContentFolder) / "server/chat-replies.json", file, &error))
        return context.Fail(kERROR_INTERNAL, error);
    return true;
}

bool Reply(RuleContext& context, int64_t group, int64_t turn, JSONNode& reply, int64_t& exp) {
    JSONNode file;
    if (!RepliesFile(context, file)) return false;
    exp = file["expPerReply"].AsLong();
    for (const JSONNode& entry : file["groups"].Children()) {
        if (entry["groupId"].AsLong() != group || entry["replies"].Count() == 0) continue;
        const JSONNode turnReply = entry["replies"][static_cast<int>(turn % entry["replies"].Count())];
        reply = JSONNode::NewObject();
        reply.Set("lines", turnReply.IsArray() ? turnReply : turnReply["lines"]);
        reply.Set("face", turnReply["face"].AsLong());
        reply.Set("emotion", std::string(turnReply["emotion"].Text()));
        reply.Set("withhold", turnReply["withhold"].AsBool());
        return true;
    }
    return context.Fail(kERROR_INTERNAL, "server/chat-replies.json has no replies for group " + std::to_string(group));
}

// Milliseconds from a message to its answer.
bool ReplyDelay(RuleContext& context, int64_t& delay) {
    JSONNode file;
    if (!RepliesFile(context, file)) return false;
    delay = std::max<int64_t>(0, file["replyDelaySeconds"].AsLong()) * 1000;
    return true;
}

// A date and time with its offset, as the chat's messages carry it: UTC.
std::string DateTimeText(int64_t epochMs) {
    const int64_t seconds = epochMs >= 0 ? epochMs / 1000 : (epochMs - 999) / 1000;
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const int64_t daySeconds = seconds - days * 86400;
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[160];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lld+00:00", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(daySeconds / 3600),
                  static_cast<long long>(daySeconds % 3600 / 60), static_cast<long long>(daySeconds % 60),
                  static_cast<long long>(((epochMs % 1000) + 1000) % 1000));
    return text;
}

JSONNode Message(int64_t id, int64_t characterId, const JSONNode& lines, std::string_view type, int64_t now) {
    JSONNode message = JSONNode::NewObject();
    message.Set("id", id);
    message.Set("characterId", characterId);
    message.Set("message", lines);
    message.Set("emotion", "");
    message.Set("face", 0);
    message.Set("tokenUsage", "");
    message.Set("timestamp", DateTimeText(now));
    message.Set("type", type);
    message.Set("succeeded", true);
    return message;
}

// The partner who answers: the first member of the group the player did not choose.
int64_t Partner(const ServerTables& tables, const JSONNode& info) {
    for (int64_t member : Members(tables, info["groupId"].AsLong()))
        if (member != info["userCharacterId"].AsLong()) return member;
    return info["userCharacterId"].AsLong();
}

// The partner's answer to the player's message of turn `turn`, with the affinity it earns.
bool Answer(RuleContext& context, JSONNode info, int64_t turn, int64_t id, JSONNode& reply, int64_t& exp) {
    JSONNode script;
    if (!Reply(context, info["groupId"].AsLong(), turn, script, exp)) return false;
    const JSONNode lines = script["lines"];
    reply = Message(id, Partner(context.World.Tables, info), lines, "ai", context.Now);
    reply.Set("face", script["face"].AsLong());
    reply.Set("emotion", std::string(script["emotion"].Text()));
    std::string last;
    for (const JSONNode& line : lines.Children()) last += (last.empty() ? "" : " ") + line.Value();
    info.Set("lastMessage", last);
    info.Set("lastMessageTime", DateTimeText(context.Now));
    info.Set("isRead", false);
    info.Set("lastUpdateDate", context.Now);
    return true;
}

bool ChatOpen(RuleContext& context) {
    int64_t group = 0, character = 0;
    std::string locale;
    if (!ReadGroup(context, group) || !ReadInt(context, "userCharacterId", character) || !ReadText(context, "locale", locale)) return false;
    const std::vector<int64_t> members = Members(context.World.Tables, group);
    if (members.empty()) return context.Fail(kERROR_NOT_AVAILABLE, "no chat group " + std::to_string(group));
    if (std::find(members.begin(), members.end(), character) == members.end())
        return context.Fail(kERROR_VALIDATION, "character " + std::to_string(character) + " is not in chat group " + std::to_string(group));
    // The group's first member is its esper; a pair whose esper the player lacks stays shut.
    if (Records(context, "esperList", "esperId").FindByTid(members.front()).IsNone())
        return context.Fail(kERROR_NOT_OWNED, "esper " + std::to_string(members.front()) + " of chat group " + std::to_string(group) + " is not owned");
    Chats chats(context);
    JSONNode info = chats.Find(group);
    if (info.IsNone()) {
        info = JSONNode::NewObject();
        info.Set("groupId", group);
        info.Set("sessionId", NewSessionId(context));
        info.Set("exp", 0);
        info.Set("level", 1);
        info.Set("reward", JSONNode::NewArray());
        info.Set("progress", "");
        info.Set("isRead", true);
        info.Set("isInit", false);
        for (const char* date : {"lastSwapDate", "lastUpdateDate", "lastInitDate", "lastSendDate"}) info.Set(date, 0);
        info.Set("createDate", context.Now);
        info.Set("lastMessage", "");
        info.Set("lastMessageTime", "");
        info = chats.Add(info);
    }
    info.Set("locale", locale);
    info.Set("userCharacterId", character);
    // Opened with a character: a reset group no longer asks for one.
    info.Set("isInit", false);
    return chats.Save(info);
}

bool ChatGroupList(RuleContext& context) {
    JSONNode list = JSONNode::NewArray();
    for (const JSONNode& info : Chats(context).All()) list.Add(info);
    context.Data.Set("chatGroupList", list);
    return true;
}

// Writes the answer of the group's waiting message once it is due by the server's
// clock; a withheld one waits for its retry.
bool ResolvePending(RuleContext& context, Chats& chats, int64_t group, JSONNode info) {
    const JSONNode pending = chats.Pending(group);
    if (pending.IsNone() || pending.Count() == 0 || pending["withhold"].AsBool() || context.Now < pending["at"].AsLong()) return true;
    const int64_t chatId = pending["chatId"].AsLong();
    const std::vector<JSONNode> messages = chats.Messages(group).Children();
    auto asked = std::find_if(messages.begin(), messages.end(), [&](const JSONNode& m) { return m["id"].AsLong() == chatId && m["type"].Text() == "user"; });
    chats.ClearPending(group);
    if (asked == messages.end()) return true;
    const bool replace = std::next(asked) != messages.end() && (*std::next(asked))["type"].Text() != "user";
    JSONNode reply;
    int64_t exp = 0;
    if (!Answer(context, info, pending["turn"].AsLong(), replace ? (*std::next(asked))["id"].AsLong() : chats.NextId(group), reply, exp))
        return false;
    // Answering again earns nothing more.
    if (!replace) chats.SetTotalExp(info, chats.TotalExp(info) + exp);
    JSONNode list = JSONNode::NewArray();
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        if (replace && it == std::next(asked)) {
            list.Add(reply);
            continue;
        }
        JSONNode message = *it;
        if (it == asked) message.Set("succeeded", true);
        list.Add(message);
        if (!replace && it == asked) list.Add(reply);
    }
    chats.SetMessages(group, list);
    return true;
}

JSONNode Page(const JSONNode& messages, int64_t page) {
    JSONNode list = JSONNode::NewArray();
    const int64_t count = messages.Count();
    if (page > count / kCHAT_PAGE) return list;
    const int64_t end = count - page * kCHAT_PAGE;
    for (int64_t i = std::max<int64_t>(0, end - kCHAT_PAGE); i < end; ++i) list.Add(messages[static_cast<int>(i)]);
    return list;
}

bool ChatList(RuleContext& context) {
    int64_t group = 0, page = 0;
    std::string locale;
    if (!ReadGroup(context, group) || !ReadInt(context, "page", page) || !ReadText(context, "locale", locale)) return false;
    if (page < 0) return context.Fail(kERROR_VALIDATION, "\"page\" must be 0 or more");
    Chats chats(context);
    JSONNode info;
    if (!chats.Opened(group, info)) return false;
    if (!ResolvePending(context, chats, group, info)) return false;
    info.Set("isRead", true);
    context.Data.Set("messages", Page(chats.Messages(group), page));
    // In the list's own data: the readers of the chat log see only the data.
    context.Data.Set("serverTime", context.Now);
    return chats.Save(info);
}

// Sets the answer of message `chatId` of turn `turn` due after the reply delay.
bool Await(RuleContext& context, Chats& chats, int64_t group, int64_t chatId, int64_t turn, bool withhold) {
    int64_t delay = 0;
    if (!ReplyDelay(context, delay)) return false;
    JSONNode pending = JSONNode::NewObject();
    pending.Set("chatId", chatId);
    pending.Set("turn", turn);
    pending.Set("at", context.Now + delay);
    pending.Set("withhold", withhold);
    chats.SetPending(group, pending);
    return true;
}

// A message of "ChatInputMax_01" bytes (its two values) pays "ChatSendCost"; the
// partner answers "replyDelaySeconds" later, at the first list read from then on.
bool ChatSend(RuleContext& context) {
    int64_t group = 0;
    std::string text, locale;
    if (!ReadGroup(context, group) || !ReadText(context, "message", text) || !ReadText(context, "locale", locale)) return false;
    const auto least = static_cast<size_t>(std::max(1.0, static_cast<double>(ConfigValue(context.World.Tables, "ChatInputMax_01", 0, 1))));
    const auto most = static_cast<size_t>(ConfigValue(context.World.Tables, "ChatInputMax_01", 1, 200));
    if (text.size() < least || text.size() > most)
        return context.Fail(kERROR_VALIDATION, "a message has " + std::to_string(least) + " to " + std::to_string(most) + " bytes");
    Chats chats(context);
    JSONNode info;
    if (!chats.Opened(group, info)) return false;
    if (!ResolvePending(context, chats, group, info)) return false;
    if (const JSONNode pending = chats.Pending(group); !pending.IsNone() && pending.Count() > 0)
        return context.Fail(kERROR_NOT_AVAILABLE, "the last message of chat group " + std::to_string(group) + " waits for its answer");
    Items items(context);
    if (!PayConfigured(context, items, "ChatSendCost")) return false;
    JSONNode messages = chats.Messages(group);
    JSONNode lines = JSONNode::NewArray();
    lines.Add(text);
    const int64_t id = chats.NextId(group);
    const int64_t turn = chats.TurnCount(group);
    JSONNode message = Message(id, info["userCharacterId"].AsLong(), lines, "user", context.Now);
    message.Set("succeeded", false);
    messages.Add(message);
    chats.SetMessages(group, messages);
    JSONNode script;
    int64_t exp = 0;
    if (!Reply(context, group, turn, script, exp) || !Await(context, chats, group, id, turn, script["withhold"].AsBool())) return false;
    info.Set("isInit", false);
    info.Set("locale", locale);
    info.Set("lastSendDate", context.Now);
    return items.Save() && chats.Save(info);
}

// A reset pays "ChatResetCost" and starts a new conversation; the affinity stays.
bool ChatInit(RuleContext& context) {
    int64_t group = 0;
    if (!ReadGroup(context, group)) return false;
    Chats chats(context);
    JSONNode info;
    if (!chats.Opened(group, info)) return false;
    Items items(context);
    if (!PayConfigured(context, items, "ChatResetCost")) return false;
    chats.ClearMessages(group);
    chats.ClearPending(group);
    info.Set("sessionId", NewSessionId(context));
    info.Set("isInit", true);
    info.Set("lastInitDate", context.Now);
    info.Set("lastMessage", "");
    info.Set("lastMessageTime", "");
    return items.Save() && chats.Save(info);
}

// The player changes places with the next member of the group, once per
// "ChatViewChangeCooldown" minutes, for "ChatViewChangeCost".
bool ChatSwap(RuleContext& context) {
    int64_t group = 0;
    if (!ReadGroup(context, group)) return false;
    Chats chats(context);
    JSONNode info;
    if (!chats.Opened(group, info)) return false;
    const auto cooldown = static_cast<int64_t>(ConfigValue(context.World.Tables, "ChatViewChangeCooldown", 0)) * kMINUTE_MS;
    const int64_t last = info["lastSwapDate"].AsLong();
    if (last != 0 && context.Now < last + cooldown) return context.Fail(kERROR_NOT_AVAILABLE, "the partner was changed a short while ago");
    const std::vector<int64_t> members = Members(context.World.Tables, group);
    auto current = std::find(members.begin(), members.end(), info["userCharacterId"].AsLong());
    if (members.size() < 2 || current == members.end()) return context.Fail(kERROR_NOT_AVAILABLE, "chat group " + std::to_string(group) + " has no one to change with");
    Items items(context);
    if (!PayConfigured(context, items, "ChatViewChangeCost")) return false;
    info.Set("userCharacterId", *(std::next(current) == members.end() ? members.begin() : std::next(current)));
    info.Set("lastSwapDate", context.Now);
    return items.Save() && chats.Save(info);
}

// The partner answers the player's message again, "replyDelaySeconds" after the
// retry, in place of an earlier answer; a withheld turn is answered this time.
bool ChatRetry(RuleContext& context) {
    int64_t group = 0, chatId = 0;
    std::string locale;
    if (!ReadGroup(context, group) || !ReadInt(context, "chatId", chatId) || !ReadText(context, "locale", locale)) return false;
    Chats chats(context);
    JSONNode info;
    if (!chats.Opened(group, info)) return false;
    const std::vector<JSONNode> messages = chats.Messages(group).Children();
    auto asked = std::find_if(messages.begin(), messages.end(), [&](const JSONNode& m) { return m["id"].AsLong() == chatId && m["type"].Text() == "user"; });
    if (asked == messages.end()) return context.Fail(kERROR_NOT_OWNED, "no message " + std::to_string(chatId) + " of the player");
    if (const JSONNode pending = chats.Pending(group); !pending.IsNone() && pending.Count() > 0 && pending["chatId"].AsLong() != chatId)
        return context.Fail(kERROR_NOT_AVAILABLE, "another message of chat group " + std::to_string(group) + " waits for its answer");
    // Its turn in the whole log: the player's messages after it are the last turns.
    int64_t turn = chats.TurnCount(group) - 1;
    for (auto it = std::next(asked); it != messages.end(); ++it) turn -= (*it)["type"].Text() == "user" ? 1 : 0;
    if (!Await(context, chats, group, chatId, turn, false)) return false;
    return chats.Save(info);
}

// The reward of a reached affinity level, once.
bool ChatReward(RuleContext& context) {
    int64_t group = 0, level = 0;
    if (!ReadGroup(context, group) || !ReadInt(context, "level", level)) return false;
    Chats chats(context);
    JSONNode info;
    if (!chats.Opened(group, info)) return false;
    JSONNode row;
    for (const JSONNode& candidate : context.World.Tables.Rows("ChatLevel"))
        if (candidate["ChatGroup"].AsLong() == group && candidate["Level"].AsLong() == level) row = candidate;
    if (row.IsNone() || row["Reward"]["RewardType"].Count() == 0) return context.Fail(kERROR_NOT_AVAILABLE, "level " + std::to_string(level) + " has no reward");
    if (level > info["level"].AsLong()) return context.Fail(kERROR_NOT_AVAILABLE, "affinity level " + std::to_string(level) + " is not reached");
    JSONNode taken = info["reward"].IsArray() ? info["reward"] : JSONNode::NewArray();
    for (const JSONNode& earlier : taken.Children())
        if (earlier.AsLong() == level) return context.Fail(kERROR_ALREADY_RECEIVED, "the reward of level " + std::to_string(level) + " was received");
    Grants grants(context);
    const JSONNode reward = row["Reward"];
    for (int i = 0; i < reward["RewardType"].Count(); ++i)
        if (!grants.Add(reward["RewardType"][i].AsLong(), reward["ItemID"][i].AsLong(), reward["Qty"][i].AsLong())) return false;
    taken.Add(level);
    info.Set("reward", taken);
    return grants.Save() && chats.Save(info);
}

} // namespace

void AddChatRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["aiChat/open"] = ChatOpen;
    rules["aiChat/getGroupList"] = ChatGroupList;
    rules["aiChat/getChatList"] = ChatList;
    rules["aiChat/send"] = ChatSend;
    rules["aiChat/init"] = ChatInit;
    rules["aiChat/swap"] = ChatSwap;
    rules["aiChat/retry"] = ChatRetry;
    rules["aiChat/getReward"] = ChatReward;
}

} // namespace server
