/*
 * Walks UTF-8 text one character at a time for case mapping, comparison, measuring and conversion,
 * and also codes Base64 and GUIDs. The text loops share one pattern: Decode gives a code point and
 * its byte length, and the loop moves on by that length. The length is at least 1 even for a
 * malformed byte, so the loops end on any input. The only state kept between calls is a cache of
 * collators per thread, present when ICU is built in.
 */
#include "platform/TextUtil.h"

#include <map>
#include <memory>
#include <random>

#include <openssl/rand.h>

#ifdef BRACKWEN_HAVE_ICU
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#endif

namespace platform {
namespace {

// Decodes one character at `pos`. A malformed byte decodes as 0xDC00 + byte
// (a lone surrogate, which no valid text holds) with length 1, so distinct
// malformed texts stay distinct.
uint32_t Decode(std::string_view text, size_t pos, size_t& length) {
    // The caller must pass `pos` below text.size(): this read is not checked.
    unsigned char c = static_cast<unsigned char>(text[pos]);
    length = 1;
    if (c < 0x80) return c;
    // The lead byte gives the sequence length and its first bits. For E2 82 AC, `need` is 3 and
    // `cp` starts at 2, then becomes 0x82 and finally 0x20AC.
    size_t need = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) { need = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { need = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { need = 4; cp = c & 0x07; }
    else return 0xDC00u + c;
    // A sequence cut off by the end of the text is malformed at its lead byte alone. The check
    // also keeps the loop below inside the text.
    if (pos + need > text.size()) return 0xDC00u + c;
    for (size_t k = 1; k < need; ++k) {
        unsigned char cc = static_cast<unsigned char>(text[pos + k]);
        if ((cc & 0xC0) != 0x80) return 0xDC00u + c;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point for each sequence length, indexed by `need`. It refuses overlong forms:
    // C0 80 would give 0, below 0x80, so it decodes as two malformed bytes, 0xDCC0 and 0xDC80.
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xDC00u + c;
    length = need;
    return cp;
}

// Decode refuses encoded surrogates, so a value in this range can only stand for a malformed byte.
// The range starts at 0xDC80 because bytes below 0x80 are plain ASCII.
bool IsMalformed(uint32_t cp, size_t length) { return length == 1 && cp >= 0xDC80 && cp <= 0xDCFF; }

// Expects a code point up to 0x10FFFF that is no surrogate, and does not check it. For example,
// 0xE9 is written as C3 A9.
void Encode(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

template <typename Map>
std::string MapCase(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t length;
        uint32_t cp = Decode(text, pos, length);
        if (IsMalformed(cp, length)) out.push_back(text[pos]);
        else Encode(out, map(cp));
        pos += length;
    }
    return out;
}

// The first UTF-16 unit of a character: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
// the high surrogate 0xD83D.
uint32_t FirstUnit(uint32_t cp) { return cp < 0x10000 ? cp : 0xD800 + ((cp - 0x10000) >> 10); }

int Sign(int64_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

#ifdef BRACKWEN_HAVE_ICU
struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

UCollator* CollatorFor(std::string_view locale) {
    // Collators are per thread; opening one is costly, comparing is not.
    thread_local std::map<std::string, std::unique_ptr<UCollator, CollatorCloser>, std::less<>> collators;
    // The transparent std::less<> lets the map be searched with a string_view, without building a
    // string first.
    auto it = collators.find(locale);
    if (it != collators.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    // ucol_open needs a terminated string, which a string_view does not promise.
    std::string name(locale);
    UCollator* collator = ucol_open(name.c_str(), &status);
    if (U_FAILURE(status)) collator = nullptr;
    // A failed open is stored too, as null, so a locale that cannot be opened is tried once per
    // thread. The map owns the collator, and the returned pointer is good until the thread ends.
    collators.emplace(std::move(name), std::unique_ptr<UCollator, CollatorCloser>(collator));
    return collator;
}
#endif

const char kBASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string ToLowerInvariant(std::string_view text) {
#ifdef BRACKWEN_HAVE_ICU
    return MapCase(text, [](uint32_t cp) { return static_cast<uint32_t>(u_tolower(static_cast<UChar32>(cp))); });
#else
    return MapCase(text, [](uint32_t cp) { return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp; });
#endif
}

std::string ToUpperInvariant(std::string_view text) {
#ifdef BRACKWEN_HAVE_ICU
    return MapCase(text, [](uint32_t cp) { return static_cast<uint32_t>(u_toupper(static_cast<UChar32>(cp))); });
#else
    return MapCase(text, [](uint32_t cp) { return cp >= 'a' && cp <= 'z' ? cp - 32 : cp; });
#endif
}

int CompareOrdinal(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        size_t la, lb;
        uint32_t ca = Decode(a, i, la);
        uint32_t cb = Decode(b, j, lb);
        if (ca != cb) {
            // Code point order and UTF-16 order differ above 0xFFFF: U+1F600 starts with unit
            // 0xD83D and so sorts before U+FF5E. When the first units are equal, both characters
            // share a high surrogate, and the code points order them as their low surrogates
            // would.
            uint32_t ua = FirstUnit(ca), ub = FirstUnit(cb);
            return ua != ub ? Sign(int64_t(ua) - int64_t(ub)) : Sign(int64_t(ca) - int64_t(cb));
        }
        i += la;
        j += lb;
    }
    // One text is a prefix of the other here, so the longer one is greater; equal texts give 0.
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

int CompareCulture(std::string_view a, std::string_view b, std::string_view locale) {
#ifdef BRACKWEN_HAVE_ICU
    if (UCollator* collator = CollatorFor(locale)) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult result = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                   static_cast<int32_t>(b.size()), &status);
        // A comparison that ICU reports as failed falls through to the ordinal one, as a null
        // collator does.
        if (U_SUCCESS(status)) return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
    }
#endif
    (void)locale;
    return CompareOrdinal(a, b);
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t length;
        uint32_t cp = Decode(text, pos, length);
        // A malformed byte counts as one unit, which matches the single unit ToUtf16 writes for
        // it.
        units += cp >= 0x10000 ? 2 : 1;
        pos += length;
    }
    return units;
}

std::string_view CutUtf8(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t length;
        Decode(text, pos, length);
        // For "a" followed by a three-byte character and a limit of 3, the second step would reach
        // 4, so only "a" is kept. The result is a view into the caller's text and must not outlive
        // it.
        if (pos + length > maxBytes) break;
        pos += length;
    }
    return text.substr(0, pos);
}

bool IsValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        size_t length;
        uint32_t cp = Decode(text, pos, length);
        if (IsMalformed(cp, length)) return false;
        pos += length;
    }
    return true;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t length;
        uint32_t cp = Decode(text, pos, length);
        // A malformed byte becomes U+FFFD, so the output is well-formed UTF-16 but the original
        // byte cannot be recovered from it.
        if (IsMalformed(cp, length)) cp = 0xFFFD;
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction: 0x1F600 gives the pair D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        pos += length;
    }
    return out;
}

std::string FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t unit = text[i];
        // The bound on i + 1 comes before the reads of the next unit, so a high surrogate at the
        // very end counts as unpaired and becomes U+FFFD below.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            Encode(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            Encode(out, 0xFFFD);
        } else {
            Encode(out, unit);
        }
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes go through uint8_t first; a negative char would otherwise spread its sign bits
        // over the whole value.
        uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out.push_back(kBASE64[v >> 18]);
        out.push_back(kBASE64[(v >> 12) & 63]);
        out.push_back(kBASE64[(v >> 6) & 63]);
        out.push_back(kBASE64[v & 63]);
    }
    size_t rest = bytes.size() - i;
    // One or two left-over bytes are padded with zero bits. The single byte "M" (0x4D) gives
    // indices 19 and 16, hence "TQ==".
    if (rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out.push_back(kBASE64[v >> 18]);
        out.push_back(kBASE64[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kBASE64[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<std::string> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') symbols.push_back(c);
    if (symbols.size() % 4 != 0) return fail("Base64 text length is not a multiple of four");
    // Counts '=' in the last two places only, and the loop accepts '=' only among that many final
    // symbols. "AB=C" counts one, which allows it at index 3 alone, so the '=' at index 2 is
    // refused.
    size_t padding = 0;
    if (!symbols.empty() && symbols.back() == '=') ++padding;
    if (symbols.size() >= 2 && symbols[symbols.size() - 2] == '=') ++padding;
    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    for (size_t i = 0; i < symbols.size(); i += 4) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = symbols[i + k];
            int value;
            if (c >= 'A' && c <= 'Z') value = c - 'A';
            else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
            else if (c >= '0' && c <= '9') value = c - '0' + 52;
            else if (c == '+') value = 62;
            else if (c == '/') value = 63;
            else if (c == '=' && i + k >= symbols.size() - padding) value = 0;
            else return fail(std::string("invalid Base64 character '") + c + "'");
            v = (v << 6) | static_cast<uint32_t>(value);
        }
        out.push_back(static_cast<char>(v >> 16));
        out.push_back(static_cast<char>((v >> 8) & 0xFF));
        out.push_back(static_cast<char>(v & 0xFF));
    }
    // Padding was decoded as zero bits and left one surplus byte per '=': "TQ==" first yields
    // three bytes and keeps one.
    out.resize(out.size() - padding);
    if (error) error->clear();
    return out;
}

Guid Guid::NewGuid() {
    std::array<uint8_t, 16> bytes{};
    // If OpenSSL's generator reports failure, the bytes are drawn from std::random_device instead.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<uint8_t>(device());
    }
    // The version sits in byte 7, not 6, because the third group is stored little-endian and byte
    // 7 is printed first. Byte 8 carries the variant, so the fourth group starts with 8, 9, a or
    // b.
    bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() >= 2 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, text.size() - 2);
    std::string hex;
    if (text.size() == 36) {
        for (size_t i = 0; i < text.size(); ++i) {
            bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            // Dashes must stand at these four places and nowhere else, which leaves exactly 32
            // characters in `hex` for the loop below.
            if (dash != (text[i] == '-')) return std::nullopt;
            if (!dash) hex.push_back(text[i]);
        }
    } else if (text.size() == 32) {
        hex = text;
    } else {
        return std::nullopt;
    }
    uint8_t values[16];
    for (size_t i = 0; i < 16; ++i) {
        int hi = HexValue(hex[2 * i]), lo = HexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        values[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // Text order to byte order: the first three groups are little-endian.
    static const int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::array<uint8_t, 16> bytes{};
    // The text "00112233" at the start is stored as 33 22 11 00. The order only swaps pairs of
    // places, so it is its own inverse and ToString can use the same table.
    for (size_t i = 0; i < 16; ++i) bytes[static_cast<size_t>(kOrder[i])] = values[i];
    return Guid(bytes);
}

std::string Guid::ToString() const {
    static const int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        // The indices count bytes, not characters: a dash before bytes 4, 6, 8 and 10 falls at
        // text positions 8, 13, 18 and 23.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        uint8_t b = m_Bytes[static_cast<size_t>(kOrder[i])];
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

bool Guid::IsEmpty() const {
    for (auto b : m_Bytes)
        if (b) return false;
    return true;
}

} // namespace platform
