/*
 * Carries shop purchases from the request to the screens that show their outcome. A purchase
 * answer is merged into the player's data, confirmed to its caller, turned into a sorted reward
 * list for the success popup, and then announced to the open shop screens and the OnPurchaseResult
 * listeners. Closing that popup starts a follow-up for attendance products, which refreshes the
 * attendance state and may show the monthly package. Flash sales and the Vcoin query use the same
 * request records with simpler completions.
 */
#include <algorithm>

#include "client/app/AdjustManager.h"
#include "client/foundation/core/Constants.h"
#include "client/app/Receipt.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/TableManager.h"
#include "client/features/aichat/AIChatting.h"
#include "client/features/shop/MonthlyPackagePopup.h"
#include "client/features/shop/SeasonPassBuyPopup.h"
#include "client/features/shop/Shop.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/features/shop/ShopBuySuccessPopup.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/net/NetworkManager.h"

using platform::JSONNode;

namespace {

// The quantity and step popups share ShopBuyPopup's notice values but are separate screen types,
// so each needs its own call. A new purchase popup has to be added here and to the success notices
// in ReqPurchase.
void NotifyPurchaseAbort() {
    UIInstanceManager* screens = UIInstanceManager::Instance();
    screens->Notify<ShopBuyPopup>(ShopBuyPopup::kNOTIFY::PurchaseWasAbort);
    screens->Notify<ShopBuyPopupQuantity>(ShopBuyPopup::kNOTIFY::PurchaseWasAbort);
    screens->Notify<ShopBuyPopupStep>(ShopBuyPopup::kNOTIFY::PurchaseWasAbort);
    screens->Notify<SeasonPassBuyPopup>(SeasonPassBuyPopup::kNOTIFY::PurchaseWasAbort);
}

// Espers first, then guides, chipsets, and items and anything else last.
int RewardTypeOrder(kREWARD_TYPE type) {
    // Lower numbers come first among rewards of the same grade; the default of 9 keeps other kinds
    // behind the three named ones.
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
    if (const Item* item = tables->GetItem(reward.tid)) return static_cast<int>(item->Grade);
    if (const ActorData* actor = tables->GetActorData(reward.tid)) return static_cast<int>(actor->Grade);
    if (reward.rewardType == kREWARD_TYPE::Guide)
        if (const GuideData* guide = tables->GetGuideData(reward.tid)) return static_cast<int>(guide->GRADE());
    if (reward.rewardType == kREWARD_TYPE::Chipset)
        if (const Item* item = tables->GetItemByChipsetIndex(reward.tid)) return static_cast<int>(item->Grade);
    // An id that no lookup resolves counts as grade 0 and so sorts behind any reward of a higher
    // grade.
    return 0;
}

} // namespace

// The callback runs only for a granted purchase. A failure is reported through OnPurchaseResult
// and the abort notices instead, so a caller that must react to failure has to listen there.
void NetworkManager::ReqPurchase(int index, int count, const Receipt* receipt, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSHOP_PURCHASE);
    record->AddBody("index", index);
    record->AddBody("count", count);
    record->AddBody("platform", EnumToString(Constants::StorePlatform()));
    // The receipt is turned into JSON here and the pointer is not kept by the completion, so it
    // only has to stay valid during this call.
    record->AddBody("receipt", receipt ? receipt->ToJSONNode() : JSONNode("{}"));
    if (Constants::StorePlatform() == kSTORE_PLATFORM::Vantrel) {
        const std::string token = VantrelManager::Instance()->Token();
        // Without a token nothing is sent: the purchase fails inside this call, and the popups are
        // told so that they do not go on waiting for an answer.
        if (token.empty()) {
            OnPurchaseResult.Invoke(kPURCHASE_RESPONSE::Failed);
            NotifyPurchaseAbort();
            return;
        }
        record->AddHeader("vt-access-token", token);
    }
    Request(record, [this, index, callback = std::move(callback)](const JSONNode& node, bool isError) {
        if (isError) {
            OnPurchaseResult.Invoke(kPURCHASE_RESPONSE::Failed);
            NotifyPurchaseAbort();
            return;
        }
        AdjustManager::Instance()->ShopPurchaseEvent(index);
        // Every granted purchase confirms its caller (a store edition finishes
        // the store's pending purchase there); the merge needs the purchases.
        if (node.HasKey("purchaseList")) DataManager::Instance()->ParseToUserData(node);
        // The confirmation comes before the reward check below, so an answer that carries no
        // reward list still confirms the purchase.
        if (callback) callback(node, false);
        if (!node.HasKey("viewRewardList")) return;

        DataManager* store = DataManager::Instance();
        // An answer whose rewards cannot be parsed goes on as an empty list; the popup and the
        // success notices still follow.
        std::vector<ViewRewardItem> rewards = store->ParseToRewardData(node, true, false).value_or(std::vector<ViewRewardItem>{});
        store->ProcessDuplicateEsperReward(rewards);
        const size_t answered = rewards.size();
        for (size_t i = 0; i < answered; ++i)
            for (const ViewRewardItem::SimpleItem& granted : rewards[i].getItem) {
                ViewRewardItem item;
                item.rewardType = kREWARD_TYPE::Item;
                item.tid = granted.tid;
                item.count = granted.count;
                rewards.push_back(item);
            }
        AdjustManager::Instance()->GachaTicketPurchaseEvent(index, rewards);
        // The sort works on a copy, because the event above is given the rewards in their unsorted
        // order.
        std::vector<ViewRewardItem> ordered = rewards;
        // Higher grades come first, then the type order decides: a grade 5 item precedes a grade 4
        // esper, which precedes a grade 4 guide. The stable sort leaves full ties in the order
        // they had, so the list does not shuffle between equal rewards.
        std::stable_sort(ordered.begin(), ordered.end(), [](const ViewRewardItem& a, const ViewRewardItem& b) {
            const int gradeA = RewardGrade(a), gradeB = RewardGrade(b);
            if (gradeA != gradeB) return gradeA > gradeB;
            return RewardTypeOrder(a.rewardType) < RewardTypeOrder(b.rewardType);
        });
        PrefabCreator::CreateBundleSUI<ShopBuySuccessPopup>([this, index, ordered](ShopBuySuccessPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(index, ordered);
            // The purchase's outcome was raised already; closing only refreshes.
            popup->SetDisposeCallback([this, index] {
                // For a product that is not an attendance one this returns without calling the
                // notifier, so closing the popup sends nothing further; the screens were told when
                // the answer was handled.
                MonthlyPurchaseCallback(index, [] {
                    UIInstanceManager::Instance()->Notify<Shop>(Shop::kNOTIFY::Refresh);
                    UIInstanceManager::Instance()->Notify<ShopBuyPopup>(ShopBuyPopup::kNOTIFY::PurchaseWasSuccess);
                });
            });
            popup->Show();
        });
        // These notices do not wait for the success popup to be closed. The listeners of
        // OnPurchaseResult hear of success last, after the screens, whereas on failure they hear
        // first.
        UIInstanceManager* screens = UIInstanceManager::Instance();
        screens->Notify<Shop>(Shop::kNOTIFY::Refresh);
        screens->Notify<ShopBuyPopup>(ShopBuyPopup::kNOTIFY::PurchaseWasSuccess);
        screens->Notify<ShopBuyPopupQuantity>(ShopBuyPopup::kNOTIFY::PurchaseWasSuccess);
        screens->Notify<ShopBuyPopupStep>(ShopBuyPopup::kNOTIFY::PurchaseWasSuccess);
        screens->Notify<SeasonPassBuyPopup>(SeasonPassBuyPopup::kNOTIFY::PurchaseWasSuccess);
        screens->Notify<AIChatting>(AIChatting::kNOTIFY::Refresh);
        OnPurchaseResult.Invoke(kPURCHASE_RESPONSE::Success);
    });
}

// Acts only on attendance products that have a reward-period row of the attendance type. In every
// other case it returns early and notify is never called.
void NetworkManager::MonthlyPurchaseCallback(int index, std::function<void()> notify) {
    const TableManager* tables = TableManager::Instance();
    const ShopData* product = tables->GetShopData(index);
    if (!product || product->ShopType != ShopData::kSHOP_TYPE::Attendance) return;
    const std::vector<ShopProductListData>& contents = tables->GetShopProductContents(product->ProductListGroup);
    auto row = std::find_if(contents.begin(), contents.end(), [](const ShopProductListData& content) {
        return content.RewardType == ShopProductListData::kREWARD_TYPE::Attendance && content.IsRewardPeriod;
    });
    if (row == contents.end()) return;
    // For an attendance row this parameter is the attendance group, used below both to ask whether
    // it is active and to find its board.
    const int group = row->RewardTypeParam;
    // Read before the update is requested, because the completion needs to know whether the group
    // was already active at this moment; a group that was gets no monthly popup.
    const bool wasRunning = DataManager::Instance()->IsActiveMonthlyPurchasePopup(group);
    ReqAttendanceUpdate([group, wasRunning, notify = std::move(notify)](const JSONNode&, bool isError) {
        // Runs on failure as well, so the shop refreshes either way. It has to precede the Destroy
        // below, since one of its notices is meant for the buy popup removed there.
        if (notify) notify();
        // After a failed update the board may not hold today's claim.
        if (wasRunning || isError) return;
        UIInstanceManager::Instance()->Destroy<ShopBuyPopup>();
        const AttendanceGroupData* board = TableManager::Instance()->GetAttendanceGroup(group);
        PrefabCreator::CreateBundleSUI<MonthlyPackagePopup>([board, group](MonthlyPackagePopup* popup) {
            popup->m_ListOfRewardDatas = {board};
            popup->ShowRewardAnimation(group);
        });
    });
}

void NetworkManager::ReqFlashSale(int index, OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSHOP_FLASH_SALE);
    record->AddBody("index", index);
    Request(record, [callback = std::move(callback)](const JSONNode& node, bool isError) {
        // The purchase list is cloned before the merge, which may leave less in the node than it
        // arrived with. The callback therefore gets the purchases alone, not the whole answer.
        const JSONNode purchases = node["purchaseList"].Clone();
        ParseToUserData(node, isError, [&](const JSONNode&, bool error) {
            if (callback) callback(purchases, error);
        });
    });
}

void NetworkManager::ReqGetVcoinInfo(OnRequestHandler callback) {
    auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kSHOP_GET_VCOIN_INFO);
    record->AddHeader("vt-access-token", VantrelManager::Instance()->Token());
    Request(record, [callback = std::move(callback)](const JSONNode& node, bool isError) { ParseToVcoin(node, isError, callback); });
}

// The answer goes to VantrelManager instead of the player's data. Unlike a purchase's callback,
// this one also hears of errors.
void NetworkManager::ParseToVcoin(const JSONNode& node, bool isError, const OnRequestHandler& callback) {
    if (!isError) VantrelManager::Instance()->ParseToServerVcoinData(node);
    if (callback) callback(node, isError);
}

// Links a store's pending purchase to the server's grant. The confirmation runs only when
// ReqPurchase reports success, so a purchase the server refuses stays unconfirmed. A pid without a
// shop row sends no request and confirms nothing.
void NetworkManager::OnPurchase(const std::string& pid, int count, const Receipt& receipt, std::function<void()> confirmPendingPurchase) {
    const ShopData* product = TableManager::Instance()->GetShopIAPData(pid);
    if (!product) return;
    ReqPurchase(product->Index, count, &receipt, [confirm = std::move(confirmPendingPurchase)](const JSONNode&, bool) {
        if (confirm) confirm();
    });
}

// Sends nothing and answers with an error before returning, whatever the arguments.
void NetworkManager::ReqCreateSteamShop(int, int, const std::string&, OnRequestHandler callback) {
    if (callback) callback(JSONNode(), true);
}
