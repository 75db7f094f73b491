#pragma once
#include <set>
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/core/Singleton.h"

// The attribution analytics: its start, which the start-up runs once, and the
// purchase events. The SDK is a stand-in that keeps what it was sent.
class AdjustManager : public SingletonGameObject<AdjustManager> {
public:
    void Initialization() { ++m_InitializationCount; }
    int InitializationCount() const { return m_InitializationCount; }

    // The event names the attribution dashboard defines; others are not sent.
    void DefineEvent(const std::string& name) { m_DefinedEvents.insert(name); }
    // "BUY_SHOP_" and the product index, when defined.
    void ShopPurchaseEvent(int index);
    // A product bought with in-game cash whose only reward is one gacha
    // ticket item: BUY_GACHA_2 for type 1004, BUY_GACHA_1 for type 1006.
    void GachaTicketPurchaseEvent(int index, const std::vector<ViewRewardItem>& reward);
    const std::vector<std::string>& SentEvents() const { return m_SentEvents; }

private:
    int m_InitializationCount = 0;
    std::set<std::string> m_DefinedEvents;
    std::vector<std::string> m_SentEvents;
};
