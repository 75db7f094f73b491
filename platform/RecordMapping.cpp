/*
 * Classifies a text before mapping, as blank or as starting an array, and parses it with nlohmann,
 * turning exceptions into a false result.
 */
#include "platform/RecordMapping.h"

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

size_t ArrayStart(std::string_view text) {
    const size_t at = text.find_first_not_of(" \t\r\n");
    // The offset counts the white space skipped: two blanks before "[1]" give 2, while "{}" gives
    // npos.
    return at != std::string_view::npos && text[at] == '[' ? at : std::string_view::npos;
}

} // namespace platform::mapping
