#pragma once
// A table text (one top-level JSON array of rows) read in place, a window at
// a time. simdjson's first stage indexes each window: the structural
// characters and the first byte of every scalar, with UTF-8, unclosed strings
// and raw control characters in strings checked. The readers walk that index
// and check the grammar of every value they read or step over, the way
// simdjson's parser does, so a text is taken here exactly when simdjson would
// take it. A window ends just after a '}' some way on; a row cut by the end
// is read again at the start of the next window. Internal to platform/.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace tabletext {

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// What may follow a number or a literal.
inline bool IsTokenEnd(char c) {
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case ',':
    case ']':
    case '}':
    case ':': return true;
    default: return false;
    }
}

// The first quote or backslash at or after `p`; the bytes read ahead in
// blocks of 16 are inside the window or its margin.
// `quote` tells whether it is the quote, from the comparison itself rather
// than from reading the byte again after the search.
[[gnu::always_inline]] inline const char* FindQuoteOrEscape(const char* p, bool& quote) {
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8('"');
    const __m128i backslashes = _mm_set1_epi8('\\');
    for (;; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned atQuote = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quotes)));
        const unsigned either = atQuote | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, backslashes)));
        if (either) {
            quote = (atQuote & (either & (0u - either))) != 0;
            return p + __builtin_ctz(either);
        }
    }
#else
    while (*p != '"' && *p != '\\') ++p;
    quote = *p == '"';
    return p;
#endif
}

inline const char* FindQuoteOrEscape(const char* p) {
    bool quote = false;
    return FindQuoteOrEscape(p, quote);
}

// The digit bytes among eight loaded at once, as a byte mask of those that
// are not: a byte is a digit when it is not above '9', not below '0' and not
// past ASCII. The sums' carries and borrows run only from a byte that is not one.
inline uint64_t NotDigits(uint64_t bytes) {
    return ((bytes + 0x4646464646464646ull) | (bytes - 0x3030303030303030ull) | bytes) & 0x8080808080808080ull;
}

// The value of `length` (1 to 8) digits at the bottom of `bytes`, loaded from the text.
inline uint64_t DigitsValue(uint64_t bytes, int length) {
    // The digits moved to the top, as eight digits with leading zeros, then folded in pairs.
    uint64_t x = (bytes - 0x3030303030303030ull) << (8 * (8 - length));
    x = x * 10 + (x >> 8);
    return (((x & 0x000000FF000000FFull) * 0x000F424000000064ull) + (((x >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >> 32;
}

// The value and length of a run of one to fifteen digits at `p` that does
// not start with a zero followed by more; 0 for anything else. The bytes
// after `p` are in the window or its margin.
[[gnu::always_inline]] inline int ShortInteger(const char* p, uint64_t& value) {
    uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    const uint64_t others = NotDigits(bytes);
    if (others) [[likely]] {
        const int length = __builtin_ctzll(others) >> 3;
        if (length == 0 || (length > 1 && *p == '0')) return 0;
        value = DigitsValue(bytes, length);
        return length;
    }
    if (*p == '0') return 0;
    uint64_t more;
    std::memcpy(&more, p + 8, sizeof more);
    const uint64_t moreOthers = NotDigits(more);
    if (!moreOthers) return 0;
    const int extra = __builtin_ctzll(moreOthers) >> 3;
    static constexpr uint64_t kPOWERS[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    value = DigitsValue(bytes, 8) * kPOWERS[extra] + (extra ? DigitsValue(more, extra) : 0);
    return 8 + extra;
}

// A number as simdjson keeps it: an integer that fits int64_t ('l'), a
// bigger one that fits uint64_t ('u'), or a double ('d').
struct Number {
    char Kind = 0;
    int64_t Integer = 0;
    uint64_t Unsigned = 0;
    double Double = 0;
};

// Reads the number token at `p`. False on anything that is not a JSON number
// ending at white space or punctuation, on an integer beyond 64 bits and on a
// double beyond the range.
[[gnu::always_inline]] inline bool ReadNumber(const char* p, Number& out) {
    const char* start = p;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* digits = p;
    uint64_t value = 0;
    if (*p == '0') {
        ++p;
    } else {
        if (!IsDigit(*p)) return false;
        while (IsDigit(*p)) value = value * 10 + static_cast<uint64_t>(*p++ - '0');
    }
    const size_t count = static_cast<size_t>(p - digits);
    if (*p != '.' && *p != 'e' && *p != 'E') {
        if (!IsTokenEnd(*p)) return false;
        // Twenty digits may run past 64 bits; the wrapped value is right when they do not.
        if (count > 20 || (count == 20 && std::memcmp(digits, "18446744073709551615", 20) > 0)) return false;
        if (!negative) {
            if (value <= static_cast<uint64_t>(INT64_MAX)) {
                out.Kind = 'l';
                out.Integer = static_cast<int64_t>(value);
            } else {
                out.Kind = 'u';
                out.Unsigned = value;
            }
            return true;
        }
        if (value > static_cast<uint64_t>(INT64_MAX) + 1) return false;
        out.Kind = 'l';
        out.Integer = static_cast<int64_t>(0 - value);
        return true;
    }
    if (*p == '.') {
        ++p;
        if (!IsDigit(*p)) return false;
        while (IsDigit(*p)) ++p;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!IsDigit(*p)) return false;
        while (IsDigit(*p)) ++p;
    }
    if (!IsTokenEnd(*p)) return false;
    double number = 0;
    const auto result = std::from_chars(start, p, number);
    if (result.ec != std::errc() || result.ptr != p) return false;
    out.Kind = 'd';
    out.Double = number;
    return true;
}

} // namespace tabletext

class TableText {
public:
    static constexpr size_t kWINDOW_BYTES = 256 << 10;
    // simdjson's own nesting limit.
    static constexpr int kMAX_DEPTH = 1024;

    // A fault met while reading: the window ended inside a value, or the text is malformed.
    enum kFAULT : uint8_t { kNONE, kSHORT, kBAD };

    explicit TableText(std::string_view text, size_t windowBytes = kWINDOW_BYTES);
    ~TableText();
    TableText(const TableText&) = delete;
    TableText& operator=(const TableText&) = delete;

    // Indexes the window that starts at byte `from`, at least `least` bytes
    // long where the text allows. False when its bytes are malformed.
    bool Index(size_t from, size_t least = 0);
    // The window reaches the end of the text.
    bool Final() const { return m_Final; }
    size_t Begin() const { return m_Begin; }
    // Just past the window.
    size_t End() const { return m_Begin + m_Length; }

    uint32_t Count() const { return m_Count; }
    char At(uint32_t i) const { return m_Bytes[m_Places[i]]; }
    const char* Pointer(uint32_t i) const { return m_Bytes + m_Places[i]; }
    size_t Offset(uint32_t i) const { return m_Begin + m_Places[i]; }

    kFAULT Fault() const { return m_Fault; }
    void ClearFault() { m_Fault = kNONE; }
    // Notes a fault; 0 for the place after a value, which no value has.
    uint32_t Fail(kFAULT fault) {
        if (m_Fault != kBAD) m_Fault = fault;
        return 0;
    }

    // The place after the value at `at`, its whole grammar checked; 0 on a fault.
    uint32_t Skip(uint32_t at) {
        if (at >= m_Count) return Fail(kSHORT);
        const char c = At(at);
        if (c == '{' || c == '[') return SkipContainer(at);
        return CheckScalar(at) ? at + 1 : Fail(kBAD);
    }
    // The number at `at`, read and checked; false (with no fault) when it is not a number.
    [[gnu::always_inline]] bool ReadNumber(uint32_t at, tabletext::Number& out) {
        const char* p = Pointer(at);
        // Most numbers in a table are plain integers of a few digits: read in line, the rest apart.
        uint64_t value = 0;
        if (const int length = tabletext::ShortInteger(p, value); length > 0 && tabletext::IsTokenEnd(p[length])) {
            out.Kind = 'l';
            out.Integer = static_cast<int64_t>(value);
            return true;
        }
        if (*p != '-' && !tabletext::IsDigit(*p)) return false;
        return ReadNumberSlowly(p, out);
    }
    // The literal at `at` is "true", "false" or "null" as `c` says, ending as a token must.
    bool CheckLiteral(uint32_t at, char c) const {
        const char* p = Pointer(at);
        uint32_t word;
        switch (c) {
        case 't': std::memcpy(&word, p, 4); return word == Word("true") && tabletext::IsTokenEnd(p[4]);
        case 'n': std::memcpy(&word, p, 4); return word == Word("null") && tabletext::IsTokenEnd(p[4]);
        default: std::memcpy(&word, p + 1, 4); return *p == 'f' && word == Word("alse") && tabletext::IsTokenEnd(p[5]);
        }
    }
    // The text of the string at `at`, its escapes read into a scratch buffer
    // kept for nesting `depth` when it has any; a view without data (a fault
    // noted) on an escape JSON does not have. Returned by value, so that the
    // view stays in registers: written through memory in two halves and read
    // back whole, it stalls the load.
    [[gnu::always_inline]] std::string_view ReadString(uint32_t at, int depth) {
        const char* p = Pointer(at) + 1;
        bool closed = false;
        const char* q = tabletext::FindQuoteOrEscape(p, closed);
        if (closed) [[likely]]
            return std::string_view(p, static_cast<size_t>(q - p));
        return ReadEscapedString(p, q, depth);
    }
    // The elements of the array at `at`, or 0 when the window ends first.
    uint32_t CountElements(uint32_t at) const;
    // The bytes of the value at `at`, which ends before place `end`.
    std::string_view ValueText(uint32_t at, uint32_t end) const;

    // The place after the value read last, once it has been read whole; 0 until then.
    uint32_t Next = 0;
    // The nesting of the value being read (the table itself is 1).
    int Depth = 0;

private:
    static constexpr uint32_t Word(const char (&text)[5]) {
        return static_cast<uint32_t>(static_cast<unsigned char>(text[0])) | static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(text[3])) << 24;
    }
    bool ReadNumberSlowly(const char* p, tabletext::Number& out);
    std::string_view ReadEscapedString(const char* p, const char* escape, int depth);
    uint32_t SkipContainer(uint32_t at);
    bool CheckScalar(uint32_t at);

    struct Stage;
    std::string_view m_Text;
    size_t m_WindowBytes;
    std::unique_ptr<Stage> m_Stage;
    const char* m_Bytes = nullptr;
    const uint32_t* m_Places = nullptr;
    uint32_t m_Count = 0;
    size_t m_Begin = 0;
    size_t m_Length = 0;
    bool m_Final = false;
    kFAULT m_Fault = kNONE;
    // A deque, so texts read at outer levels stay where they are.
    std::deque<std::string> m_Scratch;
    std::vector<bool> m_Arrays;
};

} // namespace platform
