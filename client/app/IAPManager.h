#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/core/Constants.h"
#include "client/app/IAPData.h"
#include "client/services/net/Receipt.h"
#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "platform/store/StoreService.h"

class ShopData;

// The store's in-app purchases: product registration, purchases, the local
// receipt check, and the confirmation of a purchase once the game server has
// granted it. A purchase the server has not granted stays pending in the
// store, so it is offered again; nothing is granted here. Only the store
// editions initialise it; the publisher edition never does.
class IAPManager : public SingletonGameObject<IAPManager> {
public:
    BRACKWEN_CLASS_NAME("IAPManager")
    using SS = platform::StoreService;
    using Product = SS::Product;
    using ConfirmAction = std::function<void()>;

    // A failed store start is retried, after 1 s and then 2 s, before it is reported.
    static constexpr int kINITIALIZE_ATTEMPTS = 3;
    static constexpr double kFIRST_RETRY_DELAY_SEC = 1.0;
    static constexpr const char* kSTORE_NAME = "GooglePlay";

    // True when a store exchange starts, false when it ends.
    static inline engine::Event<bool> OnConnect;
    // Initialised (false) or failed to (true, with the reason).
    static inline engine::Event<bool, SS::kINITIALIZATION_FAILURE> OnPurchaseReady;
    // Never raised.
    static inline engine::Event<bool, std::string, std::string> OnRestore;
    // A validated purchase for the server: product id, count, receipt, and the
    // action to run once the server has granted it.
    static inline engine::Event<const std::string&, int, const Receipt&, ConfirmAction> OnPurchaseComplete;
    static inline engine::Event<SS::kPURCHASE_FAILURE> OnPurchaseFailure;
    // A purchase was confirmed.
    static inline engine::Event<const Product&, bool> OnRevenue;

    // The store whose receipts this manager builds; the build's own unless a
    // store edition (or a test) sets another.
    kSTORE_PLATFORM StorePlatform() const { return m_StorePlatform; }
    void SetStorePlatform(kSTORE_PLATFORM platform) { m_StorePlatform = platform; }

    void InitProductIds(const std::vector<const ShopData*>& list);
    bool Purchase(const std::string& productID);

    bool HasReceipt(const std::string& productID, const std::string& transactionID) const;
    void AddReceipt(const std::string& productID, const std::vector<IAPData>& list);
    void AddReceipt(const std::string& productID, const IAPData& data);
    void AddReceipt(const std::string& productID, const std::string& transactionID, int64_t dt);
    void Clear() { m_PurcaseReceipt.clear(); }
    int GetPurchasedCount() const;
    int GetPurchasedCount(const std::string& productID) const;
    int GetDailyPurchaseCount(const std::string& productID, int64_t currentTime) const;
    std::vector<std::string> GetPurchasedID() const;
    bool IsValidProduct(const std::string& productID, int maxPurchase, int dailyMaxPurchase, int64_t currentTime) const;

    // "" before the store has initialised or for a product it does not sell.
    std::string GetProductPriceString(const std::string& productID) const;
    std::optional<SS::ProductMetadata> GetProductMetaData(const std::string& productID) const;
    const Product* GetProductData(const std::string& productID) const;

    void RestoreTransaction() {}
    void OnDeferred(const Product&) {}

    // The store's listener operations.
    virtual void OnInitialized(SS::Controller& controller);
    virtual void OnInitializeFailed(SS::kINITIALIZATION_FAILURE error);
    virtual void OnInitializeFailed(SS::kINITIALIZATION_FAILURE error, const std::string& message);
    virtual SS::kPROCESSING_RESULT ProcessPurchase(const Product& product);
    virtual void OnPurchaseFailed(const Product& product, SS::kPURCHASE_FAILURE reason);
    virtual void OnPurchaseFailed(const Product& product, const SS::FailureDescription& description);

    bool IsInitialized() const { return m_Controller != nullptr; }
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    class StoreListener;

    void StartStore();
    engine::Routine RetryInitialize(double delaySeconds);
    SS::kPROCESSING_RESULT ConfirmPurchase(const Product& product, const std::vector<platform::CrossPlatformValidator::PurchaseReceipt>& receipts);

    SS::Controller* m_Controller = nullptr;
    std::map<std::string, std::vector<IAPData>> m_PurcaseReceipt;
    kSTORE_PLATFORM m_StorePlatform = Constants::StorePlatform();
    std::vector<SS::ProductDefinition> m_Products;
    int m_InitializeAttempts = 0;
    std::shared_ptr<StoreListener> m_Listener;
};
