#include <algorithm>
#include <map>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// The pass state of each pass group, by group id; answered as "passInfo" without "weekStart".
constexpr std::string_view kPASSES = "_passInfo";
constexpr int64_t kPAY_FREE = 0;
constexpr int64_t kPAY_PAID = 1;

// One pass of the player: its experience, whether the premium product is
// owned (bought in the shop), and the claims per level as [free, paid].
class Pass {
public:
    Pass(RuleContext& context, int64_t group) : m_Context(context), m_Group(group) {
        m_Row = RowBy(context.World.Tables, "PassGroup", "PassGroup", group);
        m_All = context.Store.Member(context.UserId, kPASSES);
        if (!m_All.IsObject()) m_All = JSONNode::NewObject();
        m_Info = m_All[std::to_string(group)];
        if (m_Info.IsNone()) {
            m_Info = JSONNode::NewObject();
            m_Info.Set("tid", group);
            m_Info.Set("exp", 0);
            m_Info.Set("expWeekly", 0);
            m_Info.Set("weekStart", WeekStart(context.World.Tables, context.Now));
            m_Info.Set("paidDate", 0);
            m_Info.Set("rewardList", JSONNode::NewArray());
            m_All.Set(std::to_string(group), m_Info);
            m_Changed = true;
        }
        if (m_Info["weekStart"].AsLong() < WeekStart(context.World.Tables, context.Now)) {
            m_Info.Set("expWeekly", 0);
            m_Info.Set("weekStart", WeekStart(context.World.Tables, context.Now));
            m_Changed = true;
        }
        if (m_Info["paidDate"].AsLong() == 0 && Bought(m_Row["ProductID"].AsLong())) {
            m_Info.Set("paidDate", context.Now);
            m_Changed = true;
        }
        m_Levels = PassLevels(context.World.Tables, group);
    }
    // A pass that exists and is not locked; a refusal otherwise.
    bool Check() {
        if (m_Row.IsNone() || m_Row["IsLock"].AsLong() != 0 || m_Levels.empty())
            return m_Context.Fail(kERROR_NOT_AVAILABLE, "no open pass " + std::to_string(m_Group));
        return true;
    }
    bool IsPremium() const { return m_Info["paidDate"].AsLong() > 0; }
    int64_t Exp() const { return m_Info["exp"].AsLong(); }
    // The levels completed.
    int64_t Level() const { return PassLevelReached(m_Context.World.Tables, m_Group, Exp()); }
    int64_t TopLevel() const { return m_Levels.back()["Level"].AsLong(); }
    const std::vector<JSONNode>& Levels() const { return m_Levels; }
    bool Claimed(int64_t level, int64_t payType) const { return m_Info["rewardList"][static_cast<int>(level - 1)][static_cast<int>(payType)].AsLong() != 0; }
    // Claims one track of a reached level.
    bool ClaimLevel(const JSONNode& row, int64_t payType, Grants& grants) {
        const int64_t level = row["Level"].AsLong();
        for (const JSONNode& reward : row[payType == kPAY_PAID ? "PaidReward" : "FreeReward"].Children())
            if (!grants.Add(reward["RewardType"].AsLong(), reward["ItemID"].AsLong(), reward["Qty"].AsLong())) return false;
        JSONNode list = JSONNode::NewArray();
        const std::vector<JSONNode> earlier = m_Info["rewardList"].Children();
        for (int64_t i = 0; i < std::max<int64_t>(level, static_cast<int64_t>(earlier.size())); ++i) {
            JSONNode entry = JSONNode::NewArray();
            for (int64_t track = 0; track < 2; ++track) {
                const bool was = i < static_cast<int64_t>(earlier.size()) && earlier[static_cast<size_t>(i)][static_cast<int>(track)].AsLong() != 0;
                entry.Add(was || (i == level - 1 && track == payType) ? 1 : 0);
            }
            list.Add(entry);
        }
        m_Info.Set("rewardList", list);
        m_Changed = true;
        return true;
    }
    void SetExp(int64_t exp) {
        m_Info.Set("exp", exp);
        m_Changed = true;
    }
    // Earned experience counts towards the week's limit as well; what the week has no room for is lost.
    void EarnExp(int64_t exp) {
        const int64_t weekly = m_Info["expWeekly"].AsLong();
        const int64_t gained = std::clamp<int64_t>(exp, 0, std::max<int64_t>(0, m_Row["WeeklyEXPLimit"].AsLong() - weekly));
        m_Info.Set("exp", m_Info["exp"].AsLong() + gained);
        m_Info.Set("expWeekly", weekly + gained);
        m_Changed = true;
    }
    bool HasRow() const { return !m_Row.IsNone(); }
    bool Save() {
        m_All.Set(std::to_string(m_Group), m_Info.Clone());
        if (m_Changed && !SaveMember(m_Context, kPASSES, m_All)) return false;
        JSONNode answer = m_Info.Clone();
        answer.Remove("weekStart");
        m_Context.Data.Set("passInfo", answer);
        return true;
    }

private:
    bool Bought(int64_t product) const {
        if (product == 0) return false;
        for (const JSONNode& record : m_Context.Store.Member(m_Context.UserId, "purchaseList").Children())
            if (record["shopId"].AsLong() == product && record["buyCount"].AsLong() > 0) return true;
        return false;
    }

    RuleContext& m_Context;
    int64_t m_Group;
    JSONNode m_Row, m_All, m_Info;
    std::vector<JSONNode> m_Levels;
    bool m_Changed = false;
};

bool ReadPass(RuleContext& context, int64_t& group) { return ReadInt(context, "passId", group); }

bool PassList(RuleContext& context) {
    int64_t group = 0;
    if (!ReadPass(context, group)) return false;
    Pass pass(context, group);
    return pass.Check() && pass.Save();
}

bool PassReward(RuleContext& context) {
    int64_t group = 0, level = 0, payType = 0;
    if (!ReadPass(context, group) || !ReadInt(context, "level", level) || !ReadInt(context, "payType", payType)) return false;
    if (payType != kPAY_FREE && payType != kPAY_PAID) return context.Fail(kERROR_VALIDATION, "\"payType\" is 0 or 1");
    Pass pass(context, group);
    if (!pass.Check()) return false;
    auto row = std::find_if(pass.Levels().begin(), pass.Levels().end(), [&](const JSONNode& r) { return r["Level"].AsLong() == level; });
    if (row == pass.Levels().end() || level > pass.Level())
        return context.Fail(kERROR_NOT_AVAILABLE, "pass level " + std::to_string(level) + " is not reached");
    if (payType == kPAY_PAID && !pass.IsPremium()) return context.Fail(kERROR_NOT_OWNED, "the paid track needs the premium pass");
    if (pass.Claimed(level, payType)) return context.Fail(kERROR_ALREADY_RECEIVED, "pass level " + std::to_string(level) + " is claimed");
    Grants grants(context);
    return pass.ClaimLevel(*row, payType, grants) && grants.Save() && pass.Save();
}

// The tracks of a level that claim-all takes: the free one when unclaimed, the
// paid one with the premium pass when unclaimed.
std::vector<int64_t> OpenTracks(const Pass& pass, const JSONNode& row) {
    std::vector<int64_t> tracks;
    const int64_t level = row["Level"].AsLong();
    if (!pass.Claimed(level, kPAY_FREE)) tracks.push_back(kPAY_FREE);
    if (pass.IsPremium() && !pass.Claimed(level, kPAY_PAID)) tracks.push_back(kPAY_PAID);
    return tracks;
}

// Whether the level's open tracks fit beside what the claim holds already: no
// item may pass its holding limit ("MaxStack", 0 for none).
bool LevelFits(RuleContext& context, Grants& grants, const JSONNode& row, const std::vector<int64_t>& tracks) {
    std::map<int64_t, int64_t> adding;
    for (int64_t payType : tracks)
        for (const JSONNode& reward : row[payType == kPAY_PAID ? "PaidReward" : "FreeReward"].Children()) {
            const int64_t tid = reward["ItemID"].AsLong();
            const int64_t limit = context.World.Tables.Row("Item", tid)["MaxStack"].AsLong();
            int64_t after = 0;
            if (!CheckedAdd(adding[tid], reward["Qty"].AsLong(), adding[tid]) || !CheckedAdd(grants.ItemList().Count(tid), adding[tid], after))
                return false;
            if (limit > 0 && after > limit) return false;
        }
    return true;
}

// Every unclaimed free reward of the reached levels, and the paid ones with the
// premium pass, level by level; the claim stops before the first level whose
// rewards would pass a holding limit, so that the levels before it are still
// granted (the client's preview stops at the same level). Refused only when
// the first level with something to claim does not fit.
bool PassRewardAll(RuleContext& context) {
    int64_t group = 0;
    if (!ReadPass(context, group)) return false;
    Pass pass(context, group);
    if (!pass.Check()) return false;
    Grants grants(context);
    bool claimed = false;
    for (const JSONNode& row : pass.Levels()) {
        if (row["Level"].AsLong() > pass.Level()) break;
        const std::vector<int64_t> tracks = OpenTracks(pass, row);
        if (tracks.empty()) continue;
        if (!LevelFits(context, grants, row, tracks)) {
            if (!claimed)
                return context.Fail(kERROR_LIMIT_REACHED, "pass level " + std::to_string(row["Level"].AsLong()) + " would pass a holding limit");
            break;
        }
        for (int64_t payType : tracks)
            if (!pass.ClaimLevel(row, payType, grants)) return false;
        claimed = true;
    }
    return grants.Save() && pass.Save();
}

// Levels bought at "PassLevelPrice" each: each adds the experience of the
// level it completes, so that what the current level has gathered is kept
// and the pass lands on the level the purchase popup shows. The weekly limit
// is left alone.
bool PassBuyLevel(RuleContext& context) {
    int64_t group = 0, count = 0;
    if (!ReadPass(context, group) || !ReadInt(context, "level", count)) return false;
    if (count < 1) return context.Fail(kERROR_VALIDATION, "\"level\" must be at least 1");
    Pass pass(context, group);
    if (!pass.Check()) return false;
    if (count > pass.TopLevel() - pass.Level()) return context.Fail(kERROR_LIMIT_REACHED, "the pass has " + std::to_string(pass.TopLevel()) + " levels");
    const int64_t reached = pass.Level();
    int64_t exp = pass.Exp(), total = 0;
    for (const JSONNode& row : pass.Levels()) {
        if (!Plus(context, total, PassLevelNeed(row), total)) return false;
        if (row["Level"].AsLong() > reached && row["Level"].AsLong() <= reached + count && !Plus(context, exp, PassLevelNeed(row), exp))
            return false;
    }
    // Buying the last level fills the pass; nothing is bought past it.
    exp = std::max(pass.Exp(), std::min(exp, total));
    const ServerTables& tables = context.World.Tables;
    Items items(context);
    if (!items.PayPrice(static_cast<int64_t>(ConfigValue(tables, "PassLevelPrice", 0)), static_cast<int64_t>(ConfigValue(tables, "PassLevelPrice", 1)), count))
        return false;
    pass.SetExp(exp);
    return items.Save() && pass.Save();
}

} // namespace

bool AddPassExp(RuleContext& context, int64_t passGroup, int64_t exp) {
    Pass pass(context, passGroup);
    if (!pass.HasRow()) return context.Fail(kERROR_NOT_AVAILABLE, "no pass " + std::to_string(passGroup));
    pass.EarnExp(exp);
    return pass.Save();
}

void AddPassRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["pass/getList"] = PassList;
    rules["pass/getReward"] = PassReward;
    rules["pass/getRewardAll"] = PassRewardAll;
    rules["pass/buyLevel"] = PassBuyLevel;
}

} // namespace server
