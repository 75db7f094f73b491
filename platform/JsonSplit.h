#pragma once
// The array splitter behind JsonTape::SplitArray and the table reader: cuts a
// big top-level array into runs of whole elements, scanning 64 bytes at a
// time for quotes, backslashes and brackets. Internal to platform/.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::jsonsplit {

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool IsBlankRun(std::string_view run) {
    for (char c : run)
        if (!IsSpace(c)) return false;
    return true;
}

// The bytes of interest in a 64-byte block, one bit per byte.
struct BlockBits {
    uint64_t Quote = 0;
    uint64_t Backslash = 0;
    uint64_t Open = 0;  // '[' or '{'
    uint64_t Close = 0; // ']' or '}'
};

// '[' and '{', ']' and '}' differ only in the 0x20 bit.
inline BlockBits ScanBlock(const char* block) {
    BlockBits bits;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i fold = _mm_set1_epi8(0x20);
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const __m128i folded = _mm_or_si128(bytes, fold);
        const int shift = 16 * part;
        bits.Quote |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quote)))) << shift;
        bits.Backslash |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, backslash)))) << shift;
        bits.Open |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, open)))) << shift;
        bits.Close |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, close)))) << shift;
    }
#else
    for (int i = 0; i < 64; ++i) {
        const unsigned char c = static_cast<unsigned char>(block[i]);
        const unsigned char folded = c | 0x20;
        bits.Quote |= static_cast<uint64_t>(c == '"') << i;
        bits.Backslash |= static_cast<uint64_t>(c == '\\') << i;
        bits.Open |= static_cast<uint64_t>(folded == '{') << i;
        bits.Close |= static_cast<uint64_t>(folded == '}') << i;
    }
#endif
    return bits;
}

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

// Each bit set where an odd number of bits is set at or below it.
inline uint64_t PrefixXor(uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

// Cuts `text`, a top-level array longer than two slices, into runs of about
// `sliceBytes` (without the brackets and the commas between runs); false when
// it is not such an array or would give one run. A run is cut after an
// element that is a container, at the comma after it. `rows`, when given,
// counts the elements that are containers. `scan` reads one 64-byte block.
template <typename Scan>
bool Split(std::string_view text, size_t sliceBytes, std::vector<std::string_view>& runs, size_t* rows, Scan&& scan) {
    runs.clear();
    if (rows) *rows = 0;
    if (text.size() <= 2 * sliceBytes) return false;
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
        const BlockBits bits = scan(block);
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
            if (rows) ++*rows;
            if (at + 1 - start >= sliceBytes) {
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

} // namespace platform::jsonsplit
