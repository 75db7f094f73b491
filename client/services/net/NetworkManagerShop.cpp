/*
 * Buys shop products and reports the outcome to screens and trackers through installed hooks and
 * the OnPurchaseResult event. Store purchases enter through OnPurchase, which turns a store
 * product id into a shop index and goes on to ReqPurchase like any other purchase. A successful
 * answer is tracked, merged, turned into a reward list and shown, in that order. Closing the
 * success popup leads to MonthlyPurchaseCallback, which refreshes attendance for monthly packages.
 * Hooks that are not installed are skipped.
 */
#include <algorithm>

#include "client/foundation/core/Constants.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/services/net/NetworkManager.h"
#include "client/services/net/Receipt.h"
#include "client/foundation/core/InstalledHook.h"

using platform::JSONNode;

namespace {

InstalledHook<void(const JSONNode&)>& VcoinBalanceReader() {
    static InstalledHook<void(const JSONNode&)> hook("the publisher coin balance");
    return hook;
}
InstalledHook<void(int)>& PurchaseTracker() {
    static InstalledHook<void(int)> hook("the purchase tracking");
    return hook;
}
InstalledHook<void(int, const std::vector<ViewRewardItem>&)>& TicketPurchaseTracker() {
    static InstalledHook<void(int, const std::vector<ViewRewardItem>&)> hook("the ticket purchase tracking");
    return hook;
}
InstalledHook<void(NetworkManager::kPURCHASE_RESPONSE)>& PurchaseOutcomeNotifier() {
    static InstalledHook<void(NetworkManager::kPURCHASE_RESPONSE)> hook("the purchase notices");
    return hook;
}
using SuccessPopupOpener = void(int, const std::vector<ViewRewardItem>&, std::function<void(std::function<void()>)>);
// The opener gets the shop index, the sorted rewards and a function to call when the popup closes.
// That function itself takes the notices to repeat.
InstalledHook<SuccessPopupOpener>& PurchaseSuccessPopupOpener() {
    static InstalledHook<SuccessPopupOpener> hook("the purchase success popup");
    return hook;
}
InstalledHook<void(int)>& MonthlyPackagePopupOpener() {
    static InstalledHook<void(int)> hook("the monthly package popup");
    return hook;
}

std::string PublisherToken() { return NetworkManager::CurrentPublisherAccount().Token; }

void NotifyPurchase(NetworkManager::kPURCHASE_RESPONSE response) {
    if (const auto* notifier = PurchaseOutcomeNotifier().Get()) (*notifier)(response);
}

void NotifyPurchaseAbort() { NotifyPurchase(NetworkManager::kPURCHASE_RESPONSE::Failed); }

// Espers first, then guides, chipsets, and items and anything else last.
int RewardTypeOrder(kREWARD_TYPE type) {
    // A lower number sorts earlier. This decides only between rewards of equal grade.
    switch (type) {
    case kREWARD_TYPE::Actor: return 1;
    case kREWARD_TYPE::Guide: return 2;
    case kREWARD_TYPE::Chipset: return 3;
    default: return 9;
    }
}

// The item row's grade when the id names an item, else the esper row's; a
// guide or chipset reward without an item row of its id reads as its own row's
// grade, so that every kind sorts by the grade the player sees.
int RewardGrade(const ViewRewardItem& reward) {
    const TableManager* tables = TableManager::Instance();
    // The order of the lookups matters, since an id is tried as an item first and as an esper
    // second, whatever the reward type says. An id found nowhere gets grade 0 and sorts last.
    if (const Item* item = tables->GetItem(reward.tid)) return static_cast<int>(item->Grade);
    if (const ActorData* actor = tables->GetActorData(reward.tid)) return static_cast<int>(actor->Grade);
    if (reward.rewardType == kREWARD_TYPE::Guide)
        if (const GuideData* guide = tables->GetGuideData(reward.tid)) return static_cast<int>(guide->GRADE());
    if (reward.rewardType == kREWARD_TYPE::Chipset)
        if (const Item* item = tables->GetItemByChipsetIndex(reward.tid)) return static_cast<int>(item->Grade);
    return 0;
}

} // namespace

void NetworkManager::ReqPurchase(int index, int count, const Receipt* receipt, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSHOP_PURCHASE);
    record->AddBody("index", index);
    record->AddBody("count", count);
    record->AddBody("platform", EnumToString(Constants::StorePlatform()));
    // The receipt is written into the body now and is not captured below, so the pointer has to
    // stay valid only during this call.
    record->AddBody("receipt", receipt ? receipt->ToJSONNode() : JSONNode("{}"));
    // Without a receipt nothing in the body tells a retried purchase from a new
    // one: its id does, the request's own key, so a retry is granted once.
    if (!receipt) record->AddBody("requestId", record->IdempotencyKey());
    if (Constants::StorePlatform() == kSTORE_PLATFORM::Vantrel) {
        const std::string token = PublisherToken();
        // Without a token the purchase ends before anything is sent. The failure goes to the event
        // and the notifier, and the callback is not called.
        if (token.empty()) {
            OnPurchaseResult.Invoke(kPURCHASE_RESPONSE::Failed);
            NotifyPurchaseAbort();
            return;
        }
        record->AddHeader("vt-access-token", token);
    }
    // Captures this, so the manager has to outlive the request.
    Request(record, [this, index, callback = std::move(callback)](const JSONNode& node, bool isError) {
        // As above, a failure is announced through the event and the notifier only; callers that
        // wait for an end in every case must listen there.
        if (isError) {
            OnPurchaseResult.Invoke(kPURCHASE_RESPONSE::Failed);
            NotifyPurchaseAbort();
            return;
        }
        if (const auto* tracker = PurchaseTracker().Get()) (*tracker)(index);
        // Only an answer with the purchases is merged and confirms its caller
        // (a store edition finishes the store's pending purchase there): an
        // answer without them granted nothing the client can see.
        if (node.HasKey("purchaseList")) ParseToUserData(node, false, callback);
        // Without a reward list there is no popup and no Success notice, even though the purchase
        // was tracked and perhaps merged.
        if (!node.HasKey("viewRewardList")) return;

        DataManager* store = DataManager::Instance();
        std::vector<ViewRewardItem> rewards = store->ParseToRewardData(node, true, false).value_or(std::vector<ViewRewardItem>{});
        // Runs before the expansion below, so that the getItem entries it may leave on a reward
        // become rows too.
        store->ProcessDuplicateEsperReward(rewards);
        // The count is fixed before the loop, so the rows appended by it are not expanded in turn.
        // Two rewards, one of them with two getItem entries, end as four rows.
        const size_t answered = rewards.size();
        for (size_t i = 0; i < answered; ++i)
            for (const ViewRewardItem::SimpleItem& granted : rewards[i].getItem) {
                ViewRewardItem item;
                item.rewardType = kREWARD_TYPE::Item;
                item.tid = granted.tid;
                item.count = granted.count;
                rewards.push_back(item);
            }
        // The tracker gets the rows in answer order; only the copy for the popup is sorted.
        if (const auto* tracker = TicketPurchaseTracker().Get()) (*tracker)(index, rewards);
        std::vector<ViewRewardItem> ordered = rewards;
        // Highest grade first, then by type, with ties left in answer order. An item of grade 3,
        // an esper of grade 3 and an item of grade 5 come out as the grade 5 item, the esper, then
        // the grade 3 item.
        std::stable_sort(ordered.begin(), ordered.end(), [](const ViewRewardItem& a, const ViewRewardItem& b) {
            const int gradeA = RewardGrade(a), gradeB = RewardGrade(b);
            if (gradeA != gradeB) return gradeA > gradeB;
            return RewardTypeOrder(a.rewardType) < RewardTypeOrder(b.rewardType);
        });
        // Closing the popup of a monthly package repeats the notices and the outcome.
        if (const auto* opener = PurchaseSuccessPopupOpener().Get())
            (*opener)(index, ordered, [this, index](std::function<void()> notify) {
                MonthlyPurchaseCallback(index, [this, notify = std::move(notify)] {
                    if (notify) notify();
                    OnPurchaseResult.Invoke(kPURCHASE_RESPONSE::Success);
                });
            });
        // Sent without waiting for the popup to close, so a listener can hear Success a second
        // time for a monthly package and must tolerate that.
        NotifyPurchase(kPURCHASE_RESPONSE::Success);
        OnPurchaseResult.Invoke(kPURCHASE_RESPONSE::Success);
    });
}

void NetworkManager::MonthlyPurchaseCallback(int index, std::function<void()> notify) {
    const TableManager* tables = TableManager::Instance();
    const ShopData* product = tables->GetShopData(index);
    // Other products end here without calling notify, so closing their popup repeats nothing.
    if (!product || product->ShopType != ShopData::kSHOP_TYPE::Attendance) return;
    const std::vector<ShopProductListData>& contents = tables->GetShopProductContents(product->ProductListGroup);
    // The first row that grants attendance over a period decides the group; later rows are not
    // looked at.
    auto row = std::find_if(contents.begin(), contents.end(), [](const ShopProductListData& content) {
        return content.RewardType == ShopProductListData::kREWARD_TYPE::Attendance && content.IsRewardPeriod;
    });
    if (row == contents.end()) return;
    const int group = row->RewardTypeParam;
    // Read before the request, because the answer may make the new package active and the old
    // state could no longer be told.
    const bool wasRunning = DataManager::Instance()->IsActiveMonthlyPurchasePopup(group);
    ReqAttendanceUpdate([group, wasRunning, notify = std::move(notify)](const JSONNode&, bool) {
        if (notify) notify();
        // The package popup opens only for a package that was not yet running. An extension still
        // gets the notices above.
        if (wasRunning) return;
        if (const auto* opener = MonthlyPackagePopupOpener().Get()) (*opener)(group);
    });
}

void NetworkManager::ReqFlashSale(int index, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSHOP_FLASH_SALE);
    record->AddBody("index", index);
    Request(record, [callback = std::move(callback)](const JSONNode& node, bool isError) {
        // Copied before the merge, so that the caller receives the purchase list as the server
        // sent it.
        const JSONNode purchases = node["purchaseList"].Clone();
        // The reference captures are valid only while ParseToUserData is running, so this lambda
        // must not be stored for later.
        ParseToUserData(node, isError, [&](const JSONNode&, bool error) {
            if (callback) callback(purchases, error);
        });
    });
}

void NetworkManager::ReqGetVcoinInfo(OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSHOP_GET_VCOIN_INFO);
    record->AddHeader("vt-access-token", PublisherToken());
    Request(record, [callback = std::move(callback)](const JSONNode& node, bool isError) { ParseToVcoin(node, isError, callback); });
}

void NetworkManager::ParseToVcoin(const JSONNode& node, bool isError, const OnRequestHandler& callback) {
    // After an error the reader is not called, so it never sees an error node as a balance; the
    // caller is told either way.
    if (!isError)
        if (const auto* reader = VcoinBalanceReader().Get()) (*reader)(node);
    if (callback) callback(node, isError);
}

void NetworkManager::OnPurchase(const std::string& pid, int count, const Receipt& receipt, std::function<void()> confirmPendingPurchase) {
    const ShopData* product = TableManager::Instance()->GetShopIAPData(pid);
    // An id missing from the shop table sends nothing and confirms nothing.
    if (!product) return;
    // Ignores its arguments because ReqPurchase passes this callback on only for an answer that
    // contains the purchases. A failed request therefore leaves the store's purchase pending.
    ReqPurchase(product->Index, count, &receipt, [confirm = std::move(confirmPendingPurchase)](const JSONNode&, bool) {
        if (confirm) confirm();
    });
}

// No edition opens a desktop store order: nothing is sent and no answer ever comes.
void NetworkManager::ReqCreateSteamShop(int, int, const std::string&, OnRequestHandler) {}


// The setters in this block each fill one of the hooks above; a hook is looked up when it is
// needed, so an observer installed while a request is under way still hears its answer.
void NetworkManager::SetVcoinBalanceReader(std::function<void(const JSONNode&)> reader) { VcoinBalanceReader().Set(std::move(reader)); }

void NetworkManager::SetPurchaseTracker(std::function<void(int)> tracker) { PurchaseTracker().Set(std::move(tracker)); }

void NetworkManager::SetTicketPurchaseTracker(std::function<void(int, const std::vector<ViewRewardItem>&)> tracker) {
    TicketPurchaseTracker().Set(std::move(tracker));
}

void NetworkManager::SetPurchaseOutcomeNotifier(std::function<void(kPURCHASE_RESPONSE)> notifier) {
    PurchaseOutcomeNotifier().Set(std::move(notifier));
}

void NetworkManager::SetPurchaseSuccessPopupOpener(std::function<SuccessPopupOpener> opener) {
    PurchaseSuccessPopupOpener().Set(std::move(opener));
}

void NetworkManager::SetMonthlyPackagePopupOpener(std::function<void(int)> opener) { MonthlyPackagePopupOpener().Set(std::move(opener)); }
