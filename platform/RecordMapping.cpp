#include "platform/RecordMapping.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::mapping {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool ParseForMapping(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
    if (IsBlank(text)) {
        out = nlohmann::ordered_json::object();
        return true;
    }
    try {
        out = nlohmann::ordered_json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& ex) {
        if (error) *error = ex.what();
        out = nlohmann::ordered_json();
        return false;
    }
}

namespace {

#if defined(__x86_64__)
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsBlankRun(std::string_view run) {
    for (char c : run)
        if (!IsSpace(c)) return false;
    return true;
}

// The bytes of interest in a 64-byte block, one bit per byte; '[' and '{',
// ']' and '}' differ only in the 0x20 bit.
struct BlockBits {
    uint64_t Quote = 0;
    uint64_t Backslash = 0;
    uint64_t Open = 0;
    uint64_t Close = 0;
};

// The bytes escaped by a backslash: the second of each pair in a run of
// backslashes. `carry` tells whether the previous block's last byte escapes
// this block's first.
inline uint64_t EscapedBytes(uint64_t backslash, uint64_t& carry) {
    constexpr uint64_t kEVEN = 0x5555555555555555ull;
    backslash &= ~carry;
    const uint64_t followsEscape = backslash << 1 | carry;
    const uint64_t oddStarts = backslash & ~kEVEN & ~followsEscape;
    uint64_t evenStarts = 0;
    carry = __builtin_add_overflow(oddStarts, backslash, &evenStarts) ? 1 : 0;
    return (kEVEN ^ (evenStarts << 1)) & followsEscape;
}

inline uint64_t PrefixXor(uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

__attribute__((target("avx2"), always_inline)) inline void ScanAvx2(const char* block, BlockBits& bits) {
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i backslash = _mm256_set1_epi8('\\');
    const __m256i open = _mm256_set1_epi8('{');
    const __m256i close = _mm256_set1_epi8('}');
    const __m256i fold = _mm256_set1_epi8(0x20);
    for (int part = 0; part < 2; ++part) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * part));
        const __m256i folded = _mm256_or_si256(bytes, fold);
        const int shift = 32 * part;
        bits.Quote |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, quote)))) << shift;
        bits.Backslash |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, backslash))))
                          << shift;
        bits.Open |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, open)))) << shift;
        bits.Close |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, close)))) << shift;
    }
}

// Cuts the text like JsonTape::SplitArray and counts the elements that are
// containers, which in a table is every row.
__attribute__((target("avx2"))) bool SplitAvx2(std::string_view text, std::vector<std::string_view>& runs, size_t& rows) {
    runs.clear();
    rows = 0;
    if (text.size() <= 2 * JsonTape::kSLICE_BYTES) return false;
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i == text.size() || text[i] != '[') return false;
    size_t start = ++i;
    int depth = 1;
    size_t end = std::string_view::npos;
    uint64_t escapeCarry = 0;
    uint64_t inText = 0;
    char tail[64];
    for (size_t base = i; base < text.size() && end == std::string_view::npos; base += 64) {
        const char* block = text.data() + base;
        if (text.size() - base < 64) {
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, block, text.size() - base);
            block = tail;
        }
        BlockBits bits;
        ScanAvx2(block, bits);
        const uint64_t quotes = bits.Quote & ~EscapedBytes(bits.Backslash, escapeCarry);
        const uint64_t texts = PrefixXor(quotes) ^ inText;
        inText = static_cast<uint64_t>(static_cast<int64_t>(texts) >> 63);
        uint64_t brackets = (bits.Open | bits.Close) & ~texts;
        while (brackets) {
            const int bit = __builtin_ctzll(brackets);
            brackets &= brackets - 1;
            if (bits.Open >> bit & 1) {
                ++depth;
                continue;
            }
            const size_t at = base + static_cast<size_t>(bit);
            if (--depth == 0) {
                // The array must close with its own bracket.
                if (text[at] != ']') return false;
                end = at;
                break;
            }
            if (depth != 1) continue;
            ++rows;
            if (at + 1 - start >= JsonTape::kSLICE_BYTES) {
                size_t comma = at + 1;
                while (comma < text.size() && IsSpace(text[comma])) ++comma;
                if (comma < text.size() && text[comma] == ',') {
                    runs.push_back(text.substr(start, at + 1 - start));
                    start = comma + 1;
                }
            }
        }
    }
    if (end == std::string_view::npos || !IsBlankRun(text.substr(end + 1))) return false;
    runs.push_back(text.substr(start, end - start));
    // Each run must hold elements, or "[1,]" would pass as "[1]" and "[]".
    for (std::string_view run : runs)
        if (IsBlankRun(run)) return false;
    return runs.size() > 1;
}

#endif

} // namespace

bool SplitTable(std::string_view text, std::vector<std::string_view>& runs, size_t& rows) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return SplitAvx2(text, runs, rows);
#endif
    rows = 0;
    return JsonTape::SplitArray(text, runs);
}

} // namespace platform::mapping
