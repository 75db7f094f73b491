/*
 * Keeps a list of flash sales to watch, asks for the opening of those whose trigger is met, and
 * shows one popup once the whole batch is answered. Initialize fills the list, CheckFlashSale
 * moves due sales from it into requests, and OnSaleAnswer counts the answers down and finishes at
 * zero. The request, the popup escape and the shop refresh are reached through hooks that have to
 * be installed first. The pending count, the opened indexes and the caller's callback are kept as
 * members between a check and its last answer.
 */
#include "client/data/tables/FlashShopObserver.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "client/data/tables/ShopTables.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/core/InstalledHook.h"
#include "engine/core/Log.h"

namespace {
// The hook is a function-local static, built on first use, so it can be installed at any point of
// start-up, whatever the order of static initialisation.
InstalledHook<void(int, std::function<void(bool)>)>& SaleOpenerHook() {
    static InstalledHook<void(int, std::function<void(bool)>)> hook("the flash sale's opening request");
    return hook;
}

InstalledHook<void()>& TopPopupEscaperHook() {
    static InstalledHook<void()> hook("the escape of a buy popup before a flash sale's popup");
    return hook;
}
InstalledHook<void()>& ShopRefresherHook() {
    static InstalledHook<void()> hook("the shop's refresh after a flash sale opened");
    return hook;
}
} // namespace

// For example, a sale with sort 1 precedes one with sort 2 whatever their end dates; within sort
// 1, ends 100 and 200 come in that order and a sale without a record follows. Null entries are
// dropped, so the result can be shorter than the input.
std::vector<const ShopFlashSaleData*> FlashShopObserver::OrderFlashShopDatas(const std::vector<const ShopFlashSaleData*>& sales) {
    struct Keyed {
        const ShopFlashSaleData* Sale;
        bool HasRecord;
        int64_t EndDate;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(sales.size());
    for (const ShopFlashSaleData* sale : sales) {
        if (!sale) continue;
        auto record = UserDataQuery::GetPurchaseData(sale->LimitProduct);
        // Each record is read once, before sorting, so the comparison works on fixed keys and
        // stays consistent.
        keyed.push_back({sale, record != nullptr, record ? record->endDate : std::numeric_limits<int64_t>::max()});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.Sale->FlashSaleSort != b.Sale->FlashSaleSort) return a.Sale->FlashSaleSort < b.Sale->FlashSaleSort;
        // Keeps a sale without a record last even against a record whose end date is itself the
        // largest value.
        if (a.HasRecord != b.HasRecord) return a.HasRecord;
        if (a.EndDate != b.EndDate) return a.EndDate < b.EndDate;
        return a.Sale->Index < b.Sale->Index;
    });
    std::vector<const ShopFlashSaleData*> ordered;
    ordered.reserve(keyed.size());
    for (const Keyed& k : keyed) ordered.push_back(k.Sale);
    return ordered;
}

void FlashShopObserver::Initialize() {
    m_RequestCount = 0;
    m_NowOpens.clear();
    m_FlashSaleEvents.clear();
    m_NoFlashSaleOpen = nullptr;
    for (const ShopFlashSaleData& sale : TableManager::Instance()->GetShopFlashSaleDataAll()) {
        switch (sale.FlashSaleCheckType) {
        case ShopFlashSaleData::kFLASH_SALE_LIFE::Temporary:
            if (!UserDataQuery::GetPurchaseData(sale.LimitProduct)) m_FlashSaleEvents.push_back(sale.Index);
            break;
        case ShopFlashSaleData::kFLASH_SALE_LIFE::Repeat: m_FlashSaleEvents.push_back(sale.Index); break;
        }
    }
}

void FlashShopObserver::SetSaleOpener(SaleOpener opener) { SaleOpenerHook().Set(std::move(opener)); }
void FlashShopObserver::SetTopPopupEscaper(std::function<void()> escaper) { TopPopupEscaperHook().Set(std::move(escaper)); }
void FlashShopObserver::SetShopRefresher(std::function<void()> refresher) { ShopRefresherHook().Set(std::move(refresher)); }

bool FlashShopObserver::IsTriggered(const ShopFlashSaleData& sale) {
    if (!sale.IsAchieveCondition()) return false;
    const ShopData* product = TableManager::Instance()->GetShopData(sale.LimitProduct);
    if (!product) return false;
    // The remaining count matters only for a product with a purchase limit; with BuyLimitType 0 it
    // is not consulted.
    if (product->BuyLimitType != 0 && product->RestPurchaseCount() <= 0) return false;
    if (product->IsPlatformType.Vantrel == 0) return false;
    auto record = UserDataQuery::GetPurchaseData(sale.LimitProduct);
    // A record with a valid date means the sale is already running, so it is not opened again.
    return !record || !record->IsValidDate();
}

void FlashShopObserver::CheckFlashSale(std::function<void()> noFlashSaleOpen) {
    // The caller's flow goes on: a lobby event waiting for this check would never end otherwise.
    if (m_IsSleep || TutorialHooks::IsTutorialPlaying()) {
        if (noFlashSaleOpen) noFlashSaleOpen();
        return;
    }
    TableManager* tables = TableManager::Instance();
    std::vector<int> due;
    for (auto it = m_FlashSaleEvents.begin(); it != m_FlashSaleEvents.end();) {
        const ShopFlashSaleData* sale = tables->GetShopFlashSaleData(*it);
        // A sale that is not triggered, or whose row is not found, stays on the list for the next
        // check.
        if (sale && IsTriggered(*sale)) {
            due.push_back(*it);
            it = m_FlashSaleEvents.erase(it);
        } else {
            ++it;
        }
    }
    const auto* opener = due.empty() ? nullptr : SaleOpenerHook().Get();
    if (!opener) {
        // Without the request nothing can open: the sales are watched again.
        m_FlashSaleEvents.insert(m_FlashSaleEvents.end(), due.begin(), due.end());
        if (noFlashSaleOpen) noFlashSaleOpen();
        return;
    }
    m_NoFlashSaleOpen = std::move(noFlashSaleOpen);
    // The whole batch is counted before the first request goes out. If the opener answers at once,
    // three due sales count 3, 2, 1, 0; counting one by one would reach zero after the first and
    // finish early.
    m_RequestCount += static_cast<int>(due.size());
    // The callback holds this reference instead of a bare pointer, and an answer is ignored when
    // it no longer yields an observer.
    engine::Ref<FlashShopObserver> self(this);
    for (int index : due)
        (*opener)(index, [self, index](bool isError) {
            if (FlashShopObserver* observer = self.Get()) observer->OnSaleAnswer(index, isError);
        });
}

void FlashShopObserver::OnSaleAnswer(int saleIndex, bool isError) {
    if (m_RequestCount > 0) --m_RequestCount;
    const ShopFlashSaleData* sale = TableManager::Instance()->GetShopFlashSaleData(saleIndex);
    // A Repeat sale is watched again even when its request failed.
    if (sale && sale->FlashSaleCheckType == ShopFlashSaleData::kFLASH_SALE_LIFE::Repeat) m_FlashSaleEvents.push_back(saleIndex);
    if (!isError) m_NowOpens.push_back(saleIndex);
    if (m_RequestCount > 0) return;

    // The callback is taken out of the member before it runs, so it can start a new check that
    // stores its own. A moved-from std::function has an unspecified state, hence the explicit
    // reset.
    std::function<void()> noneOpened = std::move(m_NoFlashSaleOpen);
    m_NoFlashSaleOpen = nullptr;
    std::vector<const ShopFlashSaleData*> opened;
    // Rows are looked up again by index, and an index whose row has gone since the request is
    // passed over.
    for (int index : m_NowOpens)
        if (const ShopFlashSaleData* row = TableManager::Instance()->GetShopFlashSaleData(index)) opened.push_back(row);
    m_NowOpens.clear();
    if (opened.empty()) {
        if (noneOpened) noneOpened();
        return;
    }
    // The popup on top has to go before the new one is created; escaping afterwards could hit the
    // sale's own popup.
    if (const auto* escaper = TopPopupEscaperHook().Get()) (*escaper)();
    // Every sale that opened counts, whatever the last answer alone carried.
    OrderFlashShopDatas(opened).front()->CreateBuyPopup();
    if (const auto* refresher = ShopRefresherHook().Get()) (*refresher)();
}
