#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int kMAIL_TYPE_CHARACTER = 3;
constexpr int kTAB_NORMAL = 0;

bool IsOfTab(const JSONNode& mail, int64_t tab) {
    const bool isCharacter = mail["type"].AsInt() == kMAIL_TYPE_CHARACTER;
    return tab == kTAB_NORMAL ? !isCharacter : isCharacter;
}

bool IsExpired(const JSONNode& mail, int64_t now) {
    const int64_t end = mail["endDate"].AsLong();
    return end != 0 && end < now;
}

bool HasReward(const JSONNode& mail) { return mail["rewardData"].IsArray() && mail["rewardData"].Count() > 0; }

bool IsRemovable(const JSONNode& mail) {
    return !mail["isLock"].AsBool() && (mail["isReward"].AsBool() || !HasReward(mail));
}

// The player's mailbox. Expired and removed mail leaves it; nothing else
// does. Each tab shows its newest mails up to its storage limit: the older
// ones stay stored, out of the answer and out of reach of every request, and
// come into view as newer ones of their tab are removed or expire. Reading
// the box never drops a mail.
class Mailbox {
public:
    explicit Mailbox(RuleContext& context) : m_Context(context) {
        const JSONNode stored = context.Store.Member(context.UserId, "mailList");
        std::vector<JSONNode> kept;
        for (const JSONNode& mail : stored.Children())
            if (mail.IsObject() && !mail["isRemove"].AsBool() && !IsExpired(mail, context.Now)) kept.push_back(mail);
        m_Changed = kept.size() != static_cast<size_t>(stored.Count());
        std::stable_sort(kept.begin(), kept.end(),
                         [](const JSONNode& a, const JSONNode& b) { return a["startDate"].AsLong() > b["startDate"].AsLong(); });
        m_List = JSONNode::NewArray();
        for (const JSONNode& mail : kept) m_List.Add(mail);
        m_Limits[0] = static_cast<int64_t>(ConfigValue(context.World.Tables, "Mail_MaxStorage_01", 0, 100));
        m_Limits[1] = static_cast<int64_t>(ConfigValue(context.World.Tables, "Mail_MaxStorage_02", 0, 30));
    }
    // The mail in view: the newest of each tab up to its limit, newest first.
    std::vector<JSONNode> All() const {
        std::vector<JSONNode> shown;
        int64_t counts[] = {0, 0};
        for (const JSONNode& mail : m_List.Children()) {
            const int tab = mail["type"].AsInt() == kMAIL_TYPE_CHARACTER ? 1 : 0;
            if (++counts[tab] <= m_Limits[tab]) shown.push_back(mail);
        }
        return shown;
    }
    bool Find(std::string_view mailId, JSONNode& mail) {
        for (JSONNode entry : All())
            if (entry["mailId"].Text() == mailId) {
                mail = entry;
                return true;
            }
        return m_Context.Fail(kERROR_NOT_OWNED, "no mail " + std::string(mailId));
    }
    void Set(JSONNode mail, std::string_view key, bool value) {
        mail.Set(key, value);
        m_Changed = true;
    }
    void Remove(std::string_view mailId) {
        JSONNode kept = JSONNode::NewArray();
        for (const JSONNode& mail : m_List.Children())
            if (mail["mailId"].Text() != mailId) kept.Add(mail);
        m_List = kept;
        m_Changed = true;
    }
    // Writes the box when it changed and answers the mail in view, which the
    // client takes as its whole box.
    bool Save() {
        if (m_Changed && !SaveMember(m_Context, "mailList", m_List)) return false;
        JSONNode shown = JSONNode::NewArray();
        for (const JSONNode& mail : All()) shown.Add(mail);
        m_Context.Data.Set("mailList", shown);
        return true;
    }

private:
    RuleContext& m_Context;
    JSONNode m_List;
    int64_t m_Limits[2] = {0, 0};
    bool m_Changed = false;
};

// The tab of claim all and remove all: Normal 0 or Character 3, as the
// client's tabs number them.
bool ReadTab(RuleContext& context, int64_t& tab) {
    if (!ReadInt(context, "mailTab", tab)) return false;
    if (tab != kTAB_NORMAL && tab != kMAIL_TYPE_CHARACTER)
        return context.Fail(kERROR_VALIDATION, "\"mailTab\" must be 0 (normal) or 3 (character), not " + std::to_string(tab));
    return true;
}

// Grants a mail's rewards and marks it claimed and read. Only item rewards are
// carried by mail here; a mail holding another kind is refused whole.
bool Claim(RuleContext& context, Mailbox& box, JSONNode mail, Items& items, JSONNode& viewRewards) {
    for (const JSONNode& reward : mail["rewardData"].Children()) {
        if (reward["RewardType"].AsInt() != kREWARD_TYPE_ITEM)
            return context.Fail(kERROR_NOT_AVAILABLE, "mail " + mail["mailId"].Value() + " holds a reward that is not an item");
        if (!items.AddWithin(reward["ItemID"].AsLong(), reward["Qty"].AsLong())) return false;
        viewRewards.Add(ViewReward(kREWARD_TYPE_ITEM, reward["ItemID"].AsLong(), reward["Qty"].AsLong()));
    }
    box.Set(mail, "isReward", true);
    box.Set(mail, "isRead", true);
    return true;
}

bool ReadMailId(RuleContext& context, std::string& mailId) { return ReadText(context, "mailId", mailId); }

bool MailList(RuleContext& context) { return Mailbox(context).Save(); }

bool MailRead(RuleContext& context) {
    std::string mailId;
    if (!ReadMailId(context, mailId)) return false;
    Mailbox box(context);
    JSONNode mail;
    if (!box.Find(mailId, mail)) return false;
    box.Set(mail, "isRead", true);
    return box.Save();
}

bool MailLock(RuleContext& context) {
    std::string mailId;
    if (!ReadMailId(context, mailId)) return false;
    Mailbox box(context);
    JSONNode mail;
    if (!box.Find(mailId, mail)) return false;
    box.Set(mail, "isLock", !mail["isLock"].AsBool());
    return box.Save();
}

bool MailReward(RuleContext& context) {
    std::string mailId;
    if (!ReadMailId(context, mailId)) return false;
    Mailbox box(context);
    JSONNode mail;
    if (!box.Find(mailId, mail)) return false;
    if (mail["isReward"].AsBool()) return context.Fail(kERROR_ALREADY_RECEIVED, "mail " + mailId + " is claimed");
    if (!HasReward(mail)) return context.Fail(kERROR_NOT_AVAILABLE, "mail " + mailId + " holds no reward");
    Items items(context);
    JSONNode viewRewards = JSONNode::NewArray();
    if (!Claim(context, box, mail, items, viewRewards)) return false;
    context.Data.Set("viewRewardList", viewRewards);
    return items.Save() && box.Save();
}

// Why a mail's rewards cannot all be claimed now; 0 when they can. The mail's
// rows of one item are counted together against its holding limit.
int Unclaimable(RuleContext& context, const JSONNode& mail, const Items& items, std::string& reason) {
    std::map<int64_t, int64_t> tally;
    for (const JSONNode& reward : mail["rewardData"].Children()) {
        if (reward["RewardType"].AsInt() != kREWARD_TYPE_ITEM) {
            reason = "mail " + mail["mailId"].Value() + " holds a reward that is not an item";
            return kERROR_NOT_AVAILABLE;
        }
        int64_t& sum = tally[reward["ItemID"].AsLong()];
        if (!CheckedAdd(sum, reward["Qty"].AsLong(), sum)) sum = std::numeric_limits<int64_t>::max();
    }
    for (const auto& [tid, qty] : tally) {
        const int64_t most = context.World.Tables.Row("Item", tid)["MaxStack"].AsLong();
        int64_t after = 0;
        if (!CheckedAdd(items.Count(tid), qty, after) || (most > 0 && after > most)) {
            reason = "item " + std::to_string(tid) + " would pass its holding limit " + std::to_string(most);
            return kERROR_LIMIT_REACHED;
        }
    }
    return 0;
}

// Claims every mail of the tab that fits, newest first; a mail that does not
// fit stays unclaimed and is listed in "unclaimedMailList" with the code and
// the reason, while the others are claimed. Refused (the code of the first
// mail left) only when nothing at all could be claimed.
bool MailRewardAll(RuleContext& context) {
    int64_t tab = 0;
    if (!ReadTab(context, tab)) return false;
    Mailbox box(context);
    Items items(context);
    JSONNode viewRewards = JSONNode::NewArray();
    JSONNode unclaimed = JSONNode::NewArray();
    int firstRefusal = 0;
    std::string firstReason;
    bool claimed = false;
    for (const JSONNode& mail : box.All()) {
        if (!IsOfTab(mail, tab) || !HasReward(mail) || mail["isReward"].AsBool()) continue;
        std::string reason;
        if (const int code = Unclaimable(context, mail, items, reason)) {
            JSONNode left = JSONNode::NewObject();
            left.Set("mailId", mail["mailId"].Value());
            left.Set("errorCode", code);
            left.Set("reason", reason);
            unclaimed.Add(left);
            if (firstRefusal == 0) {
                firstRefusal = code;
                firstReason = reason;
            }
            continue;
        }
        if (!Claim(context, box, mail, items, viewRewards)) return false;
        claimed = true;
    }
    if (!claimed && firstRefusal != 0) return context.Fail(firstRefusal, firstReason);
    context.Data.Set("viewRewardList", viewRewards);
    context.Data.Set("unclaimedMailList", unclaimed);
    return items.Save() && box.Save();
}

bool MailRemove(RuleContext& context) {
    std::string mailId;
    if (!ReadMailId(context, mailId)) return false;
    Mailbox box(context);
    JSONNode mail;
    if (!box.Find(mailId, mail)) return false;
    if (!IsRemovable(mail)) return context.Fail(kERROR_NOT_AVAILABLE, "mail " + mailId + " is locked or holds an unclaimed reward");
    box.Remove(mailId);
    return box.Save();
}

bool MailRemoveAll(RuleContext& context) {
    int64_t tab = 0;
    if (!ReadTab(context, tab)) return false;
    Mailbox box(context);
    for (const JSONNode& mail : box.All())
        if (IsOfTab(mail, tab) && IsRemovable(mail)) box.Remove(mail["mailId"].Text());
    return box.Save();
}

} // namespace

void AddMailRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["mail/getList"] = MailList;
    rules["mail/read"] = MailRead;
    rules["mail/lock"] = MailLock;
    rules["mail/getReward"] = MailReward;
    rules["mail/getRewardAll"] = MailRewardAll;
    rules["mail/remove"] = MailRemove;
    rules["mail/removeAll"] = MailRemoveAll;
}

} // namespace server
