/*
 * Wraps OpenSSL's random generator, SHA-256 and Base64 encoder for callers that keep bytes in
 * vectors. No state is kept between calls: the URL-safe text is made from the padded one, and a
 * GUID from random bytes written as hex.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace platform::crypto {

std::vector<uint8_t> RandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    // An empty result means failure only when count was above zero, since a count of zero also
    // gives one.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return {};
    return bytes;
}

std::vector<uint8_t> Sha256(std::string_view bytes) {
    std::vector<uint8_t> digest(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return {};
    // Each started group of three bytes takes four characters, so 4 bytes need 4 * (6 / 3) = 8.
    // The encoder's closing NUL lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::string Base64UrlEncode(const std::vector<uint8_t>& bytes) {
    std::string text = Base64Encode(bytes);
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    return text;
}

std::string HexLower(const std::vector<uint8_t>& bytes) {
    static constexpr char kDIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        text.push_back(kDIGITS[b >> 4]);
        text.push_back(kDIGITS[b & 0x0f]);
    }
    return text;
}

std::string NewGuid() {
    std::vector<uint8_t> b = RandomBytes(16);
    if (b.empty()) return {};
    // Sets the version and variant bits: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes
    // 0xBF.
    b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);
    const std::string hex = HexLower(b);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

} // namespace platform::crypto
