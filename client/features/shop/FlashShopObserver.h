#pragma once
#include <vector>

#include "client/data/tables/ShopTables.h"

// Watches the flash sales the player has opened.
class FlashShopObserver {
public:
    // By FlashSaleSort, then by the end of the player's purchase window of the
    // sold product (sales without one last), then by Index; all ascending.
    static std::vector<const ShopFlashSaleData*> OrderFlashShopDatas(const std::vector<const ShopFlashSaleData*>& sales);
};
