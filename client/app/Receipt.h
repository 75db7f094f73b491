#pragma once
#include <optional>
#include <string>
#include <utility>

#include "client/app/Constants.h"
#include "platform/JSONNode.h"

// A store's proof of a purchase, as the purchase request carries it.
class Receipt {
public:
    Receipt(kSTORE_PLATFORM platform, std::optional<std::string> productId)
        : m_Platform(platform), m_ProductId(std::move(productId)) {}
    virtual ~Receipt() = default;

    // {"platform", "productId"} and then the store's own keys.
    platform::JSONNode ToJSONNode() const;
    kSTORE_PLATFORM Platform() const { return m_Platform; }

protected:
    virtual void AddStoreKeys(platform::JSONNode& node) const = 0;

private:
    kSTORE_PLATFORM m_Platform;
    std::optional<std::string> m_ProductId;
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
