#include <algorithm>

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

// The player's mailbox: expired and removed mail leaves it, and each tab keeps
// its newest mails up to its storage limit.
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
        const int64_t limits[] = {static_cast<int64_t>(ConfigValue(context.World.Tables, "Mail_MaxStorage_01", 0, 100)),
                                  static_cast<int64_t>(ConfigValue(context.World.Tables, "Mail_MaxStorage_02", 0, 30))};
        int64_t counts[] = {0, 0};
        m_List = JSONNode::NewArray();
        for (const JSONNode& mail : kept) {
            const int tab = mail["type"].AsInt() == kMAIL_TYPE_CHARACTER ? 1 : 0;
            if (++counts[tab] > limits[tab]) {
                m_Changed = true;
                continue;
            }
            m_List.Add(mail);
        }
    }
    std::vector<JSONNode> All() const { return m_List.Children(); }
    bool Find(std::string_view mailId, JSONNode& mail) {
        for (JSONNode entry : m_List.Children())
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
    // Writes the box when it changed and answers it whole, as the client replaces it.
    bool Save() {
        if (m_Changed && !SaveMember(m_Context, "mailList", m_List)) return false;
        m_Context.Data.Set("mailList", m_List);
        return true;
    }

private:
    RuleContext& m_Context;
    JSONNode m_List;
    bool m_Changed = false;
};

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

bool MailRewardAll(RuleContext& context) {
    int64_t tab = 0;
    if (!ReadInt(context, "mailTab", tab)) return false;
    Mailbox box(context);
    Items items(context);
    JSONNode viewRewards = JSONNode::NewArray();
    for (const JSONNode& mail : box.All())
        if (IsOfTab(mail, tab) && HasReward(mail) && !mail["isReward"].AsBool())
            if (!Claim(context, box, mail, items, viewRewards)) return false;
    context.Data.Set("viewRewardList", viewRewards);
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
    if (!ReadInt(context, "mailTab", tab)) return false;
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
