#include "platform/JsonTape.h"

#include <cstring>
#include <vector>

#include <simdjson.h>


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

bool JsonTape::Parse(std::string_view text) {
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
    auto result = parser.parse(text.data(), text.size(), true);
    if (result.error() != simdjson::SUCCESS) return false;
    m_Words = parser.doc.tape.get();
    m_Strings = parser.doc.string_buf.get();
    return true;
}

} // namespace platform
