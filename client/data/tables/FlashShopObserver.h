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
    // Starts watching again (entering the game from the title): every
    // Repeat sale, and every Temporary one whose product the player has no
    // purchase record of.
    void Initialize();
    // The watched sales' indexes, in watching order.
    const std::vector<int>& WatchedSales() const { return m_FlashSaleEvents; }
    int RequestCount() const { return m_RequestCount; }

    // Asks the server to open every watched sale whose trigger is met (each
    // leaves the watch list; a Repeat one comes back with its answer). When
    // the last answer is in and any sale opened, a buy or sale popup on top
    // is escaped, the first opened sale's popup shows and the shop refreshes;
    // otherwise `noFlashSaleOpen` runs, as it does when nothing was asked and
    // while the observer sleeps or a tutorial plays.
    void CheckFlashSale(std::function<void()> noFlashSaleOpen);
    // The request sits above the tables; the game's wiring installs how a
    // sale's opening is asked for. `done` gets the request's error flag.
    using SaleOpener = std::function<void(int saleIndex, std::function<void(bool isError)> done)>;
    static void SetSaleOpener(SaleOpener opener);
    // Also above the tables: before a new sale's popup opens, a buy or sale
    // popup on top is escaped; afterwards the shop screen refreshes.
    static void SetTopPopupEscaper(std::function<void()> escaper);
    static void SetShopRefresher(std::function<void()> refresher);

    // By FlashSaleSort, then by the end of the player's purchase window of the
    // sold product (sales without one last), then by Index; all ascending.
    static std::vector<const ShopFlashSaleData*> OrderFlashShopDatas(const std::vector<const ShopFlashSaleData*>& sales);

private:
    void OnSaleAnswer(int saleIndex, bool isError);
    // Whether the sale's trigger is met now (condition, product, purchases
    // left, platform, not running).
    static bool IsTriggered(const ShopFlashSaleData& sale);

    bool m_IsSleep = false;
    // Indexes, not rows: the tables may be reloaded while a request is out.
    std::vector<int> m_FlashSaleEvents;
    std::vector<int> m_NowOpens;
    int m_RequestCount = 0;
    std::function<void()> m_NoFlashSaleOpen;
};
