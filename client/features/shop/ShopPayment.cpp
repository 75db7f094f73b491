/*
 * Picks the callback for the product's current payment type and runs it before returning, so
 * callers may capture locals by reference.
 */
#include "client/features/shop/ShopPayment.h"

#include "client/data/tables/ShopTables.h"

void OnPaymentType(const ShopData& product, const ShopPaymentWays& ways) {
    // Points into ways, so no callback is copied; null means that no case matched.
    const std::function<void()>* way = nullptr;
    switch (product.BuyType.SelectCurrentBuyType()) {
    case ShopData::kPAYMENT_TYPE::Free: way = &ways.Free; break;
    case ShopData::kPAYMENT_TYPE::IngameCash: way = &ways.IngameCash; break;
    case ShopData::kPAYMENT_TYPE::RealCash: way = &ways.RealCash; break;
    case ShopData::kPAYMENT_TYPE::QPXPoint: way = &ways.QPXPoint; break;
    case ShopData::kPAYMENT_TYPE::VantrelVcoin: way = &ways.VantrelVcoin; break;
    }
    if (way && *way) (*way)();
    else if (ways.Otherwise) ways.Otherwise();
}
