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
InstalledHook<void(int, std::function<void(bool)>)>& SaleOpenerHook() {
    static InstalledHook<void(int, std::function<void(bool)>)> hook("the flash sale's opening request");
    return hook;
}

bool IsRunning(const ShopFlashSaleData& sale) {
    for (const ShopFlashSaleData* open : TableManager::Instance()->OpendFlashShopDataAll())
        if (open == &sale) return true;
    return false;
}
} // namespace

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
        keyed.push_back({sale, record != nullptr, record ? record->endDate : std::numeric_limits<int64_t>::max()});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.Sale->FlashSaleSort != b.Sale->FlashSaleSort) return a.Sale->FlashSaleSort < b.Sale->FlashSaleSort;
        if (a.HasRecord != b.HasRecord) return a.HasRecord;
        if (a.EndDate != b.EndDate) return a.EndDate < b.EndDate;
        return a.Sale->Index < b.Sale->Index;
    });
    std::vector<const ShopFlashSaleData*> ordered;
    ordered.reserve(keyed.size());
    for (const Keyed& k : keyed) ordered.push_back(k.Sale);
    return ordered;
}

void FlashShopObserver::Initialize() { m_ListOfFlashShopData = OrderFlashShopDatas(TableManager::Instance()->OpendFlashShopDataAll()); }

void FlashShopObserver::SetSaleOpener(SaleOpener opener) { SaleOpenerHook().Set(std::move(opener)); }

void FlashShopObserver::CheckFlashSale(std::function<void()> noFlashSaleOpen) {
    if (m_IsSleep || TutorialHooks::IsTutorialPlaying()) return;
    TableManager* tables = TableManager::Instance();
    std::vector<const ShopFlashSaleData*> due;
    for (const ShopFlashSaleData& sale : tables->GetShopFlashSaleDataAll()) {
        const ShopData* product = tables->GetShopData(sale.LimitProduct);
        if (!product || product->RestPurchaseCount() == 0 || IsRunning(sale) || !sale.IsAchieveCondition()) continue;
        due.push_back(&sale);
    }
    if (due.empty()) {
        if (noFlashSaleOpen) noFlashSaleOpen();
        return;
    }
    const auto* opener = SaleOpenerHook().Get();
    if (!opener) {
        if (noFlashSaleOpen) noFlashSaleOpen();
        return;
    }
    // Indexes, not rows: the tables may be reloaded before the answers come.
    struct Pending {
        std::vector<int> Asked;
        size_t Answers = 0;
        std::function<void()> NoneOpened;
    };
    auto pending = std::make_shared<Pending>();
    for (const ShopFlashSaleData* sale : due) pending->Asked.push_back(sale->Index);
    pending->NoneOpened = std::move(noFlashSaleOpen);
    for (const ShopFlashSaleData* sale : due)
        (*opener)(sale->Index, [pending](bool) {
            if (++pending->Answers < pending->Asked.size()) return;
            std::vector<const ShopFlashSaleData*> opened;
            for (int index : pending->Asked)
                if (const ShopFlashSaleData* asked = TableManager::Instance()->GetShopFlashSaleData(index); asked && IsRunning(*asked))
                    opened.push_back(asked);
            if (opened.empty()) {
                if (pending->NoneOpened) pending->NoneOpened();
                return;
            }
            OrderFlashShopDatas(opened).front()->CreateBuyPopup();
        });
}
