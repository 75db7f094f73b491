#pragma once
#include <optional>
#include <string>
#include <utility>

#include "client/foundation/core/Constants.h"
#include "platform/JSONNode.h"

// A store's proof of a purchase, as the purchase request carries it.
class Receipt {
public:
    Receipt(kSTORE_PLATFORM platform, std::optional<std::string> productId)
        : m_Platform(platform), m_ProductId(std::move(productId)) {}
    virtual ~Receipt() = default;

    // {"platform", "productId" (null when not set)} and then the store's own keys.
    platform::JSONNode ToJSONNode() const;
    kSTORE_PLATFORM Platform() const { return m_Platform; }
    const std::optional<std::string>& ProductId() const { return m_ProductId; }

protected:
    virtual void AddStoreKeys(platform::JSONNode& node) const = 0;

private:
    kSTORE_PLATFORM m_Platform;
    std::optional<std::string> m_ProductId;
};

// A validated Google store receipt: its product id and purchase token.
class ReceiptGooglePlay : public Receipt {
public:
    ReceiptGooglePlay(std::string productId, std::string purchaseToken)
        : Receipt(kSTORE_PLATFORM::Google, std::move(productId)), m_PurchaseToken(std::move(purchaseToken)) {}
    const std::string& PurchaseToken() const { return m_PurchaseToken; }

protected:
    void AddStoreKeys(platform::JSONNode& node) const override { node.Set("purchaseToken", m_PurchaseToken); }

private:
    std::string m_PurchaseToken;
};

// A validated Apple store receipt: the "Payload" member of the product's
// receipt text, or "" when that text is not a JSON object.
class ReceiptAppStore : public Receipt {
public:
    ReceiptAppStore(std::string productId, const std::string& productReceipt);
    const std::string& ReceiptData() const { return m_ReceiptData; }

protected:
    void AddStoreKeys(platform::JSONNode& node) const override { node.Set("receipt-data", m_ReceiptData); }

private:
    std::string m_ReceiptData;
};

// The publisher coin payment: its purchase token, made for the purchase; no product id.
class ReceiptVantrel : public Receipt {
public:
    explicit ReceiptVantrel(std::string token) : Receipt(kSTORE_PLATFORM::Vantrel, std::nullopt), m_PurchaseToken(std::move(token)) {}
    const std::string& PurchaseToken() const { return m_PurchaseToken; }

protected:
    void AddStoreKeys(platform::JSONNode& node) const override { node.Set("purchaseToken", m_PurchaseToken); }

private:
    std::string m_PurchaseToken;
};

// The desktop store's purchase: product id, transaction id and purchase token.
class ReceiptSteam : public Receipt {
public:
    ReceiptSteam(std::string productId, std::string transactionId, std::string purchaseToken)
        : Receipt(kSTORE_PLATFORM::Steam, std::move(productId)), m_PurchaseToken(std::move(purchaseToken)),
          m_TransactionId(std::move(transactionId)) {}

protected:
    void AddStoreKeys(platform::JSONNode& node) const override {
        node.Set("purchaseToken", m_PurchaseToken);
        node.Set("transactionId", m_TransactionId);
    }

private:
    std::string m_PurchaseToken;
    std::string m_TransactionId;
};
