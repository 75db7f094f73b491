/*
 * Takes a coin purchase from the buy button to the server's answer. Start turns guests away with a
 * popup, or else refreshes the balance and opens the confirmation popup, whose confirm action
 * calls Purchase. Purchase sends the request and touches the cached balance only once the server
 * has granted it. The two halves share no state beyond the shop row and the count captured by the
 * confirm action.
 */
#include "client/app/VantrelPurchase.h"

#include <memory>
#include <string>

#include "client/app/QuorlManager.h"
#include "client/services/net/Receipt.h"
#include "client/app/VantrelManager.h"
#include "client/data/tables/ShopTables.h"
#include "client/app/ShopBuyConfirmPopup_Vantrel.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Log.h"

namespace {

void LogOutcome(int index, int count, const char* outcome) {
    engine::Log::Info("coin purchase of shop " + std::to_string(index) + " x" + std::to_string(count) + ": " + outcome);
}

} // namespace

bool VantrelPurchase::Start(const ShopData& product, int buyCount, std::function<void()> onEnd) {
    if (VantrelManager::Instance()->IsGuest()) {
        const TextManager* texts = TextManager::Instance();
        const std::string message = texts->GetBundleText(kGUEST_MESSAGE_TEXT);
        const std::string title = texts->GetBundleText(kGUEST_TITLE_TEXT);
        const std::string confirm = texts->GetBundleText(kGUEST_CONFIRM_TEXT);
        CommonPopup::RegisterTemplate();
        PrefabCreator::CreateOrGetSUI<CommonPopup>([message, title, confirm](CommonPopup* popup) {
            // A box made earlier may lie under the popup that asked (a flash sale's, say).
            popup->GetTransform()->SetAsLastSibling();
            popup->SetEscapeEvent(false);
            popup->ShowConfirmCancelPopup(nullptr, nullptr, message, title, CommonPopupButton::kTYPE::Cancel,
                                          CommonPopupButton::kTYPE::VantrelAccountConnect);
            popup->ShowConfirmButtonText(confirm);
        });
        LogOutcome(product.Index, buyCount, "a guest account cannot pay with coins");
        return false;
    }
    // The row is held by address past this call, until the confirmation popup is done, so
    // `product` must be a row that stays in place, not a temporary.
    const ShopData* row = &product;
    // Shared because several paths can end the purchase: a failed request, a popup that could not
    // be created and the popup's close.
    auto end = std::make_shared<std::function<void()>>(std::move(onEnd));
    NetworkManager::Instance()->ReqGetVcoinInfo([row, buyCount, end](const platform::JSONNode&, bool isError) {
        auto finish = [end] {
            // The function is emptied before it runs, so a second finish, even one made from
            // inside `onEnd`, does nothing.
            if (*end) std::exchange(*end, nullptr)();
        };
        if (isError) return finish();
        const ShopBuyConfirmPopup_Vantrel* popup = PrefabCreator::CreateBundleSUI<ShopBuyConfirmPopup_Vantrel>(
            [row, buyCount](ShopBuyConfirmPopup_Vantrel* confirm) {
                confirm->UpdateUI(*row, buyCount, [row, buyCount] { Purchase(*row, buyCount); });
            },
            finish);
        if (!popup) finish();
    });
    return true;
}

void VantrelPurchase::Purchase(const ShopData& product, int buyCount) {
    const std::string transactionId = UtilManager::GetNewGuid();
    const ReceiptVantrel receipt(transactionId);
    const int index = product.Index;
    // The total for the whole order: a price of 30 bought 2 times spends 60. It is worked out
    // before the request, so the answer's callback needs only copies and never the row.
    const int spend = product.BuyCashText.SelectCurrentPlatformInt() * buyCount;
    const std::string storeCode = product.StoreCode.SelectCurrentPlatform();
    LogOutcome(index, buyCount, "sent");
    NetworkManager::Instance()->ReqPurchase(index, buyCount, &receipt,
                                            [index, buyCount, spend, transactionId, storeCode](const platform::JSONNode&, bool isError) {
                                                if (isError) return LogOutcome(index, buyCount, "refused");
                                                VantrelManager::Instance()->SpendVcoinQty(spend);
                                                QuorlManager::Instance()->ChargeEvent(transactionId, spend, storeCode);
                                                LogOutcome(index, buyCount, "granted");
                                            });
}
