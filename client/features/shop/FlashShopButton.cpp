/*
 * Keeps an ordered list of the open flash sales and draws the button from it. Refresh rebuilds the
 * list from the player data, at Initialize and on each purchase-data update; FixedUpdate then
 * drops sales that run out and redraws the timer and count. An empty list hides the button.
 */
#include "client/features/shop/FlashShopButton.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/text/TextManager.h"

void FlashShopButton::Initialize() {
    Refresh();
    // Keyed by this, the same key DisposeObject removes.
    DataManager::Instance()->OnUpdatedUserPurchaseData.AddUnique(this, [this] { Refresh(); });
}

void FlashShopButton::Refresh() {
    m_OpendFlashSales.clear();
    const std::vector<const ShopFlashSaleData*> open = DataManager::Instance()->OpendFlashShopDataAll();
    if (!open.empty()) m_OpendFlashSales = FlashShopObserver::OrderFlashShopDatas(open);
    CacheGameObject()->SetActive(!m_OpendFlashSales.empty());
    // Draws at once, so the old texts are not seen until the next fixed step.
    if (!m_OpendFlashSales.empty()) FixedUpdate();
}

void FlashShopButton::FixedUpdate() {
    if (m_OpendFlashSales.empty()) return;
    const int64_t now = ServerClock::GetUniversalTime();
    // A sale goes when less than one unit is left: with endDate 1000 it stays at 999 and goes at
    // 1000. A sale without a purchase record stays.
    std::erase_if(m_OpendFlashSales, [now](const ShopFlashSaleData* sale) {
        auto record = UserDataQuery::GetPurchaseData(sale->LimitProduct);
        return record && record->endDate - now < 1;
    });
    if (m_OpendFlashSales.empty()) {
        CacheGameObject()->SetActive(false);
        return;
    }
    auto first = UserDataQuery::GetPurchaseData(m_OpendFlashSales.front()->LimitProduct);
    if (engine::Text* timer = m_Timer.Get()) timer->SetText(first ? first->RestTimeText() : std::string());
    const bool several = m_OpendFlashSales.size() > 1;
    if (several)
        if (engine::Text* count = m_CountText.Get())
            count->SetText(TextManager::Instance()->GetBundleTextFormating(kCOUNT_TEXT, {static_cast<int>(m_OpendFlashSales.size())}));
    if (engine::SceneObject* root = m_CountRoot.Get()) root->SetActive(several);
}

void FlashShopButton::OnTouch() {
    if (!m_OpendFlashSales.empty()) m_OpendFlashSales.front()->CreateBuyPopup();
}

std::vector<int> FlashShopButton::OpendFlashSales() const {
    std::vector<int> out;
    for (const ShopFlashSaleData* sale : m_OpendFlashSales) out.push_back(sale->Index);
    return out;
}

void FlashShopButton::DisposeObject() {
    // Teardown may come after the manager is gone, so its existence is checked first.
    if (DataManager::HasInstance()) DataManager::Instance()->OnUpdatedUserPurchaseData.Remove(this);
    m_OpendFlashSales.clear();
    SBehaviour::DisposeObject();
}
