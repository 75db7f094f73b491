/*
 * Redeems coupon codes against a JSON file that is read again at each request, so an edited coupon
 * counts without a restart. CouponUse looks the code up, checks its end date and the account's
 * list of used codes, gathers the item rewards, and only then saves the code and the items.
 * AddCouponRules puts it into the rule table under its request path.
 */
#include <filesystem>

#include "server/ErrorCodes.h"
#include "server/JsonFiles.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// The codes already redeemed by the account; kept in the store, never answered.
constexpr std::string_view kUSED_COUPONS = "_usedCoupons";

// Redeems a code of server/coupons.json once per account while it is valid
// (an "endDate" of 0 never expires). Only item rewards are granted.
bool CouponUse(RuleContext& context) {
    std::string code;
    if (!ReadText(context, "code", code)) return false;
    JSONNode coupons;
    std::string error;
    if (!ReadJsonFile(std::filesystem::path(context.World.Options.ContentFolder) / "server/coupons.json", coupons, &error))
        return context.Fail(kERROR_INTERNAL, error);
    JSONNode coupon;
    // The loop does not stop at a match, so when a code is listed twice the later entry is the one
    // redeemed.
    for (const JSONNode& entry : coupons.Children())
        if (entry["code"].Text() == code) coupon = entry;
    if (coupon.IsNone()) return context.Fail(kERROR_NOT_AVAILABLE, "no such coupon");
    const int64_t end = coupon["endDate"].AsLong();
    // The end moment itself still counts: with an endDate of 5000 the coupon works at 5000 and is
    // refused at 5001.
    if (end != 0 && end < context.Now) return context.Fail(kERROR_NOT_AVAILABLE, "the coupon has expired");
    JSONNode used = context.Store.Member(context.UserId, kUSED_COUPONS);
    if (!used.IsArray()) used = JSONNode::NewArray();
    for (const JSONNode& entry : used.Children())
        if (entry.Text() == code) return context.Fail(kERROR_ALREADY_RECEIVED, "the coupon was used by this account");
    Items items(context);
    JSONNode viewRewards = JSONNode::NewArray();
    for (const JSONNode& reward : coupon["rewards"].Children()) {
        if (reward["RewardType"].AsInt() != kREWARD_TYPE_ITEM) continue;
        // A reward that cannot be added leaves before the code is recorded below, so this attempt
        // does not use the coupon up.
        if (!items.AddWithin(reward["ItemID"].AsLong(), reward["Qty"].AsLong())) return false;
        viewRewards.Add(ViewReward(kREWARD_TYPE_ITEM, reward["ItemID"].AsLong(), reward["Qty"].AsLong()));
    }
    // The code is recorded even when no reward of the coupon is an item; the answer then holds an
    // empty "viewRewardList".
    used.Add(code);
    if (!SaveMember(context, kUSED_COUPONS, used)) return false;
    context.Data.Set("viewRewardList", viewRewards);
    return items.Save();
}

} // namespace

// The map's keys are views, so they must point to text that outlives the map, as a string literal
// does.
void AddCouponRules(std::unordered_map<std::string_view, Rule>& rules) { rules["coupon/use"] = CouponUse; }

} // namespace server
