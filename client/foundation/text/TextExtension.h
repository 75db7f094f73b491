#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Small text helpers: paths and number formatting.
class TextExtension {
public:
    // The part after the last '/' (the whole text without one, "" when it ends with one).
    static std::string LastOfSlashString(std::string_view text);
    static std::string LastOfBackSlashString(std::string_view text);
    // "" for an empty text, else the text ending in exactly the '/' it had or one added.
    static std::string AppendLastSlash(std::string_view text);
    // Digit groups of three, separated by ',': 1234567 gives "1,234,567".
    static std::string ParseToCashFormat(int32_t value);
    // The same for a text holding a 32-bit integer; any other text unchanged.
    static std::string ParseToCashFormat(std::string_view text);
    // One or more ASCII letters or digits and nothing else.
    static bool IsEnglishAndNumber(std::string_view text);
    // Every character a letter or a decimal digit of any script, or a combining
    // mark; true for "".
    static bool IsUnicodeCategory(std::string_view text);
    static void Clear(std::string& builder) { builder.clear(); }
};
