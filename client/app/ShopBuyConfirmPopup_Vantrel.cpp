/*
 * Compares the coin balance with the price of an item and lets the purchase go on only when the
 * balance covers it. UpdateUI supplies the item, count and callback; a state notice then rebuilds
 * the message with a new balance. Confirming checks the balance again instead of relying on the
 * message shown.
 */
#include "client/app/ShopBuyConfirmPopup_Vantrel.h"

#include "client/app/VantrelManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"

void ShopBuyConfirmPopup_Vantrel::UpdateUI(const ShopData& shopData, int buyCount, std::function<void()> purchaseCallback) {
    // Only the address is kept, so the caller's row must outlive the popup.
    m_ShopData = &shopData;
    m_BuyCount = buyCount;
    m_PurchaseCallback = std::move(purchaseCallback);
    UpdateMessage();
}

void ShopBuyConfirmPopup_Vantrel::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for another type, so foreign notices are ignored
    // without an exception.
    if (const auto* kind = std::any_cast<kNOTIFY>(&notice); kind && *kind == kNOTIFY::UpdateState) UpdateMessage();
}

void ShopBuyConfirmPopup_Vantrel::UpdateMessage() {
    m_TextOfMain = TextManager::Instance()->GetBundleTextFormating(HasPlatformItemQty() ? kENOUGH_TEXT : kSHORT_TEXT,
                                                                   {GetPlatformItemQty(), GetPriceText()});
    if (engine::Text* text = m_MessageText.Get()) text->SetText(m_TextOfMain);
}

bool ShopBuyConfirmPopup_Vantrel::HasPlatformItemQty() const {
    // Unit price times count: 300 for 2 needs 600 coins. Without an item this is false.
    return m_ShopData && VantrelManager::Instance()->HasVcoinQty(m_ShopData->BuyCashText.SelectCurrentPlatformInt() * m_BuyCount);
}

int ShopBuyConfirmPopup_Vantrel::GetPlatformItemQty() const { return VantrelManager::Instance()->VcoinQty(); }

std::string ShopBuyConfirmPopup_Vantrel::GetPriceText() const {
    if (!m_ShopData) return {};
    return TextManager::Instance()->GetBundleTextFormating(kPRICE_TEXT, {m_ShopData->BuyCashText.SelectCurrentPlatformInt() * m_BuyCount});
}

void ShopBuyConfirmPopup_Vantrel::OnTouchConfirm() {
    if (!HasPlatformItemQty()) {
        // The popup and its callback stay, so the player can confirm again once the balance has
        // grown.
        VantrelManager::Instance()->PurchaseVcoin();
        return;
    }
    // Moved to a local because the popup owning it is destroyed before the call. Clearing the
    // member keeps a second touch from buying twice.
    std::function<void()> purchase = std::move(m_PurchaseCallback);
    m_PurchaseCallback = nullptr;
    UIInstanceManager::Instance()->Destroy<ShopBuyConfirmPopup_Vantrel>();
    if (purchase) purchase();
}

// The callback is dropped uncalled.
void ShopBuyConfirmPopup_Vantrel::OnTouchCancel() { UIInstanceManager::Instance()->Destroy<ShopBuyConfirmPopup_Vantrel>(); }
