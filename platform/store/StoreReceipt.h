#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The signed purchase token of the store stand-in: the purchase's facts as a
// JSON payload in Base64, a ".", and the payload's HMAC-SHA-256 under the
// store's key in hexadecimal. Whoever holds the key (the store, its receipt
// validator, the game server) can tell a genuine token from a forged one.
struct StorePurchaseFacts {
    std::string ProductId;
    std::string TransactionId;
    std::string PackageName;
    int64_t PurchaseTime = 0;
    // 0 purchased, 4 deferred (paid later).
    int PurchaseState = 0;
};

class StoreReceipt {
public:
    static constexpr int kPURCHASE_STATE_PURCHASED = 0;
    static constexpr int kPURCHASE_STATE_DEFERRED = 4;

    // Empty when the key is empty or the digest cannot be made.
    static std::string Sign(const StorePurchaseFacts& facts, std::string_view key);
    // The facts of a token whose signature checks under the key; nothing (and
    // the reason, which never repeats the token or the key) otherwise.
    static std::optional<StorePurchaseFacts> Verify(std::string_view token, std::string_view key, std::string* error = nullptr);
};

} // namespace platform
