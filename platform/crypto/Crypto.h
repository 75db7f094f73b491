#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Random bytes and digests from OpenSSL, with the text encodings sign-in needs.
namespace crypto {

// Bytes from the system's cryptographic generator; empty when it fails.
std::vector<uint8_t> RandomBytes(size_t count);
std::vector<uint8_t> Sha256(std::string_view bytes);
// RFC 4648 Base64, padded.
std::string Base64Encode(const std::vector<uint8_t>& bytes);
// RFC 4648's URL-safe alphabet without padding.
std::string Base64UrlEncode(const std::vector<uint8_t>& bytes);
// Two lower-case hexadecimal digits per byte.
std::string HexLower(const std::vector<uint8_t>& bytes);
// A random (version 4) GUID in its standard text form, lower case; empty when the generator fails.
std::string NewGuid();

} // namespace crypto
} // namespace platform
