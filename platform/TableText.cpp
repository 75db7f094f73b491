#include "platform/TableText.h"

#include <cstring>

#include <simdjson.h>

namespace platform {
namespace {

// Bytes past a window that the readers may look at: a window that is not the
// text's last ends this far before the end, and the last is copied with as much padding.
constexpr size_t kMARGIN = 64;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHex4(const char* p, uint32_t& out) {
    out = 0;
    for (int k = 0; k < 4; ++k) {
        const int digit = HexDigit(p[k]);
        if (digit < 0) return false;
        out = out << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | cp >> 6));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | cp >> 12));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | cp >> 18));
        out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The escape at `p` (a backslash): its code point and the bytes it takes, or
// false on an escape JSON does not have or a surrogate without its pair.
bool ReadEscape(const char* p, uint32_t& cp, int& length) {
    switch (p[1]) {
    case '"': cp = '"'; break;
    case '\\': cp = '\\'; break;
    case '/': cp = '/'; break;
    case 'b': cp = '\b'; break;
    case 'f': cp = '\f'; break;
    case 'n': cp = '\n'; break;
    case 'r': cp = '\r'; break;
    case 't': cp = '\t'; break;
    case 'u': {
        if (!ReadHex4(p + 2, cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (p[6] != '\\' || p[7] != 'u' || !ReadHex4(p + 8, low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            length = 12;
            return true;
        }
        length = 6;
        return true;
    }
    default: return false;
    }
    length = 2;
    return true;
}

} // namespace

struct TableText::Stage {
    std::unique_ptr<simdjson::internal::dom_parser_implementation> Parser;
    size_t Capacity = 0;
    std::unique_ptr<char[]> Copy;
    size_t CopyCapacity = 0;

    // One kept per thread; one grown for a window far past the usual size is let go.
    static std::unique_ptr<Stage>& Kept() {
        thread_local std::unique_ptr<Stage> kept;
        return kept;
    }
};

TableText::TableText(std::string_view text, size_t windowBytes) : m_Text(text), m_WindowBytes(std::max<size_t>(windowBytes, 1)) {
    auto& kept = Stage::Kept();
    if (kept) m_Stage = std::move(kept);
    else m_Stage = std::make_unique<Stage>();
}

TableText::~TableText() {
    if (m_Stage->Capacity <= 4 * kWINDOW_BYTES) Stage::Kept() = std::move(m_Stage);
}

bool TableText::Index(size_t from, size_t least) {
    const size_t size = m_Text.size();
    m_Fault = kNONE;
    Next = 0;
    m_Count = 0;
    if (from >= size) return false;
    // End just after the first '}' a window's size on. Where the rest fits in
    // a window, end after the last '}' before the margin instead, so that the
    // last window, which is copied, is short; unless that cut left a row
    // unread already (`least` is then set).
    const size_t want = from + std::max(m_WindowBytes, least);
    size_t end = size;
    if (want + kMARGIN < size) {
        const void* brace = std::memchr(m_Text.data() + want, '}', size - kMARGIN - want);
        if (brace) end = static_cast<size_t>(static_cast<const char*>(brace) - m_Text.data()) + 1;
    } else if (least == 0 && from + 1 + kMARGIN < size) {
        const void* brace = memrchr(m_Text.data() + from + 1, '}', size - kMARGIN - from - 1);
        if (brace) end = static_cast<size_t>(static_cast<const char*>(brace) - m_Text.data()) + 1;
    }
    Stage& stage = *m_Stage;
    for (;;) {
        m_Begin = from;
        m_Length = end - from;
        m_Final = end == size;
        if (m_Final) {
            if (stage.CopyCapacity < m_Length) {
                stage.Copy.reset(new char[m_Length + kMARGIN]);
                stage.CopyCapacity = m_Length;
            }
            std::memcpy(stage.Copy.get(), m_Text.data() + from, m_Length);
            std::memset(stage.Copy.get() + m_Length, ' ', kMARGIN);
            m_Bytes = stage.Copy.get();
        } else {
            m_Bytes = m_Text.data() + from;
        }
        if (!stage.Parser || stage.Capacity < m_Length) {
            const size_t capacity = std::max<size_t>(m_Length, 4096);
            if (!stage.Parser) {
                if (simdjson::get_active_implementation()->create_dom_parser_implementation(capacity, kMAX_DEPTH, stage.Parser) !=
                    simdjson::SUCCESS)
                    return false;
            } else if (stage.Parser->set_capacity(capacity) != simdjson::SUCCESS) {
                return false;
            }
            stage.Capacity = capacity;
        }
        const simdjson::error_code error =
            stage.Parser->stage1(reinterpret_cast<const uint8_t*>(m_Bytes), m_Length, simdjson::stage1_mode::regular);
        if (error == simdjson::SUCCESS) break;
        if (error != simdjson::UNCLOSED_STRING || m_Final) return false;
        // The '}' was inside a string: end after that string instead. The
        // byte before the window's end is the '}', so the end is not escaped.
        size_t q = end;
        while (q < size && m_Text[q] != '"') q += m_Text[q] == '\\' ? 2 : 1;
        if (q >= size) return false;
        end = q + 1 + kMARGIN < size ? q + 1 : size;
    }
    m_Places = stage.Parser->structural_indexes.get();
    m_Count = stage.Parser->n_structural_indexes;
    return true;
}

bool TableText::ReadNumberSlowly(const char* p, tabletext::Number& out) {
    if (!tabletext::ReadNumber(p, out)) return Fail(kBAD) != 0;
    return true;
}

bool TableText::ReadEscapedString(const char* p, const char* escape, std::string_view& out, int depth) {
    while (static_cast<size_t>(depth) >= m_Scratch.size()) m_Scratch.emplace_back();
    std::string& scratch = m_Scratch[static_cast<size_t>(depth)];
    scratch.assign(p, static_cast<size_t>(escape - p));
    if (!AppendEscaped(escape, scratch)) return Fail(kBAD) != 0;
    out = scratch;
    return true;
}

bool TableText::CheckEscaped(const char* p) {
    for (;;) {
        if (*p == '"') return true;
        uint32_t cp = 0;
        int length = 0;
        if (!ReadEscape(p, cp, length)) return false;
        p = tabletext::FindQuoteOrEscape(p + length);
    }
}

bool TableText::AppendEscaped(const char* p, std::string& out) {
    for (;;) {
        if (*p == '"') return true;
        uint32_t cp = 0;
        int length = 0;
        if (!ReadEscape(p, cp, length)) return false;
        AppendUtf8(out, cp);
        p += length;
        const char* next = tabletext::FindQuoteOrEscape(p);
        out.append(p, static_cast<size_t>(next - p));
        p = next;
    }
}

bool TableText::CheckScalar(uint32_t at) {
    switch (At(at)) {
    case '"': return CheckEscaped(tabletext::FindQuoteOrEscape(Pointer(at) + 1));
    case 't':
    case 'f':
    case 'n': return CheckLiteral(at, At(at));
    default: {
        tabletext::Number number;
        return tabletext::ReadNumber(Pointer(at), number);
    }
    }
}

uint32_t TableText::SkipContainer(uint32_t at) {
    // Whether each open container is an array, innermost last.
    std::vector<bool>& arrays = m_Arrays;
    arrays.clear();
    uint32_t i = at;
    enum { kOPEN, kKEY, kVALUE, kAFTER } state = kOPEN;
    for (;;) {
        if (i >= m_Count) return Fail(kSHORT);
        const char c = At(i);
        switch (state) {
        case kOPEN: {
            // `c` opens a container.
            if (Depth + static_cast<int>(arrays.size()) + 1 > kMAX_DEPTH) return Fail(kBAD);
            const bool array = c == '[';
            arrays.push_back(array);
            ++i;
            if (i >= m_Count) return Fail(kSHORT);
            if (At(i) == (array ? ']' : '}')) {
                arrays.pop_back();
                ++i;
                if (arrays.empty()) return i;
                state = kAFTER;
            } else {
                state = array ? kVALUE : kKEY;
            }
            break;
        }
        case kKEY:
            if (c != '"' || !CheckScalar(i)) return Fail(kBAD);
            if (i + 1 >= m_Count) return Fail(kSHORT);
            if (At(i + 1) != ':') return Fail(kBAD);
            i += 2;
            state = kVALUE;
            break;
        case kVALUE:
            if (c == '{' || c == '[') {
                state = kOPEN;
                break;
            }
            if (!CheckScalar(i)) return Fail(kBAD);
            ++i;
            state = kAFTER;
            break;
        case kAFTER: {
            const bool array = arrays.back();
            if (c == ',') {
                ++i;
                state = array ? kVALUE : kKEY;
            } else if (c == (array ? ']' : '}')) {
                arrays.pop_back();
                ++i;
                if (arrays.empty()) return i;
            } else {
                return Fail(kBAD);
            }
            break;
        }
        }
    }
}

uint32_t TableText::CountElements(uint32_t at) const {
    uint32_t depth = 0;
    uint32_t commas = 0;
    for (uint32_t i = at + 1; i < m_Count; ++i) {
        switch (At(i)) {
        case '[':
        case '{': ++depth; break;
        case ']':
        case '}':
            if (depth == 0) return i == at + 1 ? 0 : commas + 1;
            --depth;
            break;
        case ',':
            if (depth == 0) ++commas;
            break;
        default: break;
        }
    }
    return 0;
}

std::string_view TableText::ValueText(uint32_t at, uint32_t end) const {
    const char* begin = Pointer(at);
    const char c = *begin;
    if (c == '{' || c == '[') return std::string_view(begin, static_cast<size_t>(Pointer(end - 1) + 1 - begin));
    const char* stop = end < m_Count ? Pointer(end) : m_Bytes + m_Length;
    while (stop > begin && (stop[-1] == ' ' || stop[-1] == '\t' || stop[-1] == '\n' || stop[-1] == '\r')) --stop;
    return std::string_view(begin, static_cast<size_t>(stop - begin));
}

} // namespace platform
