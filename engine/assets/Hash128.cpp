/*
 * Computes MD5 digests of memory or of a file through OpenSSL, and converts them to and from
 * hexadecimal text. Parse and ToString use the same layout, high digit first, so a parsed hash
 * prints back as the same digits in lower case.
 */
#include "engine/assets/Hash128.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace engine {
namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct MdContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
} // namespace

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != kTEXT_LENGTH) return std::nullopt;
    std::array<std::uint8_t, kBYTE_COUNT> bytes{};
    // Each byte takes two digits: "a7" gives 10 * 16 + 7 = 167. The length test above keeps the
    // index 2 * i + 1 inside the text.
    for (std::size_t i = 0; i < kBYTE_COUNT; ++i) {
        int hi = HexValue(text[2 * i]);
        int lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Hash128(bytes);
}

Hash128 Hash128::Compute(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, kBYTE_COUNT> bytes{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), bytes.data(), &length, EVP_md5(), nullptr);
    return Hash128(bytes);
}

Hash128 Hash128::Compute(std::string_view data) {
    return Compute(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

// Feeds the file to the digest in 64 KiB blocks, so memory use does not grow with file size. The
// smart pointers release the file and the digest context on every return.
std::optional<Hash128> Hash128::ComputeFile(const std::filesystem::path& path, std::string* error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        if (error) *error = "cannot open '" + path.string() + "'";
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, MdContextFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
        if (error) *error = "cannot start an MD5 digest";
        return std::nullopt;
    }
    std::vector<std::uint8_t> buffer(1 << 16);
    for (;;) {
        std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (n > 0) EVP_DigestUpdate(ctx.get(), buffer.data(), n);
        // A short read means either end of file or a read error; ferror tells them apart below. A
        // file of exactly 65536 bytes takes a second read, which returns 0.
        if (n < buffer.size()) break;
    }
    if (std::ferror(file.get())) {
        if (error) *error = "cannot read '" + path.string() + "'";
        return std::nullopt;
    }
    std::array<std::uint8_t, kBYTE_COUNT> bytes{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx.get(), bytes.data(), &length);
    return Hash128(bytes);
}

std::string Hash128::ToString() const {
    static constexpr char kDIGITS[] = "0123456789abcdef";
    std::string text(kTEXT_LENGTH, '0');
    for (std::size_t i = 0; i < kBYTE_COUNT; ++i) {
        // The high four bits come first: 0xA7 gives 'a' then '7'.
        text[2 * i] = kDIGITS[m_Bytes[i] >> 4];
        text[2 * i + 1] = kDIGITS[m_Bytes[i] & 0xF];
    }
    return text;
}

bool Hash128::IsValid() const {
    for (auto b : m_Bytes)
        if (b != 0) return true;
    return false;
}

} // namespace engine
