#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/app/IAPManager.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/Singleton.h"

// The attribution analytics: named milestones sent to the attribution SDK by
// their dashboard tokens, one queued event per 0.166 s of frame time and never
// more than one a frame, and the store's revenue. A name without a token is
// dropped; without its settings the SDK stays unstarted and every event drops.
// The queue lives in memory: events still queued when the process ends are lost.
class AdjustManager : public SingletonGameObject<AdjustManager> {
public:
    BRACKWEN_CLASS_NAME("AdjustManager")
    enum class kEVENT_NAME {
        None = 0,
        FIRST_START = 1,
        GAME_START = 2,
        LEVEL_7 = 3,
        LEVEL_20 = 4,
        LEVEL_30 = 5,
        LEVEL_36 = 6,
        LEVEL_45 = 7,
        BUY_BATTLERATIONS = 8,
        BUY_LINKBATTERY = 9,
        BUY_GACHA_1 = 10,
        BUY_GACHA_2 = 11,
        BUY_SHOP_10 = 12,
        BUY_SHOP_11 = 13,
        BUY_SHOP_2100 = 14,
        BUY_SHOP_2101 = 15,
        BUY_SHOP_2102 = 16,
        BUY_SHOP_2103 = 17,
        BUY_SHOP_2104 = 18,
        BUY_SHOP_2105 = 19,
        BUY_SHOP_5000 = 20,
        BUY_SHOP_5100 = 21,
        BUY_SHOP_5200 = 22,
        BUY_SHOP_1100 = 23,
        BUY_SHOP_1202 = 24,
        BUY_SHOP_1206 = 25,
        BUY_SHOP_9000 = 26,
    };
    // Callback parameters, values as text.
    using Params = std::map<std::string, std::string>;

    struct AdjustEventData {
        std::string NAME;
        Params ARGS;
        // Set on revenue entries only.
        std::optional<IAPManager::Product> PRODUCT;
    };

    static constexpr const char* kREVENUE = "REVENUE";
    static constexpr float kLOG_INTERVAL_SEC = 0.166f;
    static constexpr int kMILESTONES[] = {7, 20, 30, 36, 45};

    void Initialization();
    // Listens to the store purchase manager's revenue event (again after a restart emptied it).
    void SubscribeRevenue();
    void Event(kEVENT_NAME eventName, const Params& dicParam = {}, bool isImmediate = false);
    // By token: sent at once, or queued.
    void Event(const std::string& eventName, const Params& dicParam, bool isImmediate);
    // Every milestone passed in (before, after], in rising order.
    void UserLevelEvent(int beforeLevel, int afterLevel, const Params& dicParam = {}, bool isImmediate = false);
    // A product bought with in-game cash whose only reward is one gacha
    // ticket: BUY_GACHA_2 for item type 1004, BUY_GACHA_1 for type 1006.
    void GachaTicketPurchaseEvent(int index, const std::vector<ViewRewardItem>& reward, const Params& dicParam = {},
                                  bool isImmediate = false);
    // "BUY_SHOP_" and the index, when that is a named event.
    void ShopPurchaseEvent(int index, const Params& dicParam = {}, bool isImmediate = false);
    void Revenue(const IAPManager::Product& product, bool isImmediate);

    size_t QueuedCount() const { return m_QueueOfEvent.size(); }
    // The dashboard token of a name; "" when it has none.
    std::string TokenOf(kEVENT_NAME eventName) const;
    void DisposeObject() override;

protected:
    void Update() override;

private:
    void Send(const AdjustEventData& data) const;

    std::deque<AdjustEventData> m_QueueOfEvent;
    std::map<kEVENT_NAME, std::string> m_DicOfEventName;
    std::string m_RevenueToken;
    float m_Tick = 0;
};

BRACKWEN_ENUM_NAMES(AdjustManager::kEVENT_NAME, None, FIRST_START, GAME_START, LEVEL_7, LEVEL_20, LEVEL_30, LEVEL_36, LEVEL_45,
                    BUY_BATTLERATIONS, BUY_LINKBATTERY, BUY_GACHA_1, BUY_GACHA_2, BUY_SHOP_10, BUY_SHOP_11, BUY_SHOP_2100,
                    BUY_SHOP_2101, BUY_SHOP_2102, BUY_SHOP_2103, BUY_SHOP_2104, BUY_SHOP_2105, BUY_SHOP_5000, BUY_SHOP_5100,
                    BUY_SHOP_5200, BUY_SHOP_1100, BUY_SHOP_1202, BUY_SHOP_1206, BUY_SHOP_9000)
