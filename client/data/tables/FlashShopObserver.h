#pragma once
#include <vector>

#include "client/data/tables/ShopTables.h"
#include "client/foundation/core/Singleton.h"

// Watches the flash sales that may open for the player. The lobby wakes it
// when it opens and puts it to sleep when any load leaves the lobby; while it
// sleeps its checks do nothing. It sits with the shop tables, whose sale
// popups open in its order.
class FlashShopObserver : public SingletonGameObject<FlashShopObserver> {
public:
    void Sleep() { m_IsSleep = true; }
    void WakeUp() { m_IsSleep = false; }
    bool IsSleep() const { return m_IsSleep; }
    // Collects again the flash sales open now, in showing order (entering the game from the title).
    void Initialize();
    const std::vector<const ShopFlashSaleData*>& FlashShopDatas() const { return m_ListOfFlashShopData; }

    // By FlashSaleSort, then by the end of the player's purchase window of the
    // sold product (sales without one last), then by Index; all ascending.
    static std::vector<const ShopFlashSaleData*> OrderFlashShopDatas(const std::vector<const ShopFlashSaleData*>& sales);

private:
    bool m_IsSleep = false;
    std::vector<const ShopFlashSaleData*> m_ListOfFlashShopData;
};
