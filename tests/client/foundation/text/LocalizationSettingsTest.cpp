/*
 * Checks how the current language is chosen and that text tables are read in that language. A
 * stored name wins if the settings know it; otherwise a supported device language is taken. The
 * culture name is used when the device language is unknown, and Korean is the last resort. Tests
 * set these inputs through StoreLanguage and SystemLocale, then ask LocalizationSettings for the
 * result.
 */
#include <string>
#include <vector>

#include "TextFixture.h"
#include "engine/core/Log.h"

using engine::kSYSTEM_LANGUAGE;
using LocalizationSettingsTest = TextTest;

TEST_F(LocalizationSettingsTest, CurrentLanguageResolution) {
    struct Case {
        const char* Name;
        // Empty means that nothing is stored for the case.
        std::string Stored;
        kSYSTEM_LANGUAGE Device;
        std::string Culture;
        std::string Expected;
    };
    // For example, "Klingon" is dropped and the device gives Japanese, while "Elvish" on a German
    // device drops through to Korean. With an unknown device, "Hindi (India)" counts by the word
    // before the parenthesis and gives Hindi.
    const std::vector<Case> cases = {
        {"stored supported name", "Japanese", kSYSTEM_LANGUAGE::English, "English (United States)", "Japanese"},
        {"stored culture-only name", "Hindi", kSYSTEM_LANGUAGE::Korean, "Korean (Korea)", "Hindi"},
        {"supported device language", "", kSYSTEM_LANGUAGE::English, "English (United States)", "English"},
        {"supported device language 2", "", kSYSTEM_LANGUAGE::ChineseSimplified, "Chinese (China)", "ChineseSimplified"},
        {"unsupported device language", "", kSYSTEM_LANGUAGE::French, "French (France)", "Korean"},
        {"unsupported, not in the unknown list either", "", kSYSTEM_LANGUAGE::ChineseTraditional, "Chinese (Taiwan)", "Korean"},
        {"unknown with a listed culture", "", kSYSTEM_LANGUAGE::Unknown, "Hindi (India)", "Hindi"},
        {"unknown with a one-word culture", "", kSYSTEM_LANGUAGE::Unknown, "Filipino", "Filipino"},
        {"unknown with another culture", "", kSYSTEM_LANGUAGE::Unknown, "Swahili (Kenya)", "Korean"},
        {"stored name the settings lack", "Klingon", kSYSTEM_LANGUAGE::Japanese, "Japanese (Japan)", "Japanese"},
        {"stored name the settings lack, device unsupported", "Elvish", kSYSTEM_LANGUAGE::German, "German (Germany)", "Korean"},
    };
    for (const auto& c : cases) {
        // A name left by the previous case would take precedence over this case's device and
        // culture.
        engine::Preferences::DeleteAll();
        if (!c.Stored.empty()) StoreLanguage(c.Stored);
        engine::SystemLocale::SetLanguage(c.Device);
        engine::SystemLocale::SetCultureEnglishName(c.Culture);
        EXPECT_EQ(LocalizationSettings::GetCurrentLanguage(), c.Expected) << c.Name;
    }
}

TEST_F(LocalizationSettingsTest, UnsupportedStoredNameIsReportedAndKept) {
    // A bad name is reported once per process: each run of the test stores one not seen before.
    static int run = 0;
    // Gives "Quenya1", then "Quenya2" when the test is repeated in one process, so the warning is
    // expected afresh.
    const std::string name = "Quenya" + std::to_string(++run);
    StoreLanguage(name);
    engine::LogCapture log;
    EXPECT_EQ(LocalizationSettings::GetCurrentLanguage(), "Korean");
    // The second call resolves to the same language but must not add a second warning.
    EXPECT_EQ(LocalizationSettings::GetCurrentLanguage(), "Korean");
    EXPECT_EQ(log.CountContaining(name, engine::kLOG_LEVEL::Warning), 1);
    EXPECT_EQ(LocalizationSettings::GetSaveData(), name);
}

TEST_F(LocalizationSettingsTest, SetLanguageStoresOnlyAChangeAndResolvesIt) {
    // Korean is already the current language here, so no entry is written.
    LocalizationSettings::SetLanguage("Korean");
    EXPECT_FALSE(engine::Preferences::HasKey(LocalizationSettings::kPREFERENCE_KEY));

    LocalizationSettings::SetLanguage("Japanese");
    EXPECT_EQ(LocalizationSettings::GetSaveData(), "Japanese");
    EXPECT_EQ(LocalizationSettings::GetCurrentSystemLanguage(), kSYSTEM_LANGUAGE::Japanese);
    EXPECT_TRUE(LocalizationSettings::IsCurrentLanguage(kSYSTEM_LANGUAGE::Japanese));
    EXPECT_FALSE(LocalizationSettings::IsCurrentLanguage("Korean"));

    LocalizationSettings::SetLanguage("French");
    // French is not supported, so it resolves to Korean first, and that is what replaces the
    // stored Japanese.
    EXPECT_EQ(LocalizationSettings::GetSaveData(), "Korean");
    EXPECT_EQ(LocalizationSettings::GetDefaultLanguage(), "Korean");
}

TEST_F(LocalizationSettingsTest, TextsAreParsedForTheCurrentLanguage) {
    const std::string table = R"([{"Index": 1, "Script": {"Korean": "하나", "English": "One", "Japanese": "ひとつ"}}])";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "하나"}, {"English", "One"}, {"Japanese", "ひとつ"}, {"ChineseSimplified", ""}, {"Nonsense", "하나"}};
    for (const auto& [stored, expected] : cases) {
        engine::Preferences::DeleteAll();
        if (!stored.empty()) StoreLanguage(stored);
        // The language is chosen while parsing, so the table is parsed again for each case.
        // ChineseSimplified is supported but missing from the row and gives an empty text, not the
        // Korean one; "Nonsense" resolves to Korean and gives its text.
        ASSERT_TRUE(Texts().ParseJsonToDictionary(table, TextManager::kTEXT_TYPE::Local, true, true));
        EXPECT_EQ(Texts().GetLocalText(1), expected) << stored;
    }
}
