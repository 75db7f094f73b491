#include "platform/JsonTape.h"

#include <cstring>
#include <vector>

#include <simdjson.h>

#include "platform/JsonSplit.h"

namespace platform {
namespace {

// Parsers keep their buffers between texts; one that grew for a big text is
// let go rather than kept, since its buffers run to many times the text.
constexpr size_t kKEPT_CAPACITY = 1 << 20;

std::vector<std::unique_ptr<simdjson::dom::parser>>& FreeParsers() {
    thread_local std::vector<std::unique_ptr<simdjson::dom::parser>> parsers;
    return parsers;
}

} // namespace

struct JsonTape::Lease {
    std::unique_ptr<simdjson::dom::parser> Parser;
};

JsonTape::JsonTape() = default;

JsonTape::~JsonTape() {
    if (!m_Lease || !m_Lease->Parser) return;
    if (m_Lease->Parser->capacity() <= kKEPT_CAPACITY) FreeParsers().push_back(std::move(m_Lease->Parser));
}

bool JsonTape::SplitArray(std::string_view text, std::vector<std::string_view>& runs) {
    return jsonsplit::Split(text, kSLICE_BYTES, runs, nullptr, jsonsplit::ScanBlock);
}

bool JsonTape::ParseArraySlice(std::string_view run) {
    thread_local std::string buffer;
    buffer.clear();
    buffer.reserve(run.size() + 2 + simdjson::SIMDJSON_PADDING);
    buffer.push_back('[');
    buffer.append(run);
    buffer.push_back(']');
    const size_t length = buffer.size();
    // The padding simdjson reads past the end is the buffer's own.
    buffer.append(simdjson::SIMDJSON_PADDING, ' ');
    return ParsePadded(buffer.data(), length, true);
}

bool JsonTape::Parse(std::string_view text) {
    return ParsePadded(text.data(), text.size(), false);
}

bool JsonTape::ParsePadded(const char* text, size_t length, bool padded) {
    if (!m_Lease) {
        m_Lease = std::make_unique<Lease>();
        auto& free = FreeParsers();
        if (!free.empty()) {
            m_Lease->Parser = std::move(free.back());
            free.pop_back();
        } else {
            m_Lease->Parser = std::make_unique<simdjson::dom::parser>();
        }
    }
    m_Words = nullptr;
    m_Strings = nullptr;
    simdjson::dom::parser& parser = *m_Lease->Parser;
    auto result = parser.parse(text, length, !padded);
    if (result.error() != simdjson::SUCCESS) return false;
    m_Words = parser.doc.tape.get();
    m_Strings = parser.doc.string_buf.get();
    return true;
}

} // namespace platform
