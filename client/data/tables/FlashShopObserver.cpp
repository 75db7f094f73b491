#include "client/data/tables/FlashShopObserver.h"

#include <algorithm>
#include <limits>

#include "client/data/tables/ShopTables.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/UserDataQuery.h"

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
