/*
 * Makes and checks signed purchase tokens. Sign writes the facts as JSON, encodes them and appends
 * a keyed digest of the encoded text; Verify takes the same steps backwards and decodes nothing
 * until the digest matches. Both get the digest from HexDigest, where an empty result stands for
 * an empty key or a failed HMAC.
 */
#include "platform/store/StoreReceipt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/JSONNode.h"
#include "platform/TextUtil.h"
#include "platform/crypto/Crypto.h"

namespace platform {

namespace {

std::string HexDigest(std::string_view data, std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (key.empty() || !HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
                             data.size(), digest, &length))
        return {};
    return crypto::HexLower(std::vector<uint8_t>(digest, digest + length));
}

// The nullopt converts to Verify's empty optional, so a refusal is one return statement.
std::nullopt_t Refuse(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

} // namespace

std::string StoreReceipt::Sign(const StorePurchaseFacts& facts, std::string_view key) {
    JSONNode payload = JSONNode::NewObject();
    payload.Set("orderId", facts.TransactionId);
    payload.Set("packageName", facts.PackageName);
    payload.Set("productId", facts.ProductId);
    payload.Set("purchaseTime", facts.PurchaseTime);
    payload.Set("purchaseState", facts.PurchaseState);
    const std::string encoded = Base64Encode(payload.ToString());
    // The digest covers the Base64 text, not the JSON, so Verify need not reproduce the JSON byte
    // for byte.
    const std::string signature = HexDigest(encoded, key);
    if (signature.empty()) return {};
    return encoded + "." + signature;
}

std::optional<StorePurchaseFacts> StoreReceipt::Verify(std::string_view token, std::string_view key, std::string* error) {
    // Base64 and hexadecimal contain no dot, so the last one is the separator.
    const size_t dot = token.rfind('.');
    if (dot == std::string_view::npos) return Refuse(error, "the purchase token is not signed");
    const std::string_view encoded = token.substr(0, dot);
    const std::string_view signature = token.substr(dot + 1);
    const std::string expected = HexDigest(encoded, key);
    if (expected.empty()) return Refuse(error, "no key to check the purchase token with");
    // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both
    // sides. Its running time does not depend on where they differ.
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return Refuse(error, "the purchase token's signature does not check");
    const std::optional<std::string> text = Base64Decode(encoded);
    JSONNode payload;
    if (!text || !JSONNode::TryParse(*text, payload) || !payload.IsObject())
        return Refuse(error, "the purchase token's payload is not a JSON object");
    StorePurchaseFacts facts;
    facts.TransactionId = payload["orderId"].Value();
    facts.PackageName = payload["packageName"].Value();
    facts.ProductId = payload["productId"].Value();
    facts.PurchaseTime = payload["purchaseTime"].AsLong();
    facts.PurchaseState = payload["purchaseState"].AsInt();
    // The package name and purchase state are not judged here; the caller compares them.
    if (facts.TransactionId.empty() || facts.ProductId.empty())
        return Refuse(error, "the purchase token names no order or product");
    return facts;
}

} // namespace platform
