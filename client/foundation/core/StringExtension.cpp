/*
 * Reads numbers, vectors and dates from text and does small checks on strings, keeping no state
 * except one shared placeholder pattern. The scalar readers hand straight over to the platform
 * parsers, while vectors are cleaned, split and read here. Unreadable input ends in a neutral
 * value, not an error, so a caller can't tell it from a real zero.
 */
#include "client/foundation/core/StringExtension.h"

#include <vector>

#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Regex.h"
#include "platform/TextUtil.h"

const platform::Regex& StringExtension::kREGEX_FORMAT() {
    static const platform::Regex pattern(R"(\{[0-9]+\})");
    return pattern;
}

int StringExtension::ToInt(std::string_view text) { return platform::ParseInt(text); }

float StringExtension::ToFloat(std::string_view text) { return platform::ParseFloat(text); }

double StringExtension::ToDouble(std::string_view text) { return platform::ParseDouble(text); }

engine::Vector3 StringExtension::ToVector3(std::string_view text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text)
        if (c != '"' && c != '\'') cleaned.push_back(c);

    // "1,2" gives two parts and "1,2,3" three; parts after the third are ignored.
    std::vector<std::string_view> parts;
    std::string_view rest = cleaned;
    for (;;) {
        size_t comma = rest.find(',');
        // With no comma left, the count is npos and substr takes the whole remainder, so the last
        // part is stored before the loop ends.
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }

    engine::Vector3 v;
    if (parts.size() < 2 || !platform::TryParseFloat(parts[0], v.x) || !platform::TryParseFloat(parts[1], v.y))
        return {};
    if (parts.size() > 2 && !platform::TryParseFloat(parts[2], v.z)) v.z = 0;
    return v;
}

engine::Vector2 StringExtension::ToVector2(std::string_view text) {
    engine::Vector3 v = ToVector3(text);
    return {v.x, v.y};
}

std::string StringExtension::PascalToCamel(std::string_view text) {
    if (text.empty()) return {};
    // The first character may take several bytes.
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    // Lowering the whole character at once keeps a multi-byte letter from being cut in two.
    return platform::ToLowerInvariant(text.substr(0, length)) + std::string(text.substr(length));
}

bool StringExtension::IsFormatted(std::string_view text) {
    return kREGEX_FORMAT().IsMatch(text);
}

int64_t StringExtension::ToEpochTime(std::string_view text, std::string_view format) {
    if (text.empty()) return 0;
    auto date = platform::DateTime::ParseExact(text, format);
    return date ? date->ToEpochMilliseconds() : 0;
}
