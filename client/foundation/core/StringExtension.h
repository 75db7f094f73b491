#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "platform/Regex.h"

// Tolerant reading of numbers and vectors from table and story texts. Numbers
// are invariant-culture: '.' is the decimal mark, no group separators, white
// space around and one leading sign allowed. Unreadable text gives 0.
class StringExtension {
public:
    // An opening brace, decimal digits and a closing brace: a positional placeholder. Texts
    // come from tables and servers, so the guarded expression, never a recursive one.
    static const platform::Regex& kREGEX_FORMAT();

    static int ToInt(std::string_view text);
    static float ToFloat(std::string_view text);
    static double ToDouble(std::string_view text);

    // "x,y[,z]" with any quotes removed. The zero vector when x or y does not
    // read (also when there is no second part); z is 0 when absent or unreadable.
    static engine::Vector3 ToVector3(std::string_view text);
    static engine::Vector2 ToVector2(std::string_view text);

    // The first character in lower case, the rest unchanged; "" stays "".
    static std::string PascalToCamel(std::string_view text);
    // Whether the text holds a placeholder such as "{0}" anywhere.
    static bool IsFormatted(std::string_view text);

    // The text read exactly by `format` as a UTC time, in milliseconds since
    // 1970-01-01; 0 for an empty text or one that does not match.
    static int64_t ToEpochTime(std::string_view text, std::string_view format);
};
