/*
 * Draws from a banner for a player and answers the banner's draw history. A draw first checks the
 * banner and its window, then either spends earlier draws (a pity draw) or pays the cost. Each
 * result is picked in two steps, a pool by weight and then an entry of its list, and becomes a new
 * esper, a duplicate's reward or a guide. Counters, history, items and missions are written last.
 * The rules run inside the request's transaction, so returning false at any step undoes what was
 * paid or saved before it.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// Kept beside the answer members but never sent: each banner's draw history, by banner id.
constexpr std::string_view kDRAW_LOG = "_gachaRecord";
// The limit handed to AddToHistory. One record stands for one request, so a ten-draw takes one
// place and not ten.
constexpr size_t kDRAW_LOG_KEPT = 100;
// The values of an entry's "Get"."Type" that DrawGacha turns into a reward; "TypeIndex" beside it
// is then the table id of the esper or guide.
constexpr int kGET_ESPER = 1;
constexpr int kGET_GUIDE = 2;
// The mission counters a draw raises (subject Gacha, action AllTypeGacha).
constexpr int kMISSION_GACHA = 13;
constexpr int kMISSION_ANY_GACHA = 1;

// One pool of the banner, weighted by the chance member `probKey`, among the
// pools `eligible` takes; None when no such pool has a chance.
template <typename Eligible>
JSONNode DrawPool(RuleContext& context, const JSONNode& banner, std::string_view probKey, Eligible eligible) {
    // Pools are kept with their weights so that the second loop walks exactly the ones counted in
    // `total`. A pool left out of one but counted in the other would shift the odds of the rest.
    std::vector<std::pair<JSONNode, int64_t>> pools;
    int64_t total = 0;
    for (const JSONNode& pool : banner["Gacha"].Children()) {
        // A negative chance counts as 0; otherwise it would lower `total` and widen its
        // neighbours' share.
        const int64_t weight = std::max<int64_t>(0, pool[probKey].AsLong());
        if (pool["List"].AsLong() == 0 || weight == 0 || !eligible(pool["List"].AsLong())) continue;
        pools.emplace_back(pool, weight);
        total += weight;
    }
    // The roll walks down the weights. With weights 700 and 300, a roll of 650 takes the first
    // pool; 800 fails there, becomes 100 and takes the second.
    int64_t roll = Draw(context, total);
    for (const auto& [pool, weight] : pools) {
        if (roll < weight) return pool;
        roll -= weight;
    }
    // Reached when no pool was eligible, since the loop then has nothing to walk.
    return {};
}

// Goes through the whole GachaListData table on each call and keeps the table's order. Pick-ups
// and pity entries are included; the callers sort them out.
std::vector<JSONNode> UnlockedEntries(RuleContext& context, int64_t listId) {
    std::vector<JSONNode> entries;
    for (const JSONNode& entry : context.World.Tables.Rows("GachaListData"))
        if (entry["ListID"].AsLong() == listId && !entry["IsLock"].AsBool()) entries.push_back(entry);
    return entries;
}

// An entry of a pool whose own chance is `prob` (basis points of the whole
// draw): each pick-up takes its rate out of it, the others share the rest
// evenly; the odds the information popup shows. Pick-up rates that add up past
// the pool's chance cannot be met: they count as 0 (the others share the pool).
JSONNode DrawEntry(RuleContext& context, int64_t listId, int64_t prob) {
    const std::vector<JSONNode> entries = UnlockedEntries(context, listId);
    std::vector<JSONNode> featured, others;
    int64_t featuredRate = 0;
    // Splits the list in two: `featured` is tried by rate, `others` share what the rates leave.
    for (const JSONNode& entry : entries) {
        if (!entry["IsPickUp"].AsBool()) {
            others.push_back(entry);
            continue;
        }
        featured.push_back(entry);
        featuredRate += std::max<int64_t>(0, entry["PickUpRate"].AsLong());
    }
    // With a chance of 300 and two pick-ups at 200 each, the rates come to 400. The second would
    // be reached by only half of its range, so the pick-ups are dropped as a group.
    if (featuredRate > prob) {
        engine::Log::Warning("gacha list " + std::to_string(listId) + ": pick-up rates " + std::to_string(featuredRate) +
                             " exceed the pool's chance " + std::to_string(prob) + "; they count as 0");
        featured.clear();
    } else {
        // For a pool chance of 300, one pick-up at 120 and three others, rolls 0 to 119 give the
        // pick-up. The 180 left fall through to the even draw below, 60 for each of the others.
        int64_t roll = Draw(context, prob);
        for (const JSONNode& entry : featured) {
            const int64_t rate = std::max<int64_t>(0, entry["PickUpRate"].AsLong());
            if (roll < rate) return entry;
            roll -= rate;
        }
    }
    // Every entry a pick-up: what the rates leave is spread over all of them.
    const std::vector<JSONNode>& rest = others.empty() ? entries : others;
    // An unknown or fully locked list ends here, before a draw among zero entries.
    if (rest.empty()) return {};
    return rest[static_cast<size_t>(Draw(context, static_cast<int64_t>(rest.size())))];
}

// A pity draw: a pool by its pity chance among those with a pity entry, then
// evenly among its unlocked pity entries.
JSONNode DrawPityEntry(RuleContext& context, const JSONNode& banner) {
    // The same filter serves to accept a pool and to list its entries. The pool chosen below
    // therefore has at least one pity entry, and the index into `entries` is valid.
    auto pityEntries = [&](int64_t listId) {
        std::vector<JSONNode> entries;
        for (const JSONNode& entry : UnlockedEntries(context, listId))
            if (entry["IsPity"].AsBool()) entries.push_back(entry);
        return entries;
    };
    const JSONNode pool = DrawPool(context, banner, "ProbPity", [&](int64_t listId) { return !pityEntries(listId).empty(); });
    // No pool has both a pity chance and an unlocked pity entry; the caller reports it as nothing
    // to draw.
    if (pool.IsNone()) return {};
    const std::vector<JSONNode> entries = pityEntries(pool["List"].AsLong());
    return entries[static_cast<size_t>(Draw(context, static_cast<int64_t>(entries.size())))];
}

// The banner's counters; a new record (not yet in the list) when there are none.
JSONNode BannerInfo(RuleContext& context, int64_t gachaId, JSONNode& list, bool& isNew) {
    // `list` is handed back along with the record, because the caller saves the whole member. A
    // record found here is still part of that list, so changes to it are saved with it.
    list = context.Store.Member(context.UserId, "gachaList");
    if (!list.IsArray()) list = JSONNode::NewArray();
    isNew = false;
    for (const JSONNode& info : list.Children())
        if (info["tid"].AsLong() == gachaId) return info;
    // The new record is not added here; the caller does so once the draw has succeeded, guided by
    // `isNew`.
    isNew = true;
    JSONNode info = JSONNode::NewObject();
    info.Set("tid", gachaId);
    info.Set("drawCount", 0);
    info.Set("pityCount", 0);
    info.Set("createDate", context.Now);
    info.Set("updateDate", context.Now);
    return info;
}

// Every check that can refuse without touching the player comes first, then the payment, then the
// draws, then the saves. Espers, guides and items are collected in their helpers and written
// together near the end.
bool DrawGacha(RuleContext& context) {
    int64_t gachaId = 0, count = 0;
    bool isPity = false;
    if (!ReadInt(context, "gachaId", gachaId) || !ReadBool(context, "isPity", isPity) || !ReadInt(context, "gachaCount", count))
        return false;
    // The conditional covers both tests: a pity draw takes 1 only, a paid one takes 1 or 10.
    if (isPity ? count != 1 : count != 1 && count != 10)
        return context.Fail(kERROR_VALIDATION, "\"gachaCount\" must be 1 or 10 (1 for a pity draw)");
    const ServerTables& tables = context.World.Tables;
    const JSONNode banner = tables.Row("GachaData", gachaId);
    if (banner.IsNone()) return context.Fail(kERROR_NOT_AVAILABLE, "no banner " + std::to_string(gachaId));
    if (!InKoreanWindow(banner["OpenDate"].Text(), banner["CloseDate"].Text(), context.Now))
        return context.Fail(kERROR_NOT_AVAILABLE, "banner " + std::to_string(gachaId) + " is closed");

    JSONNode infos;
    bool isNewInfo = false;
    JSONNode info = BannerInfo(context, gachaId, infos, isNewInfo);
    // One Items object serves the payment and the rewards for duplicates, so both end up in the
    // single Save below.
    Items items(context);
    // The count toward pity stops at pity x pityMax; a pity draw spends pity of it.
    const bool limited = !banner["CloseDate"].Text().empty();
    // A banner with a closing date uses the event setting, one without it the regular setting.
    // Value 0 of the setting is the draws needed for a pity draw, value 1 how many pity draws can
    // be saved up, at least 1.
    const auto pity = static_cast<int64_t>(ConfigValue(tables, limited ? "Gacha_Pity_Event" : "Gacha_Pity_Regular", 0));
    const auto pityMax = std::max<int64_t>(1, static_cast<int64_t>(ConfigValue(tables, limited ? "Gacha_Pity_Event" : "Gacha_Pity_Regular", 1)));
    const int64_t drawCount = info["drawCount"].AsLong();
    if (isPity) {
        // A pity of 0 or less turns pity draws off for the banner, whatever the counter says.
        if (pity <= 0 || drawCount < pity)
            return context.Fail(kERROR_PITY_NOT_READY,
                                std::to_string(drawCount) + " draws toward pity, " + std::to_string(pity) + " needed");
    } else {
        const std::vector<JSONNode> costs = banner["GachaCostGroup"].Children();
        // The cost groups are ordered: the first is the price of a single draw, the second that of
        // ten.
        const size_t which = count == 1 ? 0 : 1;
        if (which >= costs.size()) return context.Fail(kERROR_INTERNAL, "banner " + std::to_string(gachaId) + " has no cost");
        if (!items.PayCostGroup(costs[which]["Value"].AsLong())) return false;
    }

    Records espers(context, "esperList", "esperId");
    Records guides(context, "guideList", "guideId");
    const auto guideLimit = static_cast<int64_t>(ConfigValue(tables, "Item_MaxStack_Guide", 0));
    // Counts each draw as a guide, since what comes out is not known yet. With a limit of 500 and
    // 495 held, a ten-draw is refused even if it would have given espers only. A limit of 0 means
    // no limit.
    if (guideLimit > 0 && static_cast<int64_t>(guides.All().size()) + count > guideLimit)
        return context.Fail(kERROR_LIMIT_REACHED, "the guide storage cannot take the draws");
    JSONNode userState = context.Store.Member(context.UserId, "userState");
    JSONNode viewRewards = JSONNode::NewArray();
    JSONNode drawn = JSONNode::NewArray();
    bool stateChanged = false;
    for (int64_t i = 0; i < count; ++i) {
        JSONNode entry;
        if (isPity) {
            entry = DrawPityEntry(context, banner);
        } else {
            // The tenth draw of a ten-draw picks its pool by a chance column of its own; the first
            // nine and a single draw use "Prob".
            const char* probKey = count == 10 && i == 9 ? "Prob10th" : "Prob";
            const JSONNode pool = DrawPool(context, banner, probKey, [](int64_t) { return true; });
            entry = DrawEntry(context, pool["List"].AsLong(), pool["Prob"].AsLong());
        }
        // Fails the whole request, even after earlier draws of the same ten succeeded; the
        // rollback gives the cost back.
        if (entry.IsNone()) return context.Fail(kERROR_INTERNAL, "banner " + std::to_string(gachaId) + " has nothing to draw");
        const int64_t tid = entry["Get"]["TypeIndex"].AsLong();
        drawn.Add(entry["Index"].AsLong());
        if (entry["Get"]["Type"].AsInt() == kGET_ESPER) {
            JSONNode view = ViewReward(kREWARD_TYPE_ESPER, tid, 1);
            JSONNode owned = espers.FindByTid(tid);
            JSONNode extras = JSONNode::NewArray();
            // `owned` is not reassigned after the esper is added, so IsNone still tells below that
            // this draw created it.
            if (owned.IsNone()) {
                espers.Add(NewEsper(espers, tid));
            } else {
                owned.Set("getCount", owned["getCount"].AsLong() + 1);
                // The count was changed in the record itself and not through `espers`, so the list
                // has to be told that it needs saving.
                espers.Touch();
                extras = DuplicateEsperReward(context, tid, items);
            }
            view.Set("isCreate", owned.IsNone());
            view.Set("isFirst", owned.IsNone());
            view.Set("getItem", extras);
            viewRewards.Add(view);
        } else if (entry["Get"]["Type"].AsInt() == kGET_GUIDE) {
            // Guides are not merged: a second copy becomes a record of its own. Hence "isCreate"
            // is true for each guide, while "isFirst" looks at the ids ever obtained.
            guides.Add(NewGuide(guides, tid));
            JSONNode known = userState["getGuideTidList"];
            bool isFirst = true;
            for (const JSONNode& seen : known.Children()) isFirst = isFirst && seen.AsLong() != tid;
            if (isFirst && userState.IsObject()) {
                JSONNode grown = known.IsArray() ? known : JSONNode::NewArray();
                grown.Add(tid);
                // Written back at once, so a second copy of this guide later in the same ten-draw
                // is no longer a first.
                userState.Set("getGuideTidList", grown);
                stateChanged = true;
            }
            JSONNode view = ViewReward(kREWARD_TYPE_GUIDE, tid, 1);
            view.Set("isCreate", true);
            view.Set("isFirst", isFirst);
            view.Set("getItem", JSONNode::NewArray());
            viewRewards.Add(view);
        }
    }

    if (isPity) {
        info.Set("pityCount", info["pityCount"].AsLong() + 1);
        // Subtracts one pity's worth and keeps the rest: with a pity of 100, a count of 230
        // becomes 130 and allows another pity draw.
        info.Set("drawCount", drawCount - pity);
    } else {
        // With a pity of 100 and a maximum of 3, 295 plus ten draws stops at 300, not 305. Without
        // a pity the counter just grows.
        info.Set("drawCount", pity > 0 ? std::min(drawCount + count, pity * pityMax) : drawCount + count);
    }
    info.Set("updateDate", context.Now);
    // A known banner's record is already in `infos`; adding it again would list the banner twice.
    if (isNewInfo) infos.Add(info);
    if (!SaveMember(context, "gachaList", infos)) return false;

    JSONNode record = JSONNode::NewObject();
    record.Set("isPity", isPity);
    record.Set("drawCount", count);
    record.Set("gachaList", drawn);
    record.Set("createDate", context.Now);
    if (!AddToHistory(context, kDRAW_LOG, gachaId, record, kDRAW_LOG_KEPT)) return false;

    if (!items.Save() || !espers.Save() || !guides.Save()) return false;
    // The player's state is saved and sent only if a guide was new, so other draws leave it out of
    // the answer.
    if (stateChanged) {
        if (!SaveMember(context, "userState", userState)) return false;
        context.Data.Set("userState", userState);
    }
    context.Data.Set("gachaInfo", info);
    context.Data.Set("viewRewardList", viewRewards);
    // Raises the mission counter by the number of draws, so a ten-draw counts as ten.
    return RaiseMissions(context, kMISSION_GACHA, kMISSION_ANY_GACHA, count);
}

// Reads only: a banner that is in the table but closed still shows its history.
bool DrawRecord(RuleContext& context) {
    int64_t gachaId = 0;
    if (!ReadInt(context, "gachaId", gachaId)) return false;
    if (!context.World.Tables.HasRow("GachaData", gachaId))
        return context.Fail(kERROR_NOT_AVAILABLE, "no banner " + std::to_string(gachaId));
    context.Data.Set("drawLog", History(context, kDRAW_LOG, gachaId));
    return true;
}

} // namespace

void AddGachaRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["gacha/draw"] = DrawGacha;
    rules["gacha/drawRecord"] = DrawRecord;
}

} // namespace server
