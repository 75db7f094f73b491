/*
 * Answers the four roulette endpoints: a spin or spin-count reward, the purchase of spin currency,
 * the prize counts and the spin log. All but the log build a Roulette for the signed-in account
 * and go on only when Check finds its event open. A spin makes its payment, rewards and counters
 * in memory, through one Grants and one Roulette, and stores them in its last line, so a refusal
 * before that has written nothing of them. DrawPrize reads the same record that AddWin changes, so
 * each spin of a batch sees what the spins before it paid out.
 */
#include <algorithm>
#include <vector>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// Each roulette's spin history, newest first, by roulette id.
constexpr std::string_view kSPIN_LOG = "_rouletteLog";
// Counted in requests, not spins: ten spins bought together take one entry.
constexpr size_t kSPIN_LOG_KEPT = 100;
constexpr int64_t kROULETTE_LIMITED = 2;
constexpr int64_t kEVENT_ROULETTE = 3;

// The roulettes' counters ("rouletteList", answered whole) with the prizes each has paid out.
class Roulette {
public:
    // Finds the account's record of this roulette, or prepares a fresh one. The code relies on a
    // copied node sharing its content with the one in the list: what is set on m_Info later must
    // show up in m_List, which Save writes whole.
    Roulette(RuleContext& context, int64_t id) : m_Context(context), m_Id(id) {
        m_Row = RowBy(context.World.Tables, "RouletteGroup", "RouletteGroup", id);
        m_List = context.Store.Member(context.UserId, "rouletteList");
        if (!m_List.IsArray()) m_List = JSONNode::NewArray();
        for (const JSONNode& record : m_List.Children())
            if (record["tid"].AsLong() == id) m_Info = record;
        // The fresh record stays out of m_List until Save, so a request that only reads the
        // counters stores nothing.
        if (m_Info.IsNone()) {
            m_Info = JSONNode::NewObject();
            m_Info.Set("tid", id);
            m_Info.Set("spinCount", 0);
            m_Info.Set("pityCount", 0);
            m_Info.Set("createDate", context.Now);
            m_Info.Set("updateDate", context.Now);
            m_Info.Set("received", JSONNode::NewArray());
            m_IsNew = true;
        }
    }
    // A roulette whose event is open now; a refusal otherwise.
    bool Check() {
        // Several event rows may name the same roulette; one that is open now is enough.
        bool open = false;
        for (const JSONNode& event : m_Context.World.Tables.Rows("EventList"))
            open = open || (event["EventType"].AsLong() == kEVENT_ROULETTE && event["EventTypeValue"].AsLong() == m_Id &&
                            InKoreanWindow(event["OpenDate"].Text(), event["CloseDate"].Text(), m_Context.Now));
        if (m_Row.IsNone() || !open) return m_Context.Fail(kERROR_NOT_AVAILABLE, "roulette " + std::to_string(m_Id) + " is not open");
        return true;
    }
    const JSONNode& Row() const { return m_Row; }
    JSONNode Info() const { return m_Info; }
    // A prize with no entry has never been won and counts 0.
    int64_t Won(int64_t prize) const {
        for (const JSONNode& entry : m_Info["received"].Children())
            if (entry["index"].AsLong() == prize) return entry["count"].AsLong();
        return 0;
    }
    void AddWin(int64_t prize) {
        // The loop variable is a copied node, and setting its count changes the entry in the
        // record itself.
        for (JSONNode entry : m_Info["received"].Children())
            if (entry["index"].AsLong() == prize) {
                entry.Set("count", entry["count"].AsLong() + 1);
                return;
            }
        JSONNode entry = JSONNode::NewObject();
        entry.Set("index", prize);
        entry.Set("count", 1);
        // A stored record may lack the list; it is then created with this win as its first entry.
        if (m_Info["received"].IsArray()) {
            m_Info["received"].Add(entry);
            return;
        }
        JSONNode received = JSONNode::NewArray();
        received.Add(entry);
        m_Info.Set("received", received);
    }
    void Set(std::string_view key, int64_t value) {
        m_Info.Set(key, value);
        m_Info.Set("updateDate", m_Context.Now);
    }
    bool Save() {
        // Only a fresh record is appended. Clearing the flag keeps a second Save from adding it
        // twice.
        if (m_IsNew) m_List.Add(m_Info);
        m_IsNew = false;
        if (!SaveMember(m_Context, "rouletteList", m_List)) return false;
        m_Context.Data.Set("rouletteList", m_List);
        return true;
    }

private:
    RuleContext& m_Context;
    int64_t m_Id;
    // m_Info is the record inside m_List, except while m_IsNew is set.
    JSONNode m_Row, m_List, m_Info;
    bool m_IsNew = false;
};

// A prize of a limited roulette is drawn while it has paid out less than the stock
// of its first reward, as the wheel shows it; a prize without a stock never is.
bool InStock(const Roulette& roulette, const JSONNode& prize) {
    // With a LimitedQty of 3 the prize is drawn while Won gives 0, 1 or 2, and no more once it
    // gives 3.
    return roulette.Won(prize["Index"].AsLong()) < prize["RandomReward"][0]["LimitedQty"].AsLong();
}

// The prize of one spin by weight, leaving out the prizes of a limited
// roulette that have paid out their quantity; None when none is left.
JSONNode DrawPrize(RuleContext& context, const Roulette& roulette) {
    const bool limited = roulette.Row()["RouletteType"].AsLong() == kROULETTE_LIMITED;
    std::vector<JSONNode> prizes;
    int64_t total = 0;
    for (const JSONNode& prize : context.World.Tables.Rows("RouletteList")) {
        // A prize without a positive weight can't be drawn and must not disturb the total.
        if (prize["RouletteGroup"].AsLong() != roulette.Row()["RouletteGroup"].AsLong() || prize["Prob"].AsLong() <= 0) continue;
        if (limited && !InStock(roulette, prize)) continue;
        prizes.push_back(prize);
        total += prize["Prob"].AsLong();
    }
    // With no prize left the total is 0 and Draw gives 0; the loop below then has nothing to walk
    // and the result is None.
    int64_t roll = Draw(context, total);
    // Each prize covers as many rolls as its weight. With weights 50, 30 and 20, a roll of 60
    // passes the first, leaving 10, which is below 30, so the second prize is drawn.
    for (const JSONNode& prize : prizes) {
        if (roll < prize["Prob"].AsLong()) return prize;
        roll -= prize["Prob"].AsLong();
    }
    return {};
}

bool RouletteSpin(RuleContext& context) {
    int64_t id = 0, count = 0;
    bool isPity = false;
    if (!ReadInt(context, "rouletteId", id) || !ReadBool(context, "isPity", isPity) || !ReadInt(context, "rouletteCount", count)) return false;
    // The condition splits by kind: a spin-count reward is claimed one at a time, a paid spin
    // comes as 1 or 10.
    if (isPity ? count != 1 : count != 1 && count != 10)
        return context.Fail(kERROR_VALIDATION, "\"rouletteCount\" must be 1 or 10 (1 for a spin-count reward)");
    Roulette roulette(context, id);
    if (!roulette.Check()) return false;
    Grants grants(context);
    JSONNode hits = JSONNode::NewArray();
    const int64_t spins = roulette.Info()["spinCount"].AsLong();
    if (isPity) {
        int64_t threshold = 0;
        // "pityCount" is how many spin-count rewards were taken, and so picks the next one.
        // Claiming does not use up spins: "spinCount" stays as it is.
        const JSONNode reward = NextSpinReward(roulette.Row(), roulette.Info()["pityCount"].AsLong(), threshold);
        if (reward.IsNone()) return context.Fail(kERROR_ALREADY_RECEIVED, "every spin-count reward was received");
        if (spins < threshold)
            return context.Fail(kERROR_PITY_NOT_READY, std::to_string(spins) + " spins, " + std::to_string(threshold) + " needed");
        if (!grants.Add(reward["RewardType"].AsLong(), reward["ItemID"].AsLong(), reward["Qty"].AsLong())) return false;
        roulette.Set("pityCount", roulette.Info()["pityCount"].AsLong() + 1);
    } else {
        // Each spin costs one unit. Payment and rewards go through the same item list, so that one
        // Save holds both.
        if (!grants.ItemList().PayPrice(roulette.Row()["RouletteCurrencyItemID"].AsLong(), 1, count)) return false;
        for (int64_t i = 0; i < count; ++i) {
            const JSONNode prize = DrawPrize(context, roulette);
            // Running out in the middle of ten spins refuses all ten, the payment included.
            if (prize.IsNone()) return context.Fail(kERROR_NOT_AVAILABLE, "roulette " + std::to_string(id) + " has no prize left");
            for (const JSONNode& reward : prize["RandomReward"].Children())
                if (!grants.Add(reward["RewardType"].AsLong(), reward["ItemID"].AsLong(), reward["Qty"].AsLong())) return false;
            // Counted before the next draw: when a limited prize has one left, a batch can win it
            // only once.
            roulette.AddWin(prize["Index"].AsLong());
            hits.Add(prize["Index"].AsLong());
        }
        roulette.Set("spinCount", spins + count);
    }
    JSONNode entry = JSONNode::NewObject();
    entry.Set("isPity", isPity);
    entry.Set("spinCount", count);
    entry.Set("rouletteList", hits);
    entry.Set("createDate", context.Now);
    // The chain stops at the first failure, and the false it returns rolls back whatever was
    // already written. A spin-count claim is logged too, with an empty prize list.
    return AddToHistory(context, kSPIN_LOG, id, entry, kSPIN_LOG_KEPT) && grants.Save() && roulette.Save();
}

// Spin currency bought at the roulette's exchange price.
bool RouletteExchange(RuleContext& context) {
    int64_t id = 0, count = 0;
    if (!ReadInt(context, "rouletteId", id) || !ReadInt(context, "getCount", count)) return false;
    if (count < 1) return context.Fail(kERROR_VALIDATION, "\"getCount\" must be positive");
    Roulette roulette(context, id);
    if (!roulette.Check()) return false;
    const JSONNode price = roulette.Row()["RouletteCurrencyExchange"][0];
    if (price.IsNone()) return context.Fail(kERROR_NOT_AVAILABLE, "roulette " + std::to_string(id) + " sells no currency");
    const int64_t currency = roulette.Row()["RouletteCurrencyItemID"].AsLong();
    // One unit costs the row's quantity, a quantity below 2 counting as 1.
    const int64_t each = std::max<int64_t>(1, price["Qty"].AsLong());
    Items items(context);
    // At a quantity of 150, a "getCount" of 10 takes 1500 of the price item and adds 10 of the
    // currency. If the currency would pass its holding limit, the purchase is refused whole rather
    // than cut short.
    if (!items.PayPrice(price["ItemID"].AsLong(), each, count) || !items.AddWithin(currency, count) || !items.Save()) return false;
    context.Data.Set("getItem", ViewReward(kREWARD_TYPE_ITEM, currency, count));
    return true;
}

bool RouletteReceived(RuleContext& context) {
    int64_t id = 0;
    if (!ReadInt(context, "rouletteId", id)) return false;
    Roulette roulette(context, id);
    if (!roulette.Check()) return false;
    // A clone, because the renaming below would otherwise change the record held in the roulette's
    // list.
    JSONNode info = roulette.Info().Clone();
    info.Set("receivedRewardInfo", info["received"]);
    info.Remove("received");
    context.Data.Set("receivedRewardInfo", info);
    return true;
}

bool RouletteRecord(RuleContext& context) {
    int64_t id = 0;
    if (!ReadInt(context, "rouletteId", id)) return false;
    // Only the roulette's row is asked for, not an open event, so the log can still be read after
    // the event closes.
    if (RowBy(context.World.Tables, "RouletteGroup", "RouletteGroup", id).IsNone()) return context.Fail(kERROR_NOT_AVAILABLE, "no roulette " + std::to_string(id));
    context.Data.Set("spinLog", History(context, kSPIN_LOG, id));
    return true;
}

} // namespace

void AddRouletteRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["roulette/spin"] = RouletteSpin;
    rules["roulette/exchange"] = RouletteExchange;
    rules["roulette/getReceivedRewardInfo"] = RouletteReceived;
    rules["roulette/spinRecord"] = RouletteRecord;
}

} // namespace server
