#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The languages a device can report, numbered as the engine has always numbered them.
enum class kSYSTEM_LANGUAGE {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7,
    Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15,
    Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22,
    Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
    Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
    Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Hindi = 42,
    Unknown = 43
};

// The member's name ("Korean"); "Unknown" for a number outside the enumeration.
std::string_view SystemLanguageName(kSYSTEM_LANGUAGE language);
// The member with exactly that name (case matters), or nullopt.
std::optional<kSYSTEM_LANGUAGE> ParseSystemLanguage(std::string_view name);

// What the device says about its language. Headless, it holds what the runner
// or a test set; Engine::Reset restores English with the culture
// "English (United States)".
class SystemLocale {
public:
    static kSYSTEM_LANGUAGE Language();
    static void SetLanguage(kSYSTEM_LANGUAGE language);
    // The English name of the device's current culture, as "Hindi (India)".
    static const std::string& CultureEnglishName();
    static void SetCultureEnglishName(std::string name);
    static void ResetToDefaults();
};

} // namespace engine
