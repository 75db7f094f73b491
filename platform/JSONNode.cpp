/*
 * Reads JSON text into flat documents, lets handles read and change them, and writes them back as
 * text. A document is one shared Data: Slots holds every value, Texts the bytes of strings and
 * keys, Lists the children of containers that were changed or merged, Links the handles to values
 * shared from other documents. A node is a document pointer plus a slot index. TryParse runs the
 * direct reader first and, when that declines, replays nlohmann's events into a JSONNodeBuilder;
 * simdjson tapes and nlohmann values have their own fillers. Changes append new slots and repoint
 * a child list, so a handle to an older value keeps reading it.
 */
#include "platform/JSONNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_set>

#include "platform/Format.h"
#include "platform/JsonEscapes.h"
#include "platform/JsonTape.h"
#include "platform/TableText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <simdjson.h>

namespace platform {
namespace {

// Deeper texts are refused: they only come from broken or hostile input, and
// the tree's destruction and writing recurse.
constexpr int kMAX_DEPTH = 512;

const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

// Turns a double into an integer type without an out-of-range cast, which C++ leaves undefined.
// NaN gives 0, 1e19 as int64_t gives INT64_MAX, and a value in range loses its fraction towards
// zero, so 2.9 gives 2.
template <typename T>
T SaturateDouble(double value) {
    if (std::isnan(value)) return 0;
    // INT64_MAX has no exact double and rounds up to 2^63, one past the range. The comparison
    // therefore has to be >=: with > the value 2^63 itself would get through to the cast.
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

// The integer reading is tried first because a detour through double would round whole numbers
// above 2^53. A text that parses just as a double is truncated and clamped, and a text that parses
// as neither gives 0.
int64_t StringToLong(const std::string& text) {
    int64_t integer = 0;
    if (TryParseLong(text, integer)) return integer;
    double number = 0;
    if (TryParseDouble(text, number)) return SaturateDouble<int64_t>(number);
    return 0;
}

void AppendEscaped(std::string& out, std::string_view text) {
    out.push_back('"');
    static const char* const kHex = "0123456789abcdef";
    const char* const bytes = text.data();
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        // A run of bytes written as they are goes out in one append: texts are
        // mostly such runs, and a build without optimisation pays per call.
        size_t plain = i;
        // The run ends at a control character, a quote, a backslash or any byte from 0x80 up; the
        // code below deals with that one byte or sequence and the loop then looks for the next
        // run.
        while (plain < size) {
            const auto b = static_cast<unsigned char>(bytes[plain]);
            if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
            ++plain;
        }
        if (plain > i) {
            out.append(bytes + i, plain - i);
            i = plain;
            if (i == size) break;
        }
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
            }
            ++i;
            continue;
        }
        // Copy a well-formed UTF-8 sequence; replace a malformed byte.
        size_t length = 0;
        // The code point is gathered from the payload bits of each byte. E2 82 AC starts with 2,
        // becomes 0x82 after the second byte and 0x20AC after the third.
        uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) { length = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { length = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { length = 4; cp = c & 0x07; }
        // A sequence cut off by the end of the text fails here, before any continuation byte is
        // read. A stray continuation byte matches none of the lead patterns, keeps length 0 and
        // fails as well.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (valid) {
            // Indexed by sequence length: the smallest code point that needs that many bytes. It
            // rejects overlong forms such as C0 80, which decodes to 0 although two bytes must
            // give at least 0x80. Surrogates and values above 0x10FFFF are rejected in the same
            // test.
            static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = cp >= kMin[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Writes U+FFFD and moves on by a single byte, so the bytes after a bad lead are
            // judged afresh. A text ending in E2 82 therefore yields two replacement characters.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

// The shortest digits that read back as the same double, laid out as the reference writer
// does: plain notation for decimal exponents from -4 to 15 ("0.0001", "1e+16", "1e-05"), and
// always recognisable as a floating-point number when read back ("5.0").
void AppendDouble(std::string& out, double value) {
    // JSON has no notation for NaN or infinity, so they are written as null and read back as null,
    // not as a number.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    // Scientific form gives the digits and the exponent apart, which the layouts below need.
    // 1234.5 comes out as 1.2345e+03, so the digits are 12345, k is 5 and n is 4.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    if (!text.empty() && text.front() == '-') {
        out.push_back('-');
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    std::string digits(text.substr(0, e));
    std::erase(digits, '.');
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus sign, so a plus is stepped over first.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    // The value is 0.digits × 10^n.
    const int k = static_cast<int>(digits.size());
    // n is the number of digits before the decimal point. 1234.5 has n = 4 and k = 5 and is split
    // after four digits; 5 has n = k = 1 and gets ".0"; 0.00012 has n = -3 and gets three zeros
    // after "0."; 1e15 has n = 16 and is written as 1e+15.
    const int n = exponent + 1;
    if (k <= n && n <= 15) {
        out += digits;
        out.append(static_cast<size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 15) {
        out.append(digits, 0, static_cast<size_t>(n));
        out.push_back('.');
        out.append(digits, static_cast<size_t>(n));
    } else if (-4 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        const int shown = n - 1;
        out += shown < 0 ? "e-" : "e+";
        const int magnitude = shown < 0 ? -shown : shown;
        // The exponent is padded to at least two digits, so an exponent of -5 is written e-05.
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
    }
}

// An indent of 0 still breaks the line and adds no spaces. Callers skip this function altogether
// for compact output, which a negative indent stands for.
void AppendIndent(std::string& out, int indent, int depth) {
    out.push_back('\n');
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
}


using Data = JSONNode::Data;
using Slot = JSONNode::Data::Slot;
using View = JSONNode::View;

void Write(std::string& out, View node, int indent, int depth);

// Arrays and objects share one item writer; a null key pointer marks an array element. The writer
// returns true so that the visit goes on to the next child.
void WriteContainer(std::string& out, View node, int indent, int depth, bool object) {
    bool first = true;
    auto item = [&](std::string_view* key, View value) {
        if (!first) out.push_back(',');
        first = false;
        if (indent >= 0) AppendIndent(out, indent, depth + 1);
        if (key) {
            AppendEscaped(out, *key);
            out += indent >= 0 ? ": " : ":";
        }
        Write(out, value, indent, depth + 1);
        return true;
    };
    out.push_back(object ? '{' : '[');
    if (object) node.ForEachMember([&](std::string_view key, View value) { return item(&key, value); });
    else node.ForEachElement([&](View value) { return item(nullptr, value); });
    // `first` is still set when no child was visited. Such a container is closed on the same line,
    // so indented output shows {} or [] without a break between the brackets.
    if (first) {
        out.push_back(object ? '}' : ']');
        return;
    }
    if (indent >= 0) AppendIndent(out, indent, depth);
    out.push_back(object ? '}' : ']');
}

// Writes one value and recurses through WriteContainer. It expects a view that already stands on
// the value itself: an alias or link slot has no case here and would come out as null.
void Write(std::string& out, View node, int indent, int depth) {
    if (node.IsNone()) {
        out += "null";
        return;
    }
    const Slot& slot = node.Document()->Slots[node.Index()];
    switch (slot.Kind) {
    case Data::kFALSE: out += "false"; return;
    case Data::kTRUE: out += "true"; return;
    case Data::kINTEGER: {
        // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion cannot
        // run out of room.
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, slot.Integer);
        out.append(buffer, result.ptr);
        return;
    }
    case Data::kDOUBLE: AppendDouble(out, slot.Double); return;
    case Data::kSTRING: AppendEscaped(out, node.Text()); return;
    case Data::kARRAY: WriteContainer(out, node, indent, depth, false); return;
    case Data::kOBJECT: WriteContainer(out, node, indent, depth, true); return;
    default: out += "null"; return;
    }
}

// An empty text counts as blank too. TryParse relies on this to answer such texts with an empty
// object before any reader sees them.
bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

// Hashes the first 8 bytes, up to 8 bytes from the end, and the length. A 12-byte key gives bytes
// 0 to 7 and 8 to 11; in a 20-byte key bytes 8 to 11 take no part. Keys that differ just there
// collide, so a caller must still compare the whole keys, as MergeRepeatedKeys does.
uint64_t KeyHash(std::string_view key) {
    uint64_t a = 0;
    uint64_t b = 0;
    const size_t n = key.size();
    std::memcpy(&a, key.data(), std::min<size_t>(n, 8));
    if (n > 8) std::memcpy(&b, key.data() + n - std::min<size_t>(n - 8, 8), std::min<size_t>(n - 8, 8));
    uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (n * 0x165667B19E3779F9ull);
    return h ^ (h >> 29);
}


// ---- Reading a text straight from its bytes ----

using tabletext::IsDigit;
using tabletext::IsTokenEnd;
using tabletext::SkipBlank;

// Compares two runs of the padded text.
bool SameBytes(const char* a, const char* b, uint32_t length) {
#if defined(__SSE2__)
    // Both loads take 16 bytes however short the run is, so both pointers need readable bytes
    // after them, which PaddedText provides. The mask then drops the lanes past the end: for
    // length 5 it is 0x1F, and differences in the other eleven bytes do not count.
    if (length <= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const unsigned equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
        const unsigned wanted = length == 16 ? 0xFFFFu : (1u << length) - 1;
        return (equal & wanted) == wanted;
    }
#endif
    return std::memcmp(a, b, length) == 0;
}

// Reads the number token at `p` as the reference parser does: an integer that
// fits int64_t stays one, any other number becomes the nearest double. False
// on anything that is not a JSON number ending at white space or punctuation,
// and on a double beyond the range; otherwise just past the number.
[[gnu::always_inline]] inline const char* ReadNumber(const char* p, Slot& out) {
    // Most numbers of an answer are short plain integers, read eight digits at a time.
    if (uint64_t value = 0; const int length = tabletext::ShortInteger(p, value)) {
        // The digits count as a whole number only if the token ends right after them. Otherwise,
        // as with a fraction or an exponent, nothing has been stored yet and the general path
        // starts again from `p`.
        if (IsTokenEnd(p[length])) [[likely]] {
            out.Kind = Data::kINTEGER;
            out.Integer = static_cast<int64_t>(value);
            return p + length;
        }
    }
    const char* start = p;
    const bool negative = *p == '-';
    if (negative) ++p;
    if (!IsDigit(*p)) return nullptr;
    const char* digits = p;
    uint64_t value = 0;
    // A leading zero stands alone. In 01 the scan stops after the 0, and the token-end check below
    // then meets the digit 1 and refuses the text.
    if (*p == '0') {
        ++p;
    } else {
        while (IsDigit(*p)) value = value * 10 + static_cast<uint64_t>(*p++ - '0');
    }
    // A long run of digits can wrap `value`; unsigned wrapping is well defined, and the digit
    // count decides below whether the result may be used.
    const size_t digitCount = static_cast<size_t>(p - digits);
    bool integer = true;
    if (*p == '.') {
        ++p;
        if (!IsDigit(*p)) return nullptr;
        while (IsDigit(*p)) ++p;
        integer = false;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!IsDigit(*p)) return nullptr;
        while (IsDigit(*p)) ++p;
        integer = false;
    }
    if (!IsTokenEnd(*p)) return nullptr;
    // Nineteen digits cannot overflow 64 bits.
    if (integer && digitCount <= 19) {
        // The largest 19-digit number still fits uint64_t but can exceed INT64_MAX.
        // 9223372036854775808 fails this test and is read as a double further down.
        if (!negative && value <= static_cast<uint64_t>(INT64_MAX)) {
            out.Kind = Data::kINTEGER;
            out.Integer = static_cast<int64_t>(value);
            return p;
        }
        // The negative range reaches one further, to a magnitude of 2^63. Negating in unsigned
        // arithmetic gives INT64_MIN its bit pattern without a signed overflow. A text of -0 ends
        // here as the integer 0.
        if (negative && value <= static_cast<uint64_t>(INT64_MAX) + 1) {
            out.Kind = Data::kINTEGER;
            out.Integer = static_cast<int64_t>(0 - value);
            return p;
        }
    }
    double number = 0;
    // Converts from `start`, sign included, rather than from the digits gathered above. An
    // out-of-range result such as 1e400 is an error here, which makes the direct reader give up
    // and TryParse ask the reference parser.
    const auto result = std::from_chars(start, p, number);
    if (result.ec != std::errc() || result.ptr != p) return nullptr;
    out.Kind = Data::kDOUBLE;
    out.Double = number;
    return p;
}

// A text to read straight from its bytes, with room after it for the reads
// that run ahead: in place when the page of its last byte holds that room,
// otherwise in a padded copy, kept per thread between texts and let go after
// a big text.
class PaddedText {
public:
    static constexpr size_t kPADDING = 64;

    // Takes the thread's kept buffer by moving it out. A second PaddedText alive on the same
    // thread finds nothing kept and allocates its own, so two never write to the same buffer.
    PaddedText() {
        auto& kept = Kept();
        if (kept) m_State = std::move(kept);
        else m_State = std::make_unique<State>();
    }
    // Buffers of up to 1 MiB go back to the thread for the next text; a larger one is freed with
    // this object, so one big answer does not pin its memory to the thread.
    ~PaddedText() {
        if (m_State->BytesCapacity <= kKEPT_CAPACITY) Kept() = std::move(m_State);
    }
    PaddedText(const PaddedText&) = delete;
    PaddedText& operator=(const PaddedText&) = delete;

    // After the in-place path Bytes() points into the caller's own memory, so the text must
    // outlive this object and everything that holds pointers into it, such as the raw keys of
    // FromText.
    void Set(std::string_view text) {
        State& state = *m_State;
        m_Length = text.size();
        if (ReadableBeyond(text)) {
            m_Bytes = text.data();
            return;
        }
        if (state.BytesCapacity < text.size()) {
            // Starts at 4096 bytes so that a series of short texts of growing length does not
            // reallocate each time. The capacity leaves out the padding, which is added in the
            // allocation.
            const size_t capacity = std::max<size_t>(text.size(), 4096);
            state.Bytes.reset(new char[capacity + kPADDING]);
            state.BytesCapacity = capacity;
        }
        std::memcpy(state.Bytes.get(), text.data(), text.size());
        // Spaces end any token, so a number or literal at the very end of the text is seen as
        // finished and the reads ahead meet no stale bytes from an earlier text.
        std::memset(state.Bytes.get() + text.size(), ' ', kPADDING);
        m_Bytes = state.Bytes.get();
    }

    const char* Bytes() const { return m_Bytes; }
    size_t Length() const { return m_Length; }
    const char* End() const { return m_Bytes + m_Length; }

private:
    static constexpr size_t kKEPT_CAPACITY = 1 << 20;
    struct State {
        std::unique_ptr<char[]> Bytes;
        size_t BytesCapacity = 0;
    };
    // Whether the text can be read in place: the reads that run ahead (by up
    // to kPADDING bytes, never past a string's closing quote or a scalar's
    // end) stay in the page holding its last byte, and every scalar is
    // followed by a structural character of the text itself. Sanitizers would
    // take those reads for overflows, so their builds always copy.
    static bool ReadableBeyond(std::string_view text) {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
        return false;
#endif
#endif
        size_t last = text.size();
        while (last > 0 && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\n' || text[last - 1] == '\r')) --last;
        // A text whose last non-blank byte is no closing bracket, such as a bare 42, is copied:
        // the check for the token's end would look at a byte beyond the text, and its content is
        // unknown there.
        if (last == 0 || (text[last - 1] != '}' && text[last - 1] != ']')) return false;
        constexpr uintptr_t kPAGE = 4096;
        const uintptr_t end = reinterpret_cast<uintptr_t>(text.data() + text.size());
        // Memory is mapped by pages, so bytes in the page of the last text byte can be read. With
        // that byte at offset 4031 the 64 bytes after it end at 4095 and the text is read in
        // place; at offset 4032 they would touch the next page and it is copied.
        return (end - 1) / kPAGE == (end + kPADDING - 1) / kPAGE;
    }
    static std::unique_ptr<State>& Kept() {
        thread_local std::unique_ptr<State> kept;
        return kept;
    }
    // Set throughout the object's life; the destructor may move it back to the thread.
    std::unique_ptr<State> m_State;
    const char* m_Bytes = nullptr;
    size_t m_Length = 0;
};

// The values a text can hold at most: one per comma, plus one per container
// and the root; commas and brackets inside strings count too.
size_t MostValues(std::string_view text) {
    // Starts at 1 for the root. {"a":[1,2],"b":3} has two commas, one brace and one square
    // bracket, which gives 5: the object, the array and three numbers. FromText reserves its slots
    // by this figure, so an overestimate costs memory and nothing else.
    size_t count = 1;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i commas = _mm_set1_epi8(',');
    const __m128i braces = _mm_set1_epi8('{');
    const __m128i brackets = _mm_set1_epi8('[');
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= text.size()) {
        // Counted per byte lane, 255 blocks at most before the lanes are summed.
        __m128i lanes = zero;
        // A byte lane holds at most 255, and each block adds at most one to a lane, so the sums
        // must be taken after 255 blocks or the counts would wrap.
        for (int block = 0; block < 255 && i + 16 <= text.size(); ++block, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, commas), _mm_or_si128(_mm_cmpeq_epi8(bytes, braces), _mm_cmpeq_epi8(bytes, brackets)));
            // A matching byte compares to 0xFF, which is -1, so subtracting the mask adds one to
            // that lane.
            lanes = _mm_sub_epi8(lanes, hits);
        }
        // Adds up the lanes of each 8-byte half into a 64-bit number; the next line adds both
        // halves to the count.
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += static_cast<size_t>(_mm_cvtsi128_si64(sums)) + static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    // Counts the bytes after the last full block, or the whole text where SSE2 is absent.
    for (; i < text.size(); ++i) count += text[i] == ',' || text[i] == '{' || text[i] == '[';
    return count;
}
} // namespace

// Builds and changes documents.
class JSONNodeBuilder {
public:
    // The root goes to slot 0, which is why nodes made from a new document are built with index 0.
    static std::shared_ptr<Data> NewDocument(Slot root) {
        auto data = std::make_shared<Data>();
        data->Slots.push_back(root);
        return data;
    }
    static Slot Scalar(Data::kKIND kind) {
        Slot slot;
        slot.Kind = kind;
        return slot;
    }
    // An empty container is a range of zero children; Listed turns it into a list when the first
    // child is added.
    static Slot Container(Data::kKIND kind) {
        Slot slot;
        slot.Kind = kind;
        slot.Range = {0, 0};
        return slot;
    }

    // Strings are held as offset and length, not as pointers, because Texts moves when it grows.
    // The text must not lie in this document's own Texts; callers that may hold such a view copy
    // it first, as Fill does.
    static void StoreText(Data& data, Slot& slot, std::string_view text) {
        slot.Range = {static_cast<uint32_t>(data.Texts.size()), static_cast<uint32_t>(text.size())};
        data.Texts.append(text);
    }
    static void StoreKey(Data& data, uint32_t index, std::string_view key) {
        const uint32_t offset = static_cast<uint32_t>(data.Texts.size());
        // KeyLength has 16 bits, and the value kLONG_KEY itself marks a long key, so a key of
        // exactly that length already takes the other form: its real length as four bytes at
        // KeyOffset, followed by the key's bytes.
        if (key.size() < Data::kLONG_KEY) {
            data.Texts.append(key);
            data.Slots[index].KeyLength = static_cast<uint16_t>(key.size());
        } else {
            const uint32_t length = static_cast<uint32_t>(key.size());
            data.Texts.append(reinterpret_cast<const char*>(&length), sizeof length);
            data.Texts.append(key);
            data.Slots[index].KeyLength = Data::kLONG_KEY;
        }
        data.Slots[index].KeyOffset = offset;
    }

    // Gives a container a list of child slots that can be edited, building it on first use. A
    // range with First 5 and Count 3 becomes the list 5, 6, 7, and Range.First then holds the
    // number of the list. Range.Count is not kept up to date after that, so counts must come from
    // ChildCount. The returned reference ends when another list is added.
    static std::vector<uint32_t>& Listed(Data& data, uint32_t container) {
        Slot& slot = data.Slots[container];
        if (!slot.Listed) {
            std::vector<uint32_t> list(slot.Range.Count);
            for (uint32_t i = 0; i < slot.Range.Count; ++i) list[i] = slot.Range.First + i;
            data.Lists.push_back(std::move(list));
            slot.Listed = true;
            slot.Range.First = static_cast<uint32_t>(data.Lists.size() - 1);
        }
        return data.Lists[slot.Range.First];
    }

    // Returns the member's position among the children, not its slot index, or -1. The key is read
    // from the child slot itself, even where that slot is an alias or a link, since the key
    // belongs to the place and not to the value. The search is linear.
    static int FindMember(const Data& data, uint32_t object, std::string_view key) {
        const Slot& slot = data.Slots[object];
        const uint32_t count = data.ChildCount(slot);
        for (uint32_t i = 0; i < count; ++i)
            if (data.KeyOf(data.Slots[data.ChildAt(slot, i)]) == key) return static_cast<int>(i);
        return -1;
    }

    // Copies a value into `target`; a deep copy follows links, a shallow one
    // keeps them shared.
    static uint32_t Import(Data& target, const Data& source, uint32_t index, bool deep) {
        // Aliases are followed in both modes, because the index an alias holds means nothing in
        // another document. The copy therefore has no aliases, and two places that shared one
        // value each get their own.
        const Data* from = &source;
        if (deep) {
            Data::Resolve(from, index);
        } else {
            while (from->Slots[index].Kind == Data::kALIAS) index = from->Slots[index].Range.First;
        }
        // Taken by value: the push below can move the slots when source and target are the same
        // document.
        const Slot slot = from->Slots[index];
        const uint32_t placed = static_cast<uint32_t>(target.Slots.size());
        target.Slots.push_back(Slot());
        Fill(target, placed, *from, slot, deep);
        return placed;
    }
    // Fills a slot that already exists in `target`, children included. `slot` must be a copy held
    // outside the target's slots, because those move as the children are added.
    static void Fill(Data& target, uint32_t placed, const Data& from, const Slot& slot, bool deep) {
        Slot& out = target.Slots[placed];
        out.Kind = slot.Kind;
        switch (slot.Kind) {
        case Data::kSTRING: {
            std::string_view text = from.TextOf(slot);
            // A deep copy can come back to the target itself, when the value being placed links to
            // the document it is put into. The text view then points into the very buffer
            // StoreText grows, so it is copied out first.
            if (&target == &from) {
                std::string copy(text);
                StoreText(target, target.Slots[placed], copy);
            } else {
                StoreText(target, out, text);
            }
            return;
        }
        // Reached in shallow copies, since a deep one resolves links before it gets here. The copy
        // gets its own entry in Links and both go on sharing the linked value.
        case Data::kLINK:
            target.Slots[placed].Range.First = static_cast<uint32_t>(target.Links.size());
            target.Links.push_back(from.Links[slot.Range.First]);
            return;
        case Data::kARRAY:
        case Data::kOBJECT: {
            const uint32_t count = from.ChildCount(slot);
            const uint32_t first = static_cast<uint32_t>(target.Slots.size());
            // All children are set aside before any is filled, so they lie side by side and
            // grandchildren follow after them. The resize can move the slots, which makes `out`
            // stale; from here on the slot is reached by index.
            target.Slots.resize(first + count);
            target.Slots[placed].Listed = false;
            target.Slots[placed].Range = {first, count};
            for (uint32_t i = 0; i < count; ++i) {
                const Data* childData = &from;
                uint32_t child = from.ChildAt(slot, i);
                // The key sits on the container's child slot, while the value may lie behind an
                // alias or a link, so the original index is kept for reading the key.
                const uint32_t keySlot = child;
                if (deep) Data::Resolve(childData, child);
                else
                    while (childData->Slots[child].Kind == Data::kALIAS) child = childData->Slots[child].Range.First;
                const Slot childSlot = childData->Slots[child];
                Fill(target, first + i, *childData, childSlot, deep);
                if (slot.Kind == Data::kOBJECT) {
                    // Copied first because `from` can be the target, whose texts StoreKey extends.
                    std::string key(from.KeyOf(from.Slots[keySlot]));
                    StoreKey(target, first + i, key);
                }
            }
            return;
        }
        // The single assignment stands for the whole payload of a scalar: doubles are carried by
        // it as well as integers.
        default: out.Integer = slot.Integer; return;
        }
    }

    // Whether `from` holds `target`: is it, or links it, or links a document
    // that does, however far down.
    static bool Reaches(const Data* from, const Data* target) {
        if (from == target) return true;
        // Most of the cost is avoided here: a document without links can hold no other document.
        if (from->Links.empty()) return false;
        std::vector<const Data*> pending{from};
        std::unordered_set<const Data*> seen{from};
        while (!pending.empty()) {
            const Data* at = pending.back();
            pending.pop_back();
            for (const JSONNode& link : at->Links) {
                const Data* next = link.m_Data.get();
                if (!next) continue;
                if (next == target) return true;
                // A document reached along several paths is walked once, which keeps the search
                // linear in the number of documents and links.
                if (seen.insert(next).second) pending.push_back(next);
            }
        }
        return false;
    }

    // Where a value put into `data` goes: the same document shares it in place,
    // a value no one else holds is copied in, any other is linked, so that it
    // stays shared as the handle's promise says.
    //
    // Links are strong, so a link back to a document that already holds this
    // one (a list rebuilt from a stored one and put back, say) would keep both
    // alive for ever. Such a value is copied whole instead, its links followed:
    // the copy links nothing, and documents linked to each other never form a
    // ring. The value is then no longer shared; that only differs for code that
    // changes it afterwards through its own handle.
    static uint32_t Place(Data& data, JSONNode&& value) {
        // The value needs a slot of its own even inside its own document, because the slot also
        // carries the key and one value may stand under several. The alias points at the value's
        // slot, so a change through either place shows in both.
        if (value.m_Data.get() == &data) {
            Slot alias;
            alias.Kind = Data::kALIAS;
            alias.Range = {value.m_Index, 0};
            data.Slots.push_back(alias);
            return static_cast<uint32_t>(data.Slots.size() - 1);
        }
        // This test must come before the other two ways of placing, since a shallow copy or a link
        // would carry the way back to `data` along. Callers turn an empty node into a null node
        // beforehand, because the value's document is dereferenced here.
        if (Reaches(value.m_Data.get(), &data)) return Import(data, *value.m_Data, value.m_Index, true);
        // A shallow copy keeps the value's links; none reaches `data` (just checked).
        if (value.m_Data.use_count() == 1) return Import(data, *value.m_Data, value.m_Index, false);
        // Links holds the handle itself, which keeps the other document alive as long as this one.
        // Changes made later through the value's other handles are seen here too.
        Slot link;
        link.Kind = Data::kLINK;
        link.Range = {static_cast<uint32_t>(data.Links.size()), 0};
        data.Links.push_back(std::move(value));
        data.Slots.push_back(link);
        return static_cast<uint32_t>(data.Slots.size() - 1);
    }

    // Values replaced or taken out stay in their document while a handle may
    // still read them. A document only one handle reaches is copied without
    // them now and then (when its slots reach a power of two), so one kept and
    // changed for long does not grow without end. Same-document sharing would
    // be lost in a copy, so such documents are left as they are.
    static void Collect(JSONNode& node) {
        Data& data = *node.m_Data;
        const size_t size = data.Slots.size();
        // The size is a power of two when size & (size - 1) is 0: 256 passes, 300 does not.
        // Checking just at doublings spreads the cost of copying over many changes. A second
        // handle would go on using the old document and part from this node, hence the use count
        // of 1.
        if (size < 256 || (size & (size - 1)) != 0 || node.m_Data.use_count() != 1) return;
        for (const Slot& slot : data.Slots)
            if (slot.Kind == Data::kALIAS) return;
        auto fresh = std::make_shared<Data>();
        Import(*fresh, data, node.m_Index, false);
        // The copy is kept if it has at most three quarters of the old slots. With 512 slots, 384
        // live ones are enough to switch, while 400 leave the old document in place.
        if (fresh->Slots.size() * 4 > size * 3) return;
        // This frees the old document, so references into it end here; the methods that change a
        // node call Collect as their last step. Import put the node's value in slot 0 of the new
        // one.
        node.m_Data = std::move(fresh);
        node.m_Index = 0;
    }

    // ---- From simdjson's tape ----

    struct TapeSizes {
        size_t Slots = 0;
        size_t Texts = 0;
    };
    // Sizes the buffers before a tape is converted, so that filling seldom reallocates. Keys are
    // strings on the tape and are counted as slots at first: {"a":1,"b":"x"} gives 5, and taking
    // off its 2 keys leaves the object and its two values.
    static TapeSizes Measure(const JsonTape& tape, uint32_t begin, uint32_t end) {
        TapeSizes sizes;
        size_t keys = 0;
        for (uint32_t i = begin; i < end;) {
            switch (tape.TypeAt(i)) {
            case 'l':
            case 'u':
            // A number takes two tape words, the type and then its value. Stepping by one would
            // read the raw value as a type.
            case 'd': ++sizes.Slots; i += 2; continue;
            case '"': ++sizes.Slots; sizes.Texts += tape.StringAt(i).size(); break;
            case '{':
                keys += tape.CountAt(i);
                [[fallthrough]];
            case '[':
                ++sizes.Slots;
                break;
            case '}':
            case ']': break;
            default: ++sizes.Slots; break;
            }
            ++i;
        }
        sizes.Slots -= keys;
        return sizes;
    }

    // The last object filled at each depth. Objects side by side in an array
    // mostly share their keys: a key equal to the one at the same place in the
    // last object points at that key's bytes, and an object whose keys all
    // match those of one known to hold no key twice needs no check of its own.
    struct Shape {
        // The raw run of slots as filled, even when repeated keys were merged afterwards, so that
        // key number k is found at First + k.
        uint32_t First = 0;
        uint32_t Count = 0;
        bool Distinct = false;
    };
    struct TapeFill {
        // Indexed by nesting depth, and kept for one conversion, since the entries name slots of
        // that document.
        std::vector<Shape> Shapes;
        // A level was dropped for its depth.
        bool Dropped = false;
    };

    // Fills slot `placed` from the tape value at `at`; levels at `depth` kMAX_DEPTH
    // and below are dropped.
    static void FillFromTape(Data& data, uint32_t placed, const JsonTape& tape, uint32_t at, int depth, TapeFill& fill) {
        // Used for the scalar cases; the container case resizes the slots and has to look its own
        // slot up again.
        Slot& slot = data.Slots[placed];
        switch (tape.TypeAt(at)) {
        case 'n': slot.Kind = Data::kNULL; return;
        case 't': slot.Kind = Data::kTRUE; return;
        case 'f': slot.Kind = Data::kFALSE; return;
        case 'l': slot.Kind = Data::kINTEGER; slot.Integer = tape.Int64At(at); return;
        case 'u': {
            const uint64_t value = tape.Uint64At(at);
            // Numbers above INT64_MAX become doubles and lose their last digits, the same rule
            // ReadNumber and the event handlers follow.
            if (value <= static_cast<uint64_t>(INT64_MAX)) {
                slot.Kind = Data::kINTEGER;
                slot.Integer = static_cast<int64_t>(value);
            } else {
                slot.Kind = Data::kDOUBLE;
                slot.Double = static_cast<double>(value);
            }
            return;
        }
        case 'd': slot.Kind = Data::kDOUBLE; slot.Double = tape.DoubleAt(at); return;
        case '"': slot.Kind = Data::kSTRING; StoreText(data, slot, tape.StringAt(at)); return;
        case '[':
        case '{': {
            if (depth >= kMAX_DEPTH) {
                slot.Kind = Data::kNONE;
                fill.Dropped = true;
                return;
            }
            const bool object = tape.TypeAt(at) == '{';
            const uint32_t count = tape.CountAt(at);
            const uint32_t first = static_cast<uint32_t>(data.Slots.size());
            // Children get neighbouring slots before any of them is filled, because filling a
            // nested container appends its own children at the end.
            data.Slots.resize(first + count);
            Slot& container = data.Slots[placed];
            container.Kind = object ? Data::kOBJECT : Data::kARRAY;
            container.Listed = false;
            container.Range = {first, count};
            uint32_t i = at + 1;
            if (!object) {
                for (uint32_t k = 0; k < count; ++k) {
                    FillFromTape(data, first + k, tape, i, depth + 1, fill);
                    i = tape.After(i);
                }
                return;
            }
            std::vector<Shape>& shapes = fill.Shapes;
            if (shapes.size() <= static_cast<size_t>(depth)) shapes.resize(static_cast<size_t>(depth) + 1);
            // A copy, because filling the members can resize `shapes`.
            const Shape last = shapes[static_cast<size_t>(depth)];
            bool same = count == last.Count;
            for (uint32_t k = 0; k < count; ++k) {
                const std::string_view key = tape.StringAt(i);
                bool shared = false;
                if (k < last.Count) {
                    const Slot& before = data.Slots[last.First + k];
                    const std::string_view known = data.KeyOf(before);
                    if (known.size() == key.size() && std::memcmp(known.data(), key.data(), key.size()) == 0) {
                        // Offset and length are taken over as a pair, which works for long keys as
                        // well since the length prefix lies at the same offset. A thousand records
                        // with the same keys thus store those keys once.
                        data.Slots[first + k].KeyOffset = before.KeyOffset;
                        data.Slots[first + k].KeyLength = before.KeyLength;
                        shared = true;
                    }
                }
                if (!shared) {
                    StoreKey(data, first + k, key);
                    same = false;
                }
                ++i;
                FillFromTape(data, first + k, tape, i, depth + 1, fill);
                i = tape.After(i);
            }
            bool distinct = true;
            // The check for repeats is skipped if every key matched an object known to have none,
            // or if there are fewer than two members. A difference in one key is enough to run it
            // again.
            if (!(same && last.Distinct) && count > 1) distinct = MergeRepeatedKeys(data, placed);
            shapes[static_cast<size_t>(depth)] = Shape{first, count, distinct};
            return;
        }
        default: slot.Kind = Data::kNULL; return;
        }
    }

    // Whether a flat object may hold a key twice. Records are small: comparing
    // every pair of keys is cheaper there than hashing them.
    static bool MayRepeatKeys(const Data& data, Data::Span members) {
        // Sixteen members need at most 120 comparisons. A larger object is reported as possibly
        // repeating without a look, and the hash table of MergeRepeatedKeys settles it.
        constexpr uint32_t kPAIRWISE = 16;
        if (members.Count > kPAIRWISE) return true;
        std::string_view keys[kPAIRWISE];
        for (uint32_t k = 0; k < members.Count; ++k) {
            keys[k] = data.KeyOf(data.Slots[members.First + k]);
            for (uint32_t j = 0; j < k; ++j)
                if (keys[j].size() == keys[k].size() && keys[j] == keys[k]) return true;
        }
        return false;
    }

    // A repeated key keeps its first place and takes its last value, as the
    // reference parser does.
    // True when no key was given twice.
    static bool MergeRepeatedKeys(Data& data, uint32_t object) { return MergeRepeatedKeys(data, data.Slots[object]); }
    // The same for an object whose own slot lies outside the document still.
    static bool MergeRepeatedKeys(Data& data, Slot& slot) {
        if (!MayRepeatKeys(data, slot.Range)) return true;
        // An open-addressed table reused between calls on this thread. Each entry holds the
        // generation in its upper 32 bits and a member number in the lower ones; entries of
        // another generation count as empty, so the table need not be cleared for each object.
        thread_local std::vector<uint64_t> table;
        thread_local uint32_t generation = 0;
        const uint32_t first = slot.Range.First;
        const uint32_t count = slot.Range.Count;
        // At least twice the member count and a power of two: 20 members give 64. The table is at
        // most half full, so the probing below reaches an empty entry and ends. A longer table
        // from an earlier call is used up to this size.
        size_t size = 32;
        while (size < 2 * static_cast<size_t>(count)) size <<= 1;
        if (table.size() < size) {
            table.assign(size, 0);
            generation = 0;
        }
        // When the counter wraps to 0, old entries could look current again, so the table is
        // cleared and counting restarts at 1, the cleared value 0 being the mark of an empty
        // entry.
        if (++generation == 0) {
            std::fill(table.begin(), table.end(), 0);
            generation = 1;
        }
        const size_t mask = size - 1;
        std::vector<uint32_t> dropped;
        for (uint32_t k = 0; k < count; ++k) {
            std::string_view key = data.KeyOf(data.Slots[first + k]);
            size_t at = KeyHash(key) & mask;
            for (;;) {
                const uint64_t entry = table[at];
                if (static_cast<uint32_t>(entry >> 32) != generation) {
                    table[at] = (static_cast<uint64_t>(generation) << 32) | k;
                    break;
                }
                const uint32_t earlier = static_cast<uint32_t>(entry);
                if (data.KeyOf(data.Slots[first + earlier]) == key) {
                    // The earlier slot keeps its key and place and takes over the later value; for
                    // a container or a string the same assignments carry its range. In
                    // {"a":1,"b":2,"a":3} the first slot becomes 3, and the list that is built
                    // names the slots of a and b.
                    Slot& keep = data.Slots[first + earlier];
                    const Slot& later = data.Slots[first + k];
                    keep.Kind = later.Kind;
                    keep.Listed = later.Listed;
                    keep.Integer = later.Integer;
                    dropped.push_back(k);
                    break;
                }
                at = (at + 1) & mask;
            }
        }
        if (dropped.empty()) return true;
        std::vector<uint32_t> list;
        list.reserve(count - dropped.size());
        size_t next = 0;
        // `dropped` was filled in ascending order, so one pass over both is enough. The dropped
        // slots stay in the document, but no list names them.
        for (uint32_t k = 0; k < count; ++k) {
            if (next < dropped.size() && dropped[next] == k) {
                ++next;
                continue;
            }
            list.push_back(first + k);
        }
        data.Lists.push_back(std::move(list));
        slot.Listed = true;
        slot.Range.First = static_cast<uint32_t>(data.Lists.size() - 1);
        return false;
    }

    // Lets the free functions below make a node from a finished document whose root is slot 0.
    static JSONNode Wrap(std::shared_ptr<Data> data) { return JSONNode(std::move(data), 0); }

    static JSONNode FromTape(const JsonTape& tape, uint32_t at) {
        const TapeSizes sizes = Measure(tape, at, tape.After(at));
        auto data = std::make_shared<Data>();
        // One slot at least, as the root is added before the tape is read.
        data->Slots.reserve(std::max<size_t>(sizes.Slots, 1));
        data->Texts.reserve(sizes.Texts);
        data->Slots.emplace_back();
        TapeFill fill;
        FillFromTape(*data, 0, tape, at, 0, fill);
        if (data->Slots[0].Kind == Data::kNONE) return {};
        return JSONNode(std::move(data), 0);
    }

    // ---- Straight from the text ----

    // A member's key as written in the text, for telling keys alike without
    // reading their escapes; an escaped key is never taken as alike.
    struct RawKey {
        // Points into the padded text, not into the document, so it is good for the length of one
        // FromText call.
        const char* Bytes = nullptr;
        // The default length marks a key that had escapes: its raw bytes differ from the stored
        // key, so it is never used for matching.
        uint32_t Length = UINT32_MAX;
    };
    struct IndexShape {
        uint32_t First = 0;
        uint32_t Count = 0;
        bool Distinct = false;
        // The raw keys of the last object closed at this depth, one per member and in its order.
        std::vector<RawKey> Keys;
    };
    struct OpenContainer {
        // Where the container's children start among the pending slots.
        uint32_t Start;
        // The container's own pending slot, or kROOT_SLOT.
        uint32_t Self;
        bool Object;
        // Every key so far matches the last object's at this depth.
        bool Same;
    };
    // The root has no pending slot, as it lives in slot 0 of the document from the start.
    static constexpr uint32_t kROOT_SLOT = UINT32_MAX;

    // The document's texts written in place: the buffer is sized ahead and
    // cut to what was used at the end.
    class TextWriter {
    public:
        TextWriter(std::string& texts, size_t expected) : m_Texts(texts) { m_Texts.resize(std::max<size_t>(expected, 256)); }
        uint32_t Used() const { return static_cast<uint32_t>(m_Used); }
        // `bytes` lies in the padded text, so short runs are copied 16 bytes at a time.
        void AppendFromText(const char* bytes, size_t length) {
            // A short run is stored as a full 16 bytes, so the buffer needs room for that beyond
            // the current end. The surplus bytes are overwritten by the next text or cut off by
            // Finish.
            Reserve(length + 16);
            char* out = m_Texts.data() + m_Used;
#if defined(__SSE2__)
            if (length <= 16) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
                m_Used += length;
                return;
            }
#endif
            std::memcpy(out, bytes, length);
            m_Used += length;
        }
        // For bytes outside the padded text, such as unescaped strings, where reading past the end
        // is not allowed; it copies exactly the given length.
        void Append(std::string_view bytes) {
            Reserve(bytes.size());
            std::memcpy(m_Texts.data() + m_Used, bytes.data(), bytes.size());
            m_Used += bytes.size();
        }
        // Needed before the document is used: StoreText and StoreKey append at Texts.size(), so
        // the unused tail would stay inside the texts as dead bytes.
        void Finish() { m_Texts.resize(m_Used); }

    private:
        void Reserve(size_t length) {
            // The buffer at least doubles, so growing stays cheap overall. It can move, which is
            // why slots are given offsets.
            if (m_Used + length > m_Texts.size()) m_Texts.resize(std::max(m_Texts.size() * 2, m_Used + length));
        }
        std::string& m_Texts;
        size_t m_Used = 0;
    };

    // Children of the open containers, before they move into the document.
    class PendingSlots {
    public:
        PendingSlots() : m_Slots(256), m_Keys(256) {}
        uint32_t Size() const { return m_Top; }
        // Can move both arrays, so references from At or KeyAt must be taken after the push and
        // dropped before the next one.
        [[gnu::always_inline]] uint32_t Push() {
            if (m_Top == m_Slots.size()) {
                m_Slots.resize(m_Slots.size() * 2);
                m_Keys.resize(m_Slots.size());
            }
            // Cut just lowers the top, so a reused position still holds an older slot. The raw key
            // is left alone, as the key step of FromText sets it for each member.
            m_Slots[m_Top] = Slot();
            return m_Top++;
        }
        Slot& At(uint32_t position) { return m_Slots[position]; }
        RawKey& KeyAt(uint32_t position) { return m_Keys[position]; }
        const Slot* Slots(uint32_t from) const { return m_Slots.data() + from; }
        const RawKey* Keys(uint32_t from) const { return m_Keys.data() + from; }
        void Cut(uint32_t size) { m_Top = size; }

    private:
        std::vector<Slot> m_Slots;
        std::vector<RawKey> m_Keys;
        uint32_t m_Top = 0;
    };

    // Writes the same key layout as StoreKey, so KeyOf reads both alike. `fromText` tells whether
    // the bytes lie in the padded text and may be copied with the wide store.
    static void StoreKeyInto(TextWriter& texts, Slot& slot, const char* bytes, size_t length, bool fromText) {
        slot.KeyOffset = texts.Used();
        if (length < Data::kLONG_KEY) {
            slot.KeyLength = static_cast<uint16_t>(length);
        } else {
            const uint32_t size = static_cast<uint32_t>(length);
            texts.Append(std::string_view(reinterpret_cast<const char*>(&size), sizeof size));
            slot.KeyLength = Data::kLONG_KEY;
        }
        if (fromText) texts.AppendFromText(bytes, length);
        else texts.Append(std::string_view(bytes, length));
    }

    // The closing quote of the string whose text starts at `text`, before
    // `end`, its bytes checked; `escaped` tells whether it has escapes. Null
    // when it is malformed or does not close before `end`.
    [[gnu::always_inline]] static const char* StringEnd(const char* text, const char* end, bool& escaped) {
        escaped = false;
        // The quick scan is tried first. It may find a quote past `end`, in the bytes after a text
        // read in place, so its result is taken only if it lies inside the text; otherwise the
        // checked scan decides.
        const char* quote = tabletext::PlainStringEnd(text, end);
        if (quote && quote < end) [[likely]]
            return quote;
        bool cut = false;
        return tabletext::CheckedStringEnd(text, end, escaped, cut);
    }

    // Stores the string whose opening quote is at `p`: just past its closing
    // quote, or null when it is malformed or does not close before `end`.
    [[gnu::always_inline]] static const char* ReadText(TextWriter& texts, const char* p, const char* end, Slot& slot) {
        const char* text = p + 1;
        slot.Kind = Data::kSTRING;
        const uint32_t offset = texts.Used();
        bool escaped = false;
        const char* quote = StringEnd(text, end, escaped);
        if (!quote) return nullptr;
        if (!escaped) [[likely]] {
            texts.AppendFromText(text, static_cast<size_t>(quote - text));
        } else {
            // Kept per thread so that its memory is reused from one escaped string to the next.
            thread_local std::string unescaped;
            if (!jsonescape::Unescape(text, unescaped)) return nullptr;
            texts.Append(unescaped);
        }
        slot.Range = {offset, texts.Used() - offset};
        return quote + 1;
    }

    // The containers open around the value being read, at most kMAX_DEPTH.
    class OpenStack {
    public:
        // Room for the deepest nesting allowed, allocated once. push_back checks nothing:
        // ReadValueAt refuses the level past the cap before it pushes.
        OpenStack() : m_Frames(new OpenContainer[kMAX_DEPTH]) {}
        bool empty() const { return m_Size == 0; }
        size_t size() const { return m_Size; }
        OpenContainer& back() { return m_Frames[m_Size - 1]; }
        void push_back(const OpenContainer& frame) { m_Frames[m_Size++] = frame; }
        void pop_back() { --m_Size; }

    private:
        std::unique_ptr<OpenContainer[]> m_Frames;
        size_t m_Size = 0;
    };

    // Reads the value at `p` into `slot`: just past a scalar, or just past
    // the bracket of a container opened (pushed on `open`, `container` set);
    // null on malformed text or a level past the cap.
    [[gnu::always_inline]] static const char* ReadValueAt(TextWriter& texts, const char* p, const char* end, Slot& slot, uint32_t self,
                                                         OpenStack& open, uint32_t start, bool& container) {
        switch (*p) {
        case '"': return ReadText(texts, p, end, slot);
        case 't':
            // Looks at up to five bytes without comparing with `end`, which the room after a
            // padded text allows. The byte after the word must end the token, so truex is refused.
            if (std::memcmp(p, "true", 4) != 0 || !IsTokenEnd(p[4])) return nullptr;
            slot.Kind = Data::kTRUE;
            return p + 4;
        case 'f':
            if (std::memcmp(p, "false", 5) != 0 || !IsTokenEnd(p[5])) return nullptr;
            slot.Kind = Data::kFALSE;
            return p + 5;
        case 'n':
            if (std::memcmp(p, "null", 4) != 0 || !IsTokenEnd(p[4])) return nullptr;
            slot.Kind = Data::kNULL;
            return p + 4;
        case '{':
        case '[':
            // With 512 containers open, the next one is refused here; TryParse then hands the text
            // to the event handlers, which fail at the same depth with a message.
            if (open.size() >= static_cast<size_t>(kMAX_DEPTH)) return nullptr;
            slot.Kind = *p == '{' ? Data::kOBJECT : Data::kARRAY;
            // `start` is where the children will begin among the pending slots: 0 for the root,
            // else the position right after the container's own slot. Same starts as true and is
            // cleared by the first key that differs.
            open.push_back(OpenContainer{start, self, *p == '{', true});
            container = true;
            return p + 1;
        default: return ReadNumber(p, slot);
        }
    }

    // Builds a node straight from a padded text, checking the grammar on the
    // way, strings' UTF-8 and raw control characters among it, as simdjson
    // checks them. A container's children are gathered as pending slots and
    // move into the document side by side when it closes. False on anything
    // malformed or nested past the cap, which the reference parser then decides.
    static bool FromText(const PaddedText& padded, JSONNode& out) {
        // The labels below form a small state machine: opened, key, element, next, close, done.
        // Nesting lives in `open` instead of the call stack. `out` is assigned at the very end, so
        // a refused text leaves it untouched.
        const char* const end = padded.End();
        const char* p = SkipBlank(padded.Bytes(), end);
        if (p >= end) return false;
        auto data = std::make_shared<Data>();
        data->Slots.reserve(MostValues(std::string_view(padded.Bytes(), padded.Length())));
        data->Slots.emplace_back();
        TextWriter texts(data->Texts, padded.Length() / 8);
        PendingSlots pending;
        OpenStack open;
        std::vector<IndexShape> shapes;
        bool container = false;
        p = ReadValueAt(texts, p, end, data->Slots[0], kROOT_SLOT, open, 0, container);
        if (!p) return false;
        // A root that is a scalar is complete already; the labels from opened to close all expect
        // an open container.
        if (!container) goto done;
        container = false;

    // Entered right after an opening bracket. A closing bracket is accepted here and after a
    // finished value, but not after a comma, so [1,] and {"a":1,} are refused.
    opened:
        p = SkipBlank(p, end);
        if (p >= end) return false;
        if (open.back().Object) {
            if (*p == '}') {
                ++p;
                goto close;
            }
            goto key;
        }
        if (*p == ']') {
            ++p;
            goto close;
        }
        goto element;

    key: {
        // `p` is the key's first byte, white space passed.
        if (*p != '"') return false;
        OpenContainer& frame = open.back();
        const char* text = p + 1;
        // The slot is pushed before the value is read. Neither reading the key nor ReadValueAt
        // pushes another, so the references taken from it hold until the jump.
        const uint32_t self = pending.Push();
        Slot& slot = pending.At(self);
        RawKey& raw = pending.KeyAt(self);
        const uint32_t position = self - frame.Start;
        const size_t depth = open.size() - 1;
        const char* after = nullptr;
        // The key of the last object at this place, written without escapes,
        // followed here by the same closing quote: the same key, its bytes checked then.
        if (depth < shapes.size() && position < shapes[depth].Count) {
            const IndexShape& last = shapes[depth];
            const RawKey& before = last.Keys[position];
            // Compares one byte more than the key, so that the closing quote must match as well;
            // without it the known key id would also match the start of idx. The test against
            // `end` keeps a match from running past the text.
            if (before.Length != UINT32_MAX && text + before.Length < end && SameBytes(before.Bytes, text, before.Length + 1)) {
                const Slot& known = data->Slots[last.First + position];
                // Points at the stored bytes of the earlier key, so records with equal keys add
                // nothing to the texts.
                slot.KeyOffset = known.KeyOffset;
                slot.KeyLength = known.KeyLength;
                raw = RawKey{text, before.Length};
                after = text + before.Length + 1;
            }
        }
        if (!after) {
            frame.Same = false;
            bool escaped = false;
            const char* quote = StringEnd(text, end, escaped);
            if (!quote) return false;
            if (!escaped) {
                raw = RawKey{text, static_cast<uint32_t>(quote - text)};
                StoreKeyInto(texts, slot, text, raw.Length, true);
            } else {
                // Marked as not comparable. The next object's key at this place is read and stored
                // in full even if it is written the same way.
                raw = RawKey();
                thread_local std::string key;
                if (!jsonescape::Unescape(text, key)) return false;
                StoreKeyInto(texts, slot, key.data(), key.size(), false);
            }
            after = quote + 1;
        }
        p = SkipBlank(after, end);
        if (p >= end || *p != ':') return false;
        p = SkipBlank(p + 1, end);
        if (p >= end) return false;
        // The slot now holds the key and receives the value. Should the value be a container, its
        // children start at self + 1, directly after this slot.
        p = ReadValueAt(texts, p, end, slot, self, open, self + 1, container);
        if (!p) return false;
        if (container) {
            container = false;
            goto opened;
        }
        goto next;
    }

    element: {
        // `p` is the element's first byte, white space passed.
        const uint32_t self = pending.Push();
        p = ReadValueAt(texts, p, end, pending.At(self), self, open, self + 1, container);
        if (!p) return false;
        if (container) {
            container = false;
            goto opened;
        }
        goto next;
    }

    // Reached with at least one container open, so the end of the text at this point means a
    // missing bracket and the text is refused.
    next:
        p = SkipBlank(p, end);
        if (p >= end) return false;
        switch (*p++) {
        case ',':
            p = SkipBlank(p, end);
            if (p >= end) return false;
            if (open.back().Object) goto key;
            goto element;
        case '}':
            if (!open.back().Object) return false;
            goto close;
        case ']':
            if (open.back().Object) return false;
            goto close;
        default: return false;
        }

    // Inner containers close first, so their children lie before the parent's. In [[1,2],3] the
    // numbers 1 and 2 go to slots 1 and 2, then the inner array and 3 go to slots 3 and 4, and the
    // root in slot 0 gets the range {3, 2}.
    close: {
        const OpenContainer frame = open.back();
        open.pop_back();
        const uint32_t children = pending.Size() - frame.Start;
        const uint32_t first = static_cast<uint32_t>(data->Slots.size());
        data->Slots.insert(data->Slots.end(), pending.Slots(frame.Start), pending.Slots(frame.Start) + children);
        // Looked up after the insertion, which can move the slots. A nested container's slot is
        // still pending and moves into the document with its own parent.
        Slot& self = frame.Self == kROOT_SLOT ? data->Slots[0] : pending.At(frame.Self);
        self.Range = {first, children};
        if (frame.Object) {
            const size_t depth = open.size();
            if (shapes.size() <= depth) shapes.resize(depth + 1);
            IndexShape& shape = shapes[depth];
            // Keys all alike the last object's have the same bytes as those kept.
            const bool alike = frame.Same && children == shape.Count;
            bool distinct = true;
            if (!(alike && shape.Distinct) && children > 1) distinct = MergeRepeatedKeys(*data, self);
            shape.First = first;
            shape.Count = children;
            shape.Distinct = distinct;
            // When all keys matched, the kept pointers already lead to equal bytes and the copying
            // is saved.
            if (!alike) shape.Keys.assign(pending.Keys(frame.Start), pending.Keys(frame.Start) + children);
        }
        // Drops the children just moved, so the container's own slot is the last pending one again
        // and a sibling takes the next position.
        pending.Cut(frame.Start);
        if (open.empty()) goto done;
        goto next;
    }

    done:
        // Anything but white space after the root makes the text malformed.
        if (SkipBlank(p, end) != end) return false;
        texts.Finish();
        out = JSONNode(std::move(data), 0);
        return true;
    }

    // ---- From nlohmann's events, for texts simdjson refuses ----

    using Json = nlohmann::json;
    // From here on are the handlers sax_parse calls for each event. Returning false stops the
    // parse, and m_Error then says why. Values go through Put, which attaches them to the
    // innermost open container.
    bool null() { return Put(Scalar(Data::kNULL)); }
    bool boolean(bool value) { return Put(Scalar(value ? Data::kTRUE : Data::kFALSE)); }
    bool number_integer(Json::number_integer_t value) {
        Slot slot = Scalar(Data::kINTEGER);
        slot.Integer = value;
        return Put(slot);
    }
    // Values above INT64_MAX are passed on as doubles, as in the other readers.
    bool number_unsigned(Json::number_unsigned_t value) {
        if (value <= static_cast<uint64_t>(INT64_MAX)) return number_integer(static_cast<int64_t>(value));
        return number_float(static_cast<double>(value), {});
    }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        Slot slot = Scalar(Data::kDOUBLE);
        slot.Double = value;
        return Put(slot);
    }
    bool string(Json::string_t& value) {
        Slot slot = Scalar(Data::kSTRING);
        // Stores the text before the slot is placed; Document creates the document if this string
        // is its first value.
        StoreText(Document(), slot, value);
        return Put(slot);
    }
    bool binary(Json::binary_t&) {
        m_Error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) { return Open(Data::kOBJECT); }
    // Held until the member's value arrives. A nested container is placed under this key as soon
    // as it starts, so its own keys may overwrite m_Key.
    bool key(Json::string_t& value) {
        m_Key = std::move(value);
        return true;
    }
    bool end_object() {
        m_Stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(Data::kARRAY); }
    bool end_array() {
        m_Stack.pop_back();
        return true;
    }
    // Called by nlohmann with the position and reason; the text kept here is what TryParse
    // reports.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        m_Error = ex.what();
        return false;
    }

    // Hands the document over, so a second call returns an empty node.
    JSONNode Root() {
        if (!m_Data) return {};
        return JSONNode(std::move(m_Data), 0);
    }
    const std::string& Error() const { return m_Error; }

private:
    Data& Document() {
        if (!m_Data) m_Data = std::make_shared<Data>();
        return *m_Data;
    }
    // Adds a value under the open container (or as the root) and returns its slot.
    bool Put(const Slot& value, uint32_t* placedOut = nullptr) {
        Data& data = Document();
        const uint32_t placed = static_cast<uint32_t>(data.Slots.size());
        data.Slots.push_back(value);
        if (placedOut) *placedOut = placed;
        if (m_Stack.empty()) return true;
        const uint32_t parent = m_Stack.back();
        // The children are named in a list, because values of nested containers land between them
        // in Slots and a range could not describe them.
        std::vector<uint32_t>& list = Listed(data, parent);
        if (data.Slots[parent].Kind == Data::kARRAY) {
            list.push_back(placed);
            return true;
        }
        // The new slot gets its key before it is listed, so the search on the next line can find
        // an earlier member with that key but not the new one.
        StoreKey(data, placed, m_Key);
        const int existing = FindMember(data, parent, m_Key);
        std::vector<uint32_t>& members = data.Lists[data.Slots[parent].Range.First];
        // A repeated key replaces the entry in place: first position, last value, as
        // MergeRepeatedKeys gives for the direct reader. The old slot stays behind unlisted.
        if (existing >= 0) members[static_cast<size_t>(existing)] = placed;
        else members.push_back(placed);
        return true;
    }
    bool Open(Data::kKIND kind) {
        if (static_cast<int>(m_Stack.size()) >= kMAX_DEPTH) {
            m_Error = "nesting deeper than " + std::to_string(kMAX_DEPTH) + " levels";
            return false;
        }
        uint32_t placed = 0;
        Put(Container(kind), &placed);
        Listed(*m_Data, placed);
        m_Stack.push_back(placed);
        return true;
    }

    std::shared_ptr<Data> m_Data;
    std::vector<uint32_t> m_Stack;
    std::string m_Key;
    std::string m_Error;
};

namespace mapping {
JSONNode TapeToNode(const JsonTape& tape, uint32_t at) { return JSONNodeBuilder::FromTape(tape, at); }
} // namespace mapping

JSONNode::JSONNode(bool value) : m_Data(JSONNodeBuilder::NewDocument(JSONNodeBuilder::Scalar(value ? Data::kTRUE : Data::kFALSE))) {}
JSONNode::JSONNode(double value) {
    Slot slot = JSONNodeBuilder::Scalar(Data::kDOUBLE);
    slot.Double = value;
    m_Data = JSONNodeBuilder::NewDocument(slot);
}
JSONNode::JSONNode(float value) : JSONNode(static_cast<double>(value)) {}
JSONNode::JSONNode(std::string value) : JSONNode(std::string_view(value)) {}
// The text is copied into the new document, so the view need not outlive the constructor.
JSONNode::JSONNode(std::string_view value) {
    m_Data = JSONNodeBuilder::NewDocument(JSONNodeBuilder::Scalar(Data::kSTRING));
    m_Data->Texts.reserve(value.size());
    JSONNodeBuilder::StoreText(*m_Data, m_Data->Slots[0], value);
}
// A null pointer makes an empty string node, not a null node.
JSONNode::JSONNode(const char* value) : JSONNode(std::string_view(value ? value : "")) {}

JSONNode JSONNode::FromInt64(int64_t value) {
    Slot slot = JSONNodeBuilder::Scalar(Data::kINTEGER);
    slot.Integer = value;
    return JSONNode(JSONNodeBuilder::NewDocument(slot), 0);
}

JSONNode JSONNode::NewObject() { return JSONNode(JSONNodeBuilder::NewDocument(JSONNodeBuilder::Container(Data::kOBJECT)), 0); }
JSONNode JSONNode::NewArray() { return JSONNode(JSONNodeBuilder::NewDocument(JSONNodeBuilder::Container(Data::kARRAY)), 0); }
JSONNode JSONNode::NewNull() { return JSONNode(JSONNodeBuilder::NewDocument(JSONNodeBuilder::Scalar(Data::kNULL)), 0); }

// Malformed text gives an empty object, the same as {} or a blank text. A caller that has to tell
// them apart uses TryParse.
JSONNode JSONNode::Parse(std::string_view text) {
    JSONNode node;
    TryParse(text, node);
    return node;
}

// On failure `out` is set to an empty object, so it can be used either way, and `error`, if given,
// gets a message that is not empty. On success `error` is cleared.
bool JSONNode::TryParse(std::string_view text, JSONNode& out, std::string* error) {
    if (IsBlank(text)) {
        out = NewObject();
        if (error) error->clear();
        return true;
    }
    {
        // The inner scope returns the padded buffer to the thread before the slower parser starts.
        PaddedText padded;
        padded.Set(text);
        if (JSONNodeBuilder::FromText(padded, out)) {
            if (error) error->clear();
            return true;
        }
    }
    // The reader refuses some texts the reference parser takes (a byte-order
    // mark, a NUL after the value, a double too small for its range) and words
    // no errors: let the reference decide.
    JSONNodeBuilder builder;
    bool ok = false;
    if (error) error->clear();
    try {
        ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    } catch (const std::exception& ex) {
        ok = false;
        // A message the handlers recorded takes precedence over the exception's; the generic
        // wording below is left for a failure that gave neither.
        if (builder.Error().empty() && error) *error = ex.what();
    }
    if (!ok) {
        out = NewObject();
        if (error && !builder.Error().empty()) *error = builder.Error();
        else if (error && error->empty()) *error = "malformed JSON";
        return false;
    }
    out = builder.Root();
    if (error) error->clear();
    return true;
}

kJSON_TYPE JSONNode::Type() const { return Look().Type(); }
// A node without a document counts as null too, so a missing member and a member holding null look
// alike here; HasKey tells them apart.
bool JSONNode::IsNull() const { return !m_Data || m_Data->Slots[m_Index].Kind == Data::kNULL; }
bool JSONNode::IsInteger() const { return m_Data && m_Data->Slots[m_Index].Kind == Data::kINTEGER; }

// A missing key, or a node that is no object, gives an empty node instead of an error, so lookups
// can be chained through absent members.
JSONNode JSONNode::operator[](std::string_view key) const {
    if (!m_Data || m_Data->Slots[m_Index].Kind != Data::kOBJECT) return {};
    const int position = JSONNodeBuilder::FindMember(*m_Data, m_Index, key);
    if (position < 0) return {};
    return Child(m_Data, m_Data->ChildAt(m_Data->Slots[m_Index], static_cast<uint32_t>(position)));
}

// Also takes an object, where the index is the member's position. Negative and too large indexes
// give an empty node.
JSONNode JSONNode::operator[](int index) const {
    if (!m_Data || index < 0) return {};
    const Slot& slot = m_Data->Slots[m_Index];
    if (slot.Kind != Data::kARRAY && slot.Kind != Data::kOBJECT) return {};
    if (static_cast<uint32_t>(index) >= m_Data->ChildCount(slot)) return {};
    return Child(m_Data, m_Data->ChildAt(slot, static_cast<uint32_t>(index)));
}

bool JSONNode::HasKey(std::string_view key) const {
    if (!m_Data || m_Data->Slots[m_Index].Kind != Data::kOBJECT) return false;
    return JSONNodeBuilder::FindMember(*m_Data, m_Index, key) >= 0;
}

// The number of direct children; scalars and empty nodes have 0.
int JSONNode::Count() const {
    if (!m_Data) return 0;
    const Slot& slot = m_Data->Slots[m_Index];
    if (slot.Kind != Data::kARRAY && slot.Kind != Data::kOBJECT) return 0;
    return static_cast<int>(m_Data->ChildCount(slot));
}

std::vector<std::string> JSONNode::Keys() const {
    std::vector<std::string> keys;
    Look().ForEachMember([&](std::string_view key, View) {
        keys.emplace_back(key);
        return true;
    });
    return keys;
}

std::vector<JSONNode> JSONNode::Children() const {
    std::vector<JSONNode> children;
    children.reserve(static_cast<size_t>(Count()));
    ForEachElement([&](const JSONNode& element) {
        children.push_back(element);
        return true;
    });
    ForEachMember([&](std::string_view, const JSONNode& value) {
        children.push_back(value);
        return true;
    });
    return children;
}

// Keys are copied into strings of their own, so the result does not depend on the document's
// texts, which move when it is changed.
std::vector<std::pair<std::string, JSONNode>> JSONNode::Members() const {
    std::vector<std::pair<std::string, JSONNode>> members;
    members.reserve(static_cast<size_t>(Count()));
    ForEachMember([&](std::string_view key, const JSONNode& value) {
        members.emplace_back(std::string(key), value);
        return true;
    });
    return members;
}

// Converts whatever is there: true is 1, doubles are truncated and clamped, strings are parsed,
// and false, null and containers give 0. A result of 0 therefore does not show that a number was
// present.
int64_t JSONNode::View::LongOf() const {
    if (!m_Data) return 0;
    const Slot& slot = Get();
    switch (slot.Kind) {
    case Data::kTRUE: return 1;
    case Data::kINTEGER: return slot.Integer;
    case Data::kDOUBLE: return SaturateDouble<int64_t>(slot.Double);
    case Data::kSTRING: return StringToLong(std::string(m_Data->TextOf(slot)));
    default: return 0;
    }
}

double JSONNode::View::DoubleOf() const {
    if (!m_Data) return 0;
    const Slot& slot = Get();
    switch (slot.Kind) {
    case Data::kTRUE: return 1;
    // Integers beyond 2^53 may be rounded to the nearest double; LongOf returns them exactly.
    case Data::kINTEGER: return static_cast<double>(slot.Integer);
    case Data::kDOUBLE: return slot.Double;
    case Data::kSTRING: {
        double number = 0;
        return TryParseDouble(m_Data->TextOf(slot), number) ? number : 0;
    }
    default: return 0;
    }
}

bool JSONNode::View::BoolOf() const {
    if (!m_Data) return false;
    const Slot& slot = Get();
    switch (slot.Kind) {
    case Data::kTRUE: return true;
    case Data::kINTEGER: return slot.Integer != 0;
    case Data::kDOUBLE: return slot.Double != 0;
    case Data::kSTRING: {
        // Strings are true if they read "true" in any case or hold a number other than zero, white
        // space around them ignored: " TRUE " and "2" are true, "0.0" is false.
        std::string_view text = m_Data->TextOf(slot);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        // Setting bit 0x20 folds capitals to small letters: T is 0x54 and becomes 0x74, the code
        // of t.
        if (text.size() == 4 && (text[0] | 0x20) == 't' && (text[1] | 0x20) == 'r' && (text[2] | 0x20) == 'u' &&
            (text[3] | 0x20) == 'e')
            return true;
        double number = 0;
        return TryParseDouble(text, number) && number != 0;
    }
    default: return false;
    }
}

JSONNode JSONNode::View::Node() const {
    if (!m_Data) return {};
    // A view holds a bare pointer; this joins the ownership of the document, so the node stays
    // valid on its own. It needs a document owned by a shared_ptr, which make_shared ensures
    // throughout this code.
    return JSONNode(const_cast<Data*>(m_Data)->shared_from_this(), m_Index);
}

// Clamps rather than cutting off high bits: 5000000000 gives 2147483647.
int JSONNode::AsInt() const { return static_cast<int>(std::clamp<int64_t>(AsLong(), INT_MIN, INT_MAX)); }
int64_t JSONNode::AsLong() const { return Look().AsLong(); }
double JSONNode::AsDouble() const { return Look().AsDouble(); }

// Doubles beyond float's range, infinities included, become the largest finite float of the same
// sign. NaN fails both comparisons and is passed on.
float JSONNode::AsFloat() const {
    double value = AsDouble();
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

bool JSONNode::AsBool() const { return Look().AsBool(); }
std::string_view JSONNode::Text() const { return Look().Text(); }

// The value as plain text without quotes or escapes. Null and containers give an empty string;
// ToString writes those as JSON. The number 5.0 gives 5 here and 5.0 in ToString.
std::string JSONNode::Value() const {
    if (!m_Data) return EmptyString();
    const Slot& slot = m_Data->Slots[m_Index];
    switch (slot.Kind) {
    case Data::kFALSE: return "false";
    case Data::kTRUE: return "true";
    case Data::kINTEGER: return std::to_string(slot.Integer);
    case Data::kDOUBLE: return DoubleToInvariantText(slot.Double);
    case Data::kSTRING: return std::string(m_Data->TextOf(slot));
    default: return EmptyString();
    }
}

// Tests identity, not equality: whether this value, or one below it, is that very slot of that
// very document. Set, Add and SetAt refuse a value that holds the container it is put into, as
// walking such a tree would not end. The check walks the value's whole tree.
bool JSONNode::Contains(const Data* data, uint32_t index) const {
    if (!m_Data) return false;
    if (m_Data.get() == data && m_Index == index) return true;
    const Slot& slot = m_Data->Slots[m_Index];
    if (slot.Kind != Data::kARRAY && slot.Kind != Data::kOBJECT) return false;
    const uint32_t count = m_Data->ChildCount(slot);
    for (uint32_t i = 0; i < count; ++i)
        if (Child(m_Data, m_Data->ChildAt(m_Data->Slots[m_Index], i)).Contains(data, index)) return true;
    return false;
}

bool JSONNode::Set(std::string_view key, JSONNode value) {
    if (!m_Data || m_Data->Slots[m_Index].Kind != Data::kOBJECT) return false;
    if (value.Contains(m_Data.get(), m_Index)) return false;
    // An empty node has no document for Place to work on, so it is stored as JSON null.
    if (value.IsNone()) value = NewNull();
    Data& data = *m_Data;
    // The key may live in this document's texts, which grow below.
    const std::string ownKey(key);
    // The position stays right although Place appends slots, because it counts children and not
    // slots. Setting b in an object listing slots 1 and 2 finds position 1; the new value goes to
    // slot 3, say, and the list becomes 1, 3.
    const int existing = JSONNodeBuilder::FindMember(data, m_Index, ownKey);
    const uint32_t placed = JSONNodeBuilder::Place(data, std::move(value));
    JSONNodeBuilder::StoreKey(data, placed, ownKey);
    // Taken after Place, which may append slots; the member keeps its position when the key
    // existed and goes to the end when it did not.
    std::vector<uint32_t>& members = JSONNodeBuilder::Listed(data, m_Index);
    if (existing >= 0) members[static_cast<size_t>(existing)] = placed;
    else members.push_back(placed);
    // Last on purpose: Collect may give this node another document, after which `data` and
    // `members` would refer to a freed one.
    JSONNodeBuilder::Collect(*this);
    return true;
}

bool JSONNode::Add(JSONNode value) {
    if (!m_Data || m_Data->Slots[m_Index].Kind != Data::kARRAY) return false;
    if (value.Contains(m_Data.get(), m_Index)) return false;
    if (value.IsNone()) value = NewNull();
    Data& data = *m_Data;
    // The value gets a new slot at the end of Slots, and the array's list then names it, so the
    // elements need not be moved together.
    const uint32_t placed = JSONNodeBuilder::Place(data, std::move(value));
    JSONNodeBuilder::Listed(data, m_Index).push_back(placed);
    JSONNodeBuilder::Collect(*this);
    return true;
}

bool JSONNode::SetAt(int index, JSONNode value) {
    if (!m_Data || index < 0 || m_Data->Slots[m_Index].Kind != Data::kARRAY) return false;
    // The index must name an existing element; an index equal to the count is refused, as
    // appending is left to Add.
    if (static_cast<uint32_t>(index) >= m_Data->ChildCount(m_Data->Slots[m_Index])) return false;
    if (value.Contains(m_Data.get(), m_Index)) return false;
    if (value.IsNone()) value = NewNull();
    Data& data = *m_Data;
    const uint32_t placed = JSONNodeBuilder::Place(data, std::move(value));
    // Repoints one list entry. A handle to the former element still reads its old slot.
    JSONNodeBuilder::Listed(data, m_Index)[static_cast<size_t>(index)] = placed;
    JSONNodeBuilder::Collect(*this);
    return true;
}

JSONNode JSONNode::Remove(std::string_view key) {
    if (!m_Data || m_Data->Slots[m_Index].Kind != Data::kOBJECT) return {};
    const int position = JSONNodeBuilder::FindMember(*m_Data, m_Index, key);
    if (position < 0) return {};
    return RemoveAt(position);
}

JSONNode JSONNode::RemoveAt(int index) {
    if (!m_Data || index < 0) return {};
    const Slot& slot = m_Data->Slots[m_Index];
    if (slot.Kind != Data::kARRAY && slot.Kind != Data::kOBJECT) return {};
    if (static_cast<uint32_t>(index) >= m_Data->ChildCount(slot)) return {};
    // Turning the range into a list leaves the slots where they are, so one entry can be erased
    // without moving any value.
    std::vector<uint32_t>& list = JSONNodeBuilder::Listed(*m_Data, m_Index);
    const uint32_t child = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    // The removed value keeps its slot, and the returned node shares this document. Putting it
    // back under the same document makes an alias, not a copy.
    return Child(m_Data, child);
}

JSONNode JSONNode::Clone() const {
    if (!m_Data) return {};
    auto data = std::make_shared<Data>();
    // A deep import follows links, so the clone shares nothing with the source or with the
    // documents linked from it, and later changes on either side stay apart.
    JSONNodeBuilder::Import(*data, *m_Data, m_Index, true);
    return JSONNode(std::move(data), 0);
}

std::string JSONNode::ToString() const {
    std::string out;
    // An indent of -1 selects the compact form, without line breaks or spaces.
    Write(out, Look(), -1, 0);
    return out;
}

std::string JSONNode::ToString(int indent) const {
    std::string out;
    // Negative values are raised to 0, which still breaks lines but adds no spaces, so compact
    // text comes just from the overload without an argument.
    Write(out, Look(), indent < 0 ? 0 : indent, 0);
    return out;
}

namespace {

// Works for both nlohmann types, which differ in how they order object members. Each child is
// appended and listed before it is filled, so the order of the source is kept.
template <typename Json>
void FillFromJson(Data& data, uint32_t placed, const Json& value, int depth) {
    // Used until the first child is appended; that can move the slots, and the loop goes by
    // `placed`, `child` and `list` instead.
    Slot& slot = data.Slots[placed];
    switch (value.type()) {
    case Json::value_t::object:
    case Json::value_t::array: {
        // A container below the cap becomes a slot of kind kNONE, with none of its content.
        if (depth >= kMAX_DEPTH) {
            slot.Kind = Data::kNONE;
            return;
        }
        const bool object = value.is_object();
        slot.Kind = object ? Data::kOBJECT : Data::kARRAY;
        slot.Listed = true;
        data.Lists.emplace_back();
        // Kept as a number, not as a reference, because every nested container adds a list of its
        // own and can move them all.
        const uint32_t list = static_cast<uint32_t>(data.Lists.size() - 1);
        slot.Range = {list, 0};
        for (auto it = value.begin(); it != value.end(); ++it) {
            const uint32_t child = static_cast<uint32_t>(data.Slots.size());
            data.Slots.emplace_back();
            if (object) {
                const std::string& key = it.key();
                const int existing = JSONNodeBuilder::FindMember(data, placed, key);
                JSONNodeBuilder::StoreKey(data, child, key);
                if (existing >= 0) data.Lists[list][static_cast<size_t>(existing)] = child;
                else data.Lists[list].push_back(child);
            } else {
                data.Lists[list].push_back(child);
            }
            FillFromJson(data, child, it.value(), depth + 1);
        }
        return;
    }
    case Json::value_t::string: slot.Kind = Data::kSTRING; JSONNodeBuilder::StoreText(data, slot, value.template get_ref<const std::string&>()); return;
    case Json::value_t::boolean: slot.Kind = value.template get<bool>() ? Data::kTRUE : Data::kFALSE; return;
    case Json::value_t::number_integer: slot.Kind = Data::kINTEGER; slot.Integer = value.template get<int64_t>(); return;
    case Json::value_t::number_unsigned: {
        const uint64_t number = value.template get<uint64_t>();
        if (number <= static_cast<uint64_t>(INT64_MAX)) {
            slot.Kind = Data::kINTEGER;
            slot.Integer = static_cast<int64_t>(number);
        } else {
            slot.Kind = Data::kDOUBLE;
            slot.Double = static_cast<double>(number);
        }
        return;
    }
    case Json::value_t::number_float: slot.Kind = Data::kDOUBLE; slot.Double = value.template get<double>(); return;
    // A discarded value marks a failed nlohmann parse. At the root it makes ConvertJson return an
    // empty node.
    case Json::value_t::discarded: slot.Kind = Data::kNONE; return;
    // Takes null and nlohmann's binary values, which have no JSON form.
    default: slot.Kind = Data::kNULL; return;
    }
}

template <typename Json>
JSONNode ConvertJson(const Json& value) {
    auto data = std::make_shared<Data>();
    data->Slots.emplace_back();
    FillFromJson(*data, 0, value, 0);
    if (data->Slots[0].Kind == Data::kNONE) return {};
    return JSONNodeBuilder::Wrap(std::move(data));
}

// The way back to nlohmann, again recursive. The ordered type is used so that members come out in
// the document's order.
nlohmann::ordered_json ToJsonValue(View node) {
    if (node.IsNone()) return nullptr;
    const Slot& slot = node.Document()->Slots[node.Index()];
    switch (slot.Kind) {
    case Data::kFALSE: return false;
    case Data::kTRUE: return true;
    case Data::kINTEGER: return slot.Integer;
    case Data::kDOUBLE: return slot.Double;
    case Data::kSTRING: return std::string(node.Text());
    case Data::kARRAY: {
        auto out = nlohmann::ordered_json::array();
        node.ForEachElement([&](View element) {
            out.push_back(ToJsonValue(element));
            return true;
        });
        return out;
    }
    case Data::kOBJECT: {
        auto out = nlohmann::ordered_json::object();
        node.ForEachMember([&](std::string_view key, View value) {
            out[std::string(key)] = ToJsonValue(value);
            return true;
        });
        return out;
    }
    default: return nullptr;
    }
}

} // namespace

JSONNode JSONNode::FromJson(const nlohmann::ordered_json& value) { return ConvertJson(value); }
// This type keeps its members sorted by key, so the node gets them in that order and not in the
// order of the original text.
JSONNode JSONNode::FromJson(const nlohmann::json& value) { return ConvertJson(value); }
nlohmann::ordered_json JSONNode::ToJson() const { return ToJsonValue(Look()); }

// The text form of a double for Value, with layouts other than those of AppendDouble: whole
// numbers get no ".0", and the exponent uses a capital E. NaN and infinities are given as words,
// so the result is not JSON in every case.
std::string DoubleToInvariantText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0 and loses its sign here.
    if (value == 0) return "0";
    // Shortest round-trip digits, in the common invariant layout:
    // plain from 0.0001 up to 1e15, else "1.5E+20".
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    std::string out;
    if (text.front() == '-') {
        out.push_back('-');
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    std::string digits;
    digits.push_back(text[0]);
    // The scientific text has a fraction when the e comes after the third character at the
    // earliest: in 1.5e+20 it is at 3 and the digits become 15, in 5e+00 it is at 1 and the single
    // digit is all.
    if (e > 2) digits.append(text.substr(2, e - 2));
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // The exponent counts from the first digit: 1e14 has 14 and is written out in full, 1e15
    // becomes 1E+15. At the other end 0.0001 has -4 and stays plain, while 0.00001 becomes 1E-05.
    if (exponent >= 15 || exponent < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        std::string magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2) out.push_back('0');
        out += magnitude;
    } else if (exponent < 0) {
        out += "0.";
        // For 0.00012 the exponent is -4, so three zeros go before the digits 12.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // 1200 has the digits 12 and exponent 3, so four integer digits and two zeros to add; 12.5
        // has the digits 125 and exponent 1, so the point goes after the second digit.
        size_t integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits);
            out.push_back('.');
            out.append(digits, integerDigits);
        }
    }
    return out;
}

} // namespace platform
