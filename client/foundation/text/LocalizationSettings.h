#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/foundation/core/EnumNames.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/SystemLanguage.h"
#include "platform/RecordMapping.h"

// One supported language.
struct LocalizationData {
    engine::kSYSTEM_LANGUAGE m_Language = engine::kSYSTEM_LANGUAGE::Unknown;
    bool m_IsDefault = false;
    BRACKWEN_FIELDS(m_Language, m_IsDefault)
};

// A language the device reports as unknown, recognised by its culture's English name.
struct UnknownLanguageData {
    enum class kLANGUAGE {
        Albanian = 0, Amharic, Armenian, Assamese, Azerbaijani, Bangla, Bosnian, Croatian, Filipino, Galician,
        Hausa, Hawaiian, Hindi, Irish, Kalaallisut, Kazakh, Khmer, Kyrgyz, Macedonian, Malay, Mongolian, Nepali,
        Oromo, Pashto, Persian, Romansh, Serbian, Sinhala, Somali, Tibetan, Tigrinya, Turkmen, Urdu, Uzbek, Welsh,
        Yoruba
    };
    kLANGUAGE m_Language = kLANGUAGE::Albanian;
    BRACKWEN_FIELDS(m_Language)
};
BRACKWEN_ENUM_NAMES(UnknownLanguageData::kLANGUAGE, Albanian, Amharic, Armenian, Assamese, Azerbaijani, Bangla,
                    Bosnian, Croatian, Filipino, Galician, Hausa, Hawaiian, Hindi, Irish, Kalaallisut, Kazakh, Khmer,
                    Kyrgyz, Macedonian, Malay, Mongolian, Nepali, Oromo, Pashto, Persian, Romansh, Serbian, Sinhala,
                    Somali, Tibetan, Tigrinya, Turkmen, Urdu, Uzbek, Welsh, Yoruba)

// Which language is current. The choice lives in the preference store; the
// asset (the built-in resource "LocalizationSettings", a JSON object with
// "m_List", "m_UnknownLanguageList" and "m_Language") lists the supported
// languages and the default.
class LocalizationSettings final : public engine::AssetObject {
public:
    static constexpr const char* kASSET_PATH = "Resources";
    static constexpr const char* kASSET_NAME = "LocalizationSettings";
    static constexpr const char* kPREFERENCE_KEY = "Brackwen_Localization";

    LocalizationSettings(std::string name, std::vector<LocalizationData> list,
                         std::vector<UnknownLanguageData> unknownList, std::string language);

    // Loaded on first use; null while the built-in resource is missing.
    static LocalizationSettings* Instance();

    // The stored language when it is one the asset lists, else the device's
    // language resolved by CheckLanguage. Evaluated on every call.
    static std::string GetCurrentLanguage();
    // The current name as the engine's enumeration; Unknown for a name it lacks.
    static engine::kSYSTEM_LANGUAGE GetCurrentSystemLanguage();
    static bool IsCurrentLanguage(engine::kSYSTEM_LANGUAGE language);
    static bool IsCurrentLanguage(std::string_view language);
    // Stores the resolved name when `language` is not the current one.
    static void SetLanguage(const std::string& language);
    // A supported or recognised name, else the default language.
    static std::string CheckLanguage(std::string_view language);
    // The first entry marked default; empty (and an error) when none is.
    static std::string GetDefaultLanguage();
    static std::string GetSaveData();
    static void SaveData(const std::string& language);

    const std::vector<LocalizationData>& GetLanguageDataList() const { return m_List; }
    const std::vector<UnknownLanguageData>& GetUnknownLanguageDataList() const { return m_UnknownLanguageList; }

private:
    static void RegisterLoader();
    std::string ResolveUnknown() const;
    bool Lists(std::string_view language) const;

    std::vector<LocalizationData> m_List;
    std::vector<UnknownLanguageData> m_UnknownLanguageList;
    std::string m_Language;

    static inline std::shared_ptr<LocalizationSettings> m_Instance;
};
