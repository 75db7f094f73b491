/*
 * Draws secret tokens from OpenSSL's generator and hashes secrets for keeping; a failed draw
 * yields an empty string, so a caller must test the token before using it.
 */
#include "server/Secrets.h"

#include <array>
#include <cstdint>

#include <openssl/rand.h>

#include "engine/assets/Hash128.h"
#include "platform/crypto/Crypto.h"

namespace server {

std::string NewSecretToken() {
    std::array<std::uint8_t, engine::Hash128::kBYTE_COUNT> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    return engine::Hash128(bytes).ToString();
}

std::string SecretDigest(std::string_view secret) { return platform::crypto::HexLower(platform::crypto::Sha256(secret)); }

} // namespace server
