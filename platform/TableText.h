#pragma once
// A table text (one top-level JSON array of rows) read in place, straight
// from its bytes, a window at a time. The readers check the grammar of every
// value they read or step over, strings' UTF-8 and raw control characters
// among it, the way simdjson's parser does, so a text is taken here exactly
// when simdjson would take it. A window may end anywhere: values start inside
// it and may run on past its end, where the text goes on; a row cut by the
// end is read again at the start of the next window. The last window is
// copied with room after it. Internal to platform/.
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

// The first byte at or after `p` that is not white space, or `end` when it comes first.
[[gnu::always_inline]] inline const char* SkipBlank(const char* p, const char* end) {
    if (p < end && static_cast<unsigned char>(*p) > ' ') [[likely]]
        return p;
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    return p;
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

// The closing quote of the string whose text starts at `p`, when every byte
// before it is printable ASCII and none is a backslash; null for any other
// string, which the careful scan below reads, and when no quote comes in a
// block that starts before `end`. The blocks of 16 read start before `end`,
// whose margin holds them; the quote found may lie past `end`.
[[gnu::always_inline]] inline const char* PlainStringEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8('"');
    const __m128i backslashes = _mm_set1_epi8('\\');
    // Below a space, or past ASCII as a signed byte.
    const __m128i spaces = _mm_set1_epi8(' ');
    for (; p < end; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned atQuote = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quotes)));
        const unsigned stops = atQuote | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, backslashes)));
        const unsigned others = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, spaces)));
        if (stops) {
            const unsigned first = stops & (0u - stops);
            if ((atQuote & first) && (others & (first - 1)) == 0) [[likely]]
                return p + __builtin_ctz(stops);
            return nullptr;
        }
        if (others) return nullptr;
    }
#else
    (void)p;
    (void)end;
#endif
    return nullptr;
}

// The closing quote of the string whose text starts at `p`, found before
// `end`, with its bytes checked as simdjson checks them: no raw control
// character, and UTF-8 throughout. `escaped` tells whether it has escapes,
// which are read (and checked) apart. Null when malformed, or, with `cut`
// set, when `end` comes first.
const char* CheckedStringEnd(const char* p, const char* end, bool& escaped, bool& cut);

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

// Reads the number token at `p`: just past it, or null on anything that is
// not a JSON number ending at white space or punctuation, on an integer
// beyond 64 bits and on a double beyond the range.
[[gnu::always_inline]] inline const char* ReadNumber(const char* p, Number& out) {
    const char* start = p;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* digits = p;
    uint64_t value = 0;
    if (*p == '0') {
        ++p;
    } else {
        if (!IsDigit(*p)) return nullptr;
        while (IsDigit(*p)) value = value * 10 + static_cast<uint64_t>(*p++ - '0');
    }
    const size_t count = static_cast<size_t>(p - digits);
    if (*p != '.' && *p != 'e' && *p != 'E') {
        if (!IsTokenEnd(*p)) return nullptr;
        // Twenty digits may run past 64 bits; the wrapped value is right when they do not.
        if (count > 20 || (count == 20 && std::memcmp(digits, "18446744073709551615", 20) > 0)) return nullptr;
        if (!negative) {
            if (value <= static_cast<uint64_t>(INT64_MAX)) {
                out.Kind = 'l';
                out.Integer = static_cast<int64_t>(value);
            } else {
                out.Kind = 'u';
                out.Unsigned = value;
            }
            return p;
        }
        if (value > static_cast<uint64_t>(INT64_MAX) + 1) return nullptr;
        out.Kind = 'l';
        out.Integer = static_cast<int64_t>(0 - value);
        return p;
    }
    if (*p == '.') {
        ++p;
        if (!IsDigit(*p)) return nullptr;
        while (IsDigit(*p)) ++p;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!IsDigit(*p)) return nullptr;
        while (IsDigit(*p)) ++p;
    }
    if (!IsTokenEnd(*p)) return nullptr;
    double number = 0;
    const auto result = std::from_chars(start, p, number);
    if (result.ec != std::errc() || result.ptr != p) return nullptr;
    out.Kind = 'd';
    out.Double = number;
    return p;
}

} // namespace tabletext

// A string's text and the byte just past its closing quote; a view without
// data (a fault noted) when it cannot be read.
struct TextSpan {
    std::string_view Text;
    const char* After = nullptr;
};

class TableText {
public:
    static constexpr size_t kWINDOW_BYTES = 256 << 10;
    // simdjson's own nesting limit.
    static constexpr int kMAX_DEPTH = 1024;

    // A fault met while reading: the window ended inside a value, or the text is malformed.
    enum kFAULT : uint8_t { kNONE, kSHORT, kBAD };

    explicit TableText(std::string_view text, size_t windowBytes = kWINDOW_BYTES);
    TableText(const TableText&) = delete;
    TableText& operator=(const TableText&) = delete;

    // Opens the window that starts at byte `from`, at least `least` bytes
    // long where the text allows. False when nothing of the text is left.
    bool Window(size_t from, size_t least = 0);
    // The window reaches the end of the text.
    bool Final() const { return m_Final; }
    size_t Begin() const { return m_Begin; }
    // Just past the window.
    size_t End() const { return m_Begin + static_cast<size_t>(m_End - m_Bytes); }
    // The window's first byte, and the place of a byte of it in the text.
    const char* First() const { return m_Bytes; }
    size_t Offset(const char* p) const { return m_Begin + static_cast<size_t>(p - m_Bytes); }
    // Whether a value may start at `p`: values start inside the window.
    bool Inside(const char* p) const { return p < m_End; }

    kFAULT Fault() const { return m_Fault; }
    void ClearFault() { m_Fault = kNONE; }
    // Notes a fault; null for the place after a value, which no value has.
    const char* Fail(kFAULT fault) {
        if (m_Fault != kBAD) m_Fault = fault;
        return nullptr;
    }
    // The same, for a reader's false.
    bool Stop(kFAULT fault) {
        Fail(fault);
        return false;
    }

    // The first byte at or after `p` that is not white space; the window's end when it comes first.
    [[gnu::always_inline]] const char* Blank(const char* p) const { return tabletext::SkipBlank(p, m_End); }
    // The first byte of the next token at or after `p`; null (a fault noted) when the window ends first.
    [[gnu::always_inline]] const char* Token(const char* p) {
        p = Blank(p);
        if (p < m_End) [[likely]]
            return p;
        return Fail(kSHORT);
    }

    // Just past the value at `at`, its whole grammar checked; null on a fault.
    const char* Skip(const char* at) {
        const char c = *at;
        if (c == '{' || c == '[') return SkipContainer(at);
        return SkipScalar(at);
    }
    // The number at `at`, read and checked: just past it, or null (with no
    // fault) when it is not a number at all.
    [[gnu::always_inline]] const char* ReadNumber(const char* p, tabletext::Number& out) {
        // Most numbers in a table are plain integers of a few digits: read in line, the rest apart.
        uint64_t value = 0;
        if (const int length = tabletext::ShortInteger(p, value); length > 0 && tabletext::IsTokenEnd(p[length])) {
            out.Kind = 'l';
            out.Integer = static_cast<int64_t>(value);
            return p + length;
        }
        if (*p != '-' && !tabletext::IsDigit(*p)) return nullptr;
        return ReadNumberSlowly(p, out);
    }
    // The literal at `p` is "true", "false" or "null" as `c` says, ending as
    // a token must: just past it, or null.
    const char* CheckLiteral(const char* p, char c) const {
        uint32_t word;
        switch (c) {
        case 't': std::memcpy(&word, p, 4); return word == Word("true") && tabletext::IsTokenEnd(p[4]) ? p + 4 : nullptr;
        case 'n': std::memcpy(&word, p, 4); return word == Word("null") && tabletext::IsTokenEnd(p[4]) ? p + 4 : nullptr;
        default: std::memcpy(&word, p + 1, 4); return *p == 'f' && word == Word("alse") && tabletext::IsTokenEnd(p[5]) ? p + 5 : nullptr;
        }
    }
    // The text of the string at `at`: in place when it is plain ASCII without
    // escapes, which is read in line; otherwise checked apart, its UTF-8 and
    // raw control characters as simdjson checks them, and its escapes read
    // into a scratch buffer kept for nesting `depth`. Returned by value, so
    // that it stays in registers.
    [[gnu::always_inline]] TextSpan ReadString(const char* at, int depth) {
        if (const char* quote = tabletext::PlainStringEnd(at + 1, m_End)) [[likely]]
            return {std::string_view(at + 1, static_cast<size_t>(quote - at - 1)), quote + 1};
        return ReadStringSlowly(at, depth);
    }
    // The elements of the array at `at`, or 0 when the window ends first or it is malformed.
    uint32_t CountElements(const char* at);

    // Just past the value read last, once it has been read whole; null until then.
    const char* Next = nullptr;
    // The nesting of the value being read (the table itself is 1).
    int Depth = 0;

private:
    static constexpr uint32_t Word(const char (&text)[5]) {
        return static_cast<uint32_t>(static_cast<unsigned char>(text[0])) | static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(text[3])) << 24;
    }
    const char* ReadNumberSlowly(const char* p, tabletext::Number& out);
    TextSpan ReadStringSlowly(const char* at, int depth);
    // Just past the closing quote of the string at `at`, its bytes checked;
    // `escaped` tells whether it has escapes. Null on a fault.
    const char* ScanString(const char* at, bool& escaped);
    const char* SkipScalar(const char* at);
    const char* SkipContainer(const char* at);

    std::string_view m_Text;
    size_t m_WindowBytes;
    const char* m_Bytes = nullptr;
    // Values start before it; the bytes a little way past it can be read.
    const char* m_End = nullptr;
    size_t m_Begin = 0;
    bool m_Final = false;
    kFAULT m_Fault = kNONE;
    // The last window, copied with room to read past its end.
    std::unique_ptr<char[]> m_Copy;
    size_t m_CopyCapacity = 0;
    // A deque, so texts read at outer levels stay where they are.
    std::deque<std::string> m_Scratch;
    std::vector<bool> m_Arrays;
};

} // namespace platform
