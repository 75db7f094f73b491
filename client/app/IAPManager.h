#pragma once
#include <string>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"

// The store's in-app purchases. Here only what a restart clears: the purchase
// events and the cache of receipts not yet confirmed.
class IAPManager : public SingletonGameObject<IAPManager> {
public:
    engine::Event<bool, std::string> OnPurchaseReady;
    engine::Event<std::string> OnPurchaseComplete;
    std::vector<std::string> m_ListOfPendingReceipts;

    // Clears the events and the receipt cache, then destroys the manager.
    void DisposeObject() override {
        OnPurchaseReady.Clear();
        OnPurchaseComplete.Clear();
        m_ListOfPendingReceipts.clear();
        SingletonGameObject<IAPManager>::DisposeObject();
    }
};
