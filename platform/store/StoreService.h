#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JSONNode.h"

namespace platform {

// Stand-in for the store purchase service: product registration, purchases
// with their outcomes, deferred payments, restore, and the confirmation of
// pending purchases. Its receipts carry a purchase token signed with
// HMAC-SHA-256 under the settings' key (StoreReceipt), which the receipt
// validator and the game server check. It answers from its settings on the
// main thread, a few frames after each call, and never reports a purchase
// that its settings say fails, is cancelled or is still being paid.
class StoreService {
public:
    enum class kPRODUCT_TYPE { Consumable = 0, NonConsumable = 1, Subscription = 2 };
    enum class kINITIALIZATION_FAILURE { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
    enum class kPURCHASE_FAILURE {
        PurchasingUnavailable = 0,
        ExistingPurchasePending = 1,
        ProductUnavailable = 2,
        SignatureInvalid = 3,
        UserCancelled = 4,
        PaymentDeclined = 5,
        DuplicateTransaction = 6,
        Unknown = 7
    };
    enum class kPROCESSING_RESULT { Complete = 0, Pending = 1 };
    // How the store answers a purchase: paid; declined; closed by the player;
    // deferred, then paid or declined after PendingFrames; or "you own it
    // already", which delivers the product's earlier purchase again.
    enum class kOUTCOME { Success, Failure, Cancel, Pending, PendingFails, AlreadyOwned };

    static constexpr const char* kGOOGLE_PLAY = "GooglePlay";
    static constexpr const char* kAPPLE_APP_STORE = "AppleAppStore";

    struct ProductDefinition {
        std::string Id;
        // The id under the store's own name ("GooglePlay").
        std::string StoreSpecificId;
        kPRODUCT_TYPE Type = kPRODUCT_TYPE::Consumable;
    };
    struct ProductMetadata {
        std::string LocalizedPriceString;
        std::string IsoCurrencyCode;
        double LocalizedPrice = 0;
    };
    struct Product {
        ProductDefinition Definition;
        ProductMetadata Metadata;
        bool AvailableToPurchase = false;
        // The purchase the store holds for the product (unconfirmed, or owned
        // for a non-consumable); empty when none.
        std::string TransactionId;
        // {"Store", "TransactionID", "Payload" (the signed purchase token)}; empty with no purchase.
        std::string Receipt;
        bool HasReceipt() const { return !Receipt.empty(); }
    };
    struct FailureDescription {
        std::string ProductId;
        kPURCHASE_FAILURE Reason = kPURCHASE_FAILURE::Unknown;
        std::string Message;
    };

    // What the listener is handed once the store has initialised.
    class Controller {
    public:
        // Null for a product the store does not sell.
        const Product* WithID(std::string_view id) const;
        std::vector<Product> All() const;
        void InitiatePurchase(const std::string& productId, const std::string& payload = {});
        void ConfirmPendingPurchase(const std::string& productId);
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitialized(Controller& controller) = 0;
        virtual void OnInitializeFailed(kINITIALIZATION_FAILURE error) = 0;
        virtual void OnInitializeFailed(kINITIALIZATION_FAILURE error, const std::string& message) = 0;
        virtual kPROCESSING_RESULT ProcessPurchase(const Product& product) = 0;
        virtual void OnPurchaseFailed(const Product& product, kPURCHASE_FAILURE reason) = 0;
        virtual void OnPurchaseFailed(const Product& product, const FailureDescription& description) = 0;
    };

    struct ProductSetting {
        std::string Id;
        std::string Price;
        std::string Currency;
        double LocalizedPrice = 0;
    };
    struct Settings {
        // Signs the purchase tokens; without it the store cannot initialise.
        std::string Key;
        std::string Store = kGOOGLE_PLAY;
        std::string AppIdentifier = "com.brackwen.game";
        bool InitializeSucceeds = true;
        kINITIALIZATION_FAILURE InitializeFailure = kINITIALIZATION_FAILURE::PurchasingUnavailable;
        // Frames between a call and its answer (at least 1).
        int Frames = 1;
        // Frames a deferred payment takes to be paid or declined.
        int PendingFrames = 3;
        // The products the store sells.
        std::vector<ProductSetting> Products;
        kOUTCOME Outcome = kOUTCOME::Success;
        // Per product id, over Outcome.
        std::map<std::string, kOUTCOME> Outcomes;
    };

    struct Calls {
        int Initialize = 0;
        std::vector<std::string> Purchases;
        std::vector<std::string> Payloads;
        std::vector<std::string> Confirmed;
        int Restores = 0;
    };

    static void SetSettings(Settings settings);
    static const Settings& GetSettings();
    // Reads the settings' "store" section over the current settings: "Key",
    // "Store", "AppIdentifier", "Initialize" (true or a failure name),
    // "Frames", "PendingFrames", "Products" ([{"Id", "Price", "Currency",
    // "LocalizedPrice"}]), "Outcome" and "Outcomes" (outcome names). False,
    // with the reason and nothing changed, for a section that is not an object
    // or an unknown name.
    static bool ApplySettings(const JSONNode& section, std::string* error);

    // The store keeps only a weak hold on the listener: answers to a listener
    // gone are dropped. `onDeferred` runs when a payment is deferred.
    static void Initialize(std::weak_ptr<Listener> listener, std::vector<ProductDefinition> products,
                           std::function<void(const Product&)> onDeferred);
    // Delivers every unconfirmed purchase to the listener again, then calls back.
    static void RestoreTransactions(std::function<void(bool)> callback);
    // Whether the store holds an unconfirmed purchase of the product.
    static bool IsPending(const std::string& productId);

    static const Calls& Recorded();
    // Forgets settings, products, purchases and record.
    static void Reset();
};

// The local receipt check: parses a product's receipt and verifies its
// purchase token under the store's key and the app's identifier.
class CrossPlatformValidator {
public:
    struct PurchaseReceipt {
        // "GooglePlay" or "AppleAppStore".
        std::string Store;
        std::string ProductId;
        std::string TransactionId;
        int64_t PurchaseDate = 0;
        int PurchaseState = 0;
        std::string PurchaseToken;
    };

    CrossPlatformValidator(std::string key, std::string appIdentifier);
    // False, with a reason that repeats no token or key, for a receipt that is
    // malformed, of another app or badly signed: the store's security failure.
    bool Validate(const std::string& receipt, std::vector<PurchaseReceipt>& out, std::string* error = nullptr) const;

private:
    std::string m_Key;
    std::string m_AppIdentifier;
};

} // namespace platform
