#include "platform/TableText.h"

#include "platform/JsonEscapes.h"

#include <cstring>

#include <simdjson.h>

namespace platform {
namespace {

// Bytes past a window that the readers may look at: a window that is not the
// text's last ends this far before the end, and the last is copied with as much padding.
constexpr size_t kMARGIN = 64;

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

std::string_view TableText::ReadEscapedString(const char* p, const char* escape, int depth) {
    while (static_cast<size_t>(depth) >= m_Scratch.size()) m_Scratch.emplace_back();
    std::string& scratch = m_Scratch[static_cast<size_t>(depth)];
    scratch.assign(p, static_cast<size_t>(escape - p));
    if (!jsonescape::AppendEscaped(escape, scratch)) {
        Fail(kBAD);
        return {};
    }
    return scratch;
}

bool TableText::CheckScalar(uint32_t at) {
    switch (At(at)) {
    case '"': return jsonescape::CheckEscaped(tabletext::FindQuoteOrEscape(Pointer(at) + 1));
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
