#pragma once
#include <functional>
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

    // Asks the server to open every sale whose trigger is met, whose product
    // can still be bought and that is not running yet; shows the offer of the
    // first that opened, or runs `noFlashSaleOpen` when none did (also when
    // there was nothing to ask). Does nothing at all while the observer sleeps
    // or a tutorial plays.
    void CheckFlashSale(std::function<void()> noFlashSaleOpen);
    // The request sits above the tables; the game's wiring installs how a
    // sale's opening is asked for. `done` gets the request's error flag.
    using SaleOpener = std::function<void(int saleIndex, std::function<void(bool isError)> done)>;
    static void SetSaleOpener(SaleOpener opener);

    // By FlashSaleSort, then by the end of the player's purchase window of the
    // sold product (sales without one last), then by Index; all ascending.
    static std::vector<const ShopFlashSaleData*> OrderFlashShopDatas(const std::vector<const ShopFlashSaleData*>& sales);

private:
    bool m_IsSleep = false;
    std::vector<const ShopFlashSaleData*> m_ListOfFlashShopData;
};
