#include "platform/TableText.h"

#include "platform/JsonEscapes.h"

#include <cstring>

#include <simdjson.h>

namespace platform {
namespace {

// Bytes past a window's end that the readers may look at: a window that is
// not the text's last ends at least this far before the end, and the last is
// copied with as much room, filled with spaces.
constexpr size_t kMARGIN = 64;

bool IsNumberByte(char c) {
    return tabletext::IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

} // namespace

namespace tabletext {

const char* CheckedStringEnd(const char* p, const char* end, bool& escaped, bool& cut) {
    escaped = false;
    cut = false;
    bool ascii = true;
    const char* begin = p;
    for (;; ++p) {
        if (p >= end) {
            cut = true;
            return nullptr;
        }
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"') break;
        if (c == '\\') {
            escaped = true;
            ++p;
            if (p >= end) {
                cut = true;
                return nullptr;
            }
            // What follows the backslash is checked with the escapes; a raw control character there is none.
            if (static_cast<unsigned char>(*p) < 0x20) return nullptr;
            if (static_cast<unsigned char>(*p) >= 0x80) ascii = false;
        } else if (c < 0x20) {
            return nullptr;
        } else if (c >= 0x80) {
            ascii = false;
        }
    }
    if (!ascii && !simdjson::validate_utf8(begin, static_cast<size_t>(p - begin))) return nullptr;
    return p;
}

} // namespace tabletext

TableText::TableText(std::string_view text, size_t windowBytes) : m_Text(text), m_WindowBytes(std::max<size_t>(windowBytes, 1)) {}

bool TableText::Window(size_t from, size_t least) {
    const size_t size = m_Text.size();
    m_Fault = kNONE;
    Next = nullptr;
    if (from >= size) return false;
    m_Begin = from;
    // A window's size on, in place; where the rest fits in a window, up to
    // the margin before the end, so that the last window, which is copied,
    // is short; unless that cut left a row unread already (`least` is then set).
    const size_t want = from + std::max(m_WindowBytes, least);
    size_t end = size;
    if (want + kMARGIN <= size) end = want;
    else if (least == 0 && from + kMARGIN < size) end = size - kMARGIN;
    m_Final = end == size;
    const size_t length = end - from;
    if (m_Final) {
        if (m_CopyCapacity < length) {
            m_Copy.reset(new char[length + kMARGIN]);
            m_CopyCapacity = length;
        }
        std::memcpy(m_Copy.get(), m_Text.data() + from, length);
        std::memset(m_Copy.get() + length, ' ', kMARGIN);
        m_Bytes = m_Copy.get();
    } else {
        m_Bytes = m_Text.data() + from;
    }
    m_End = m_Bytes + length;
    return true;
}

const char* TableText::ReadNumberSlowly(const char* p, tabletext::Number& out) {
    // The number's bytes end before the room past the window runs out, or the
    // window ends inside it; then the number is read whole from there.
    const char* q = p;
    const char* limit = m_End + kMARGIN - 1;
    while (q < limit && IsNumberByte(*q)) ++q;
    if (q == limit) return Fail(kSHORT);
    const char* after = tabletext::ReadNumber(p, out);
    if (!after) return Fail(kBAD);
    return after;
}

const char* TableText::ScanString(const char* at, bool& escaped) {
    bool cut = false;
    const char* quote = tabletext::CheckedStringEnd(at + 1, m_End, escaped, cut);
    if (!quote) return Fail(cut ? kSHORT : kBAD);
    return quote + 1;
}

TextSpan TableText::ReadStringSlowly(const char* at, int depth) {
    bool escaped = false;
    const char* after = ScanString(at, escaped);
    if (!after) return {};
    const char* begin = at + 1;
    if (!escaped) return {std::string_view(begin, static_cast<size_t>(after - 1 - begin)), after};
    while (static_cast<size_t>(depth) >= m_Scratch.size()) m_Scratch.emplace_back();
    std::string& scratch = m_Scratch[static_cast<size_t>(depth)];
    if (!jsonescape::Unescape(begin, scratch)) {
        Fail(kBAD);
        return {};
    }
    return {scratch, after};
}

const char* TableText::SkipScalar(const char* at) {
    switch (*at) {
    case '"': {
        bool escaped = false;
        const char* after = ScanString(at, escaped);
        if (after && escaped && !jsonescape::CheckEscaped(tabletext::FindQuoteOrEscape(at + 1))) return Fail(kBAD);
        return after;
    }
    case 't':
    case 'f':
    case 'n': {
        const char* after = CheckLiteral(at, *at);
        return after ? after : Fail(kBAD);
    }
    default: {
        tabletext::Number number;
        const char* after = ReadNumber(at, number);
        if (!after && m_Fault == kNONE) return Fail(kBAD);
        return after;
    }
    }
}

const char* TableText::SkipContainer(const char* at) {
    // Whether each open container is an array, innermost last.
    std::vector<bool>& arrays = m_Arrays;
    arrays.clear();
    const char* p = at;
    enum { kOPEN, kKEY, kVALUE, kAFTER } state = kOPEN;
    for (;;) {
        switch (state) {
        case kOPEN: {
            // `p` opens a container.
            if (Depth + static_cast<int>(arrays.size()) + 1 > kMAX_DEPTH) return Fail(kBAD);
            const bool array = *p == '[';
            arrays.push_back(array);
            p = Token(p + 1);
            if (!p) return nullptr;
            if (*p == (array ? ']' : '}')) {
                arrays.pop_back();
                ++p;
                if (arrays.empty()) return p;
                state = kAFTER;
            } else {
                state = array ? kVALUE : kKEY;
            }
            break;
        }
        case kKEY:
            if (*p != '"') return Fail(kBAD);
            p = SkipScalar(p);
            if (!p) return nullptr;
            p = Token(p);
            if (!p) return nullptr;
            if (*p != ':') return Fail(kBAD);
            p = Token(p + 1);
            if (!p) return nullptr;
            state = kVALUE;
            break;
        case kVALUE:
            if (*p == '{' || *p == '[') {
                state = kOPEN;
                break;
            }
            p = SkipScalar(p);
            if (!p) return nullptr;
            state = kAFTER;
            break;
        case kAFTER: {
            p = Token(p);
            if (!p) return nullptr;
            const bool array = arrays.back();
            if (*p == ',') {
                p = Token(p + 1);
                if (!p) return nullptr;
                state = array ? kVALUE : kKEY;
            } else if (*p == (array ? ']' : '}')) {
                arrays.pop_back();
                ++p;
                if (arrays.empty()) return p;
            } else {
                return Fail(kBAD);
            }
            break;
        }
        }
    }
}

uint32_t TableText::CountElements(const char* at) {
    if (*at != '[') return 0;
    // Counted by stepping over each element; a fault met on the way is the
    // read's to find, so it is not kept.
    const kFAULT before = m_Fault;
    uint32_t count = 0;
    auto done = [&](uint32_t result) {
        m_Fault = before;
        return result;
    };
    const char* p = Token(at + 1);
    if (!p) return done(0);
    if (*p == ']') return done(0);
    ++Depth;
    for (;;) {
        p = Skip(p);
        if (!p) break;
        ++count;
        p = Token(p);
        if (!p || *p == ']') break;
        if (*p != ',') {
            p = nullptr;
            break;
        }
        p = Token(p + 1);
        if (!p) break;
    }
    --Depth;
    return done(p ? count : 0);
}

} // namespace platform
