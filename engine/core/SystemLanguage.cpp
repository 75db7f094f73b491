/*
 * Translates language numbers to names and back, and holds the language and culture reported for
 * the device. The two setters register a reset hook before they change anything, and the hook
 * restores the defaults.
 */
#include "engine/core/SystemLanguage.h"

#include <array>

#include "engine/Engine.h"

namespace engine {
namespace {

// The order must follow the enumeration, since a language's number is its index here. "Unknown"
// has to stay last, as it is also the fallback for numbers out of range.
constexpr std::array<std::string_view, 44> kNAMES = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Hindi", "Unknown"};

struct LocaleState {
    kSYSTEM_LANGUAGE Language = kSYSTEM_LANGUAGE::English;
    std::string Culture = "English (United States)";
    // Left alone by ResetToDefaults, so the hook is registered once and not again after each
    // reset.
    bool HookAdded = false;
};

LocaleState& S() {
    static LocaleState state;
    return state;
}

// Registered on the first change, so a reset undoes what a test set.
void EnsureResetHook() {
    if (S().HookAdded) return;
    S().HookAdded = true;
    Engine::AddResetHook([] { SystemLocale::ResetToDefaults(); });
}

} // namespace

std::string_view SystemLanguageName(kSYSTEM_LANGUAGE language) {
    // A negative number turns into a huge index here and so also ends at "Unknown".
    auto index = static_cast<size_t>(language);
    return index < kNAMES.size() ? kNAMES[index] : kNAMES.back();
}

std::optional<kSYSTEM_LANGUAGE> ParseSystemLanguage(std::string_view name) {
    for (size_t i = 0; i < kNAMES.size(); ++i)
        if (kNAMES[i] == name) return static_cast<kSYSTEM_LANGUAGE>(i);
    return std::nullopt;
}

kSYSTEM_LANGUAGE SystemLocale::Language() { return S().Language; }

void SystemLocale::SetLanguage(kSYSTEM_LANGUAGE language) {
    EnsureResetHook();
    S().Language = language;
}

const std::string& SystemLocale::CultureEnglishName() { return S().Culture; }

void SystemLocale::SetCultureEnglishName(std::string name) {
    EnsureResetHook();
    S().Culture = std::move(name);
}

void SystemLocale::ResetToDefaults() {
    S().Language = kSYSTEM_LANGUAGE::English;
    S().Culture = "English (United States)";
}

} // namespace engine
