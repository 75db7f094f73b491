/*
 * Decides which language is current by weighing the stored choice, the device's language and the
 * lists in the settings asset. Languages travel as names, because the supported ones come from two
 * different enumerations that can be compared only as text. GetCurrentLanguage is the centre: the
 * other queries and SetLanguage go through it, and it works out the answer afresh, so a stored
 * change takes effect at the next call.
 */
#include "client/foundation/text/LocalizationSettings.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "client/foundation/content/ResourceManager.h"

namespace {

struct LocalizationSettingsFile {
    std::vector<LocalizationData> m_List;
    std::vector<UnknownLanguageData> m_UnknownLanguageList;
    std::string m_Language;
    BRACKWEN_FIELDS(m_List, m_UnknownLanguageList, m_Language)
};

std::string NameOf(engine::kSYSTEM_LANGUAGE language) { return std::string(engine::SystemLanguageName(language)); }

std::string NameOf(UnknownLanguageData::kLANGUAGE language) { return EnumToString(language); }

// A bad value is reported once, not on every text lookup.
void ReportOnce(engine::kLOG_LEVEL level, const std::string& message) {
    static std::set<std::string> reported;
    // The whole message is the key, so two different bad language names are each reported once.
    if (reported.insert(message).second) engine::Log::Write(level, message);
}

} // namespace

LocalizationSettings::LocalizationSettings(std::string name, std::vector<LocalizationData> list,
                                           std::vector<UnknownLanguageData> unknownList, std::string language)
    : engine::AssetObject(std::move(name)), m_List(std::move(list)), m_UnknownLanguageList(std::move(unknownList)),
      m_Language(std::move(language)) {}

void LocalizationSettings::RegisterLoader() {
    // Instance may come here again after a failed load; the flag keeps the loader from being
    // registered twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::AssetLoaders::Register<LocalizationSettings>(
        engine::kASSET_KIND::Json,
        [](const engine::AssetBytes& bytes, std::string& error) -> std::shared_ptr<LocalizationSettings> {
            LocalizationSettingsFile file;
            if (!platform::FromJSONText(bytes.Text(), file, &error)) return nullptr;
            return std::make_shared<LocalizationSettings>(std::string(bytes.Name), std::move(file.m_List),
                                                          std::move(file.m_UnknownLanguageList),
                                                          std::move(file.m_Language));
        });
}

LocalizationSettings* LocalizationSettings::Instance() {
    // A failed load leaves the pointer null, so the next call tries again, though the error is
    // logged just once.
    if (!m_Instance) {
        RegisterLoader();
        m_Instance = ResourceManager::LoadResource<LocalizationSettings>(kASSET_NAME);
        if (!m_Instance) ReportOnce(engine::kLOG_LEVEL::Error, "LocalizationSettings is missing from the built-in resources");
    }
    return m_Instance.get();
}

bool LocalizationSettings::Lists(std::string_view language) const {
    for (const auto& data : m_List)
        if (NameOf(data.m_Language) == language) return true;
    for (const auto& data : m_UnknownLanguageList)
        if (NameOf(data.m_Language) == language) return true;
    return false;
}

std::string LocalizationSettings::GetCurrentLanguage() {
    std::string saved = GetSaveData();
    LocalizationSettings* settings = Instance();
    std::string device = NameOf(engine::SystemLocale::Language());
    // Without the asset there is no list to check against, so the stored or device name is taken
    // as it is.
    if (!settings) return saved.empty() ? device : saved;
    if (!saved.empty()) {
        if (settings->Lists(saved)) return saved;
        // A stored name the client cannot show would leave every text empty.
        ReportOnce(engine::kLOG_LEVEL::Warning, "stored language \"" + saved + "\" is not supported; using the device language");
    }
    return CheckLanguage(device);
}

engine::kSYSTEM_LANGUAGE LocalizationSettings::GetCurrentSystemLanguage() {
    // Languages the engine has no name for all come out as Unknown; compare by name to tell them
    // apart.
    return engine::ParseSystemLanguage(GetCurrentLanguage()).value_or(engine::kSYSTEM_LANGUAGE::Unknown);
}

bool LocalizationSettings::IsCurrentLanguage(engine::kSYSTEM_LANGUAGE language) {
    return NameOf(language) == GetCurrentLanguage();
}

bool LocalizationSettings::IsCurrentLanguage(std::string_view language) { return language == GetCurrentLanguage(); }

void LocalizationSettings::SetLanguage(const std::string& language) {
    // Choosing the language already in effect stores nothing. If it came from the device, the
    // client goes on following the device. An unsupported name is stored as the default language's
    // name.
    if (language != GetCurrentLanguage()) SaveData(CheckLanguage(language));
}

std::string LocalizationSettings::ResolveUnknown() const {
    const std::string& culture = engine::SystemLocale::CultureEnglishName();
    // The first word of the culture name is the language: "Hindi (India)" gives "Hindi". Without a
    // space, find returns npos and substr keeps the whole name.
    std::string word = culture.substr(0, culture.find(' '));
    for (const auto& data : m_UnknownLanguageList)
        if (NameOf(data.m_Language) == word) return word;
    return GetDefaultLanguage();
}

std::string LocalizationSettings::CheckLanguage(std::string_view language) {
    LocalizationSettings* settings = Instance();
    if (!settings) return std::string(language);
    // Tested before the lists, so "Unknown" leads to the culture name even if an entry of m_List
    // carries that value.
    if (language == "Unknown") return settings->ResolveUnknown();
    for (const auto& data : settings->m_List)
        if (NameOf(data.m_Language) == language) return std::string(language);
    for (const auto& data : settings->m_UnknownLanguageList)
        if (NameOf(data.m_Language) == language) return std::string(language);
    return GetDefaultLanguage();
}

std::string LocalizationSettings::GetDefaultLanguage() {
    // Only m_List entries can be the default; with several marked, the first wins.
    if (LocalizationSettings* settings = Instance())
        for (const auto& data : settings->m_List)
            if (data.m_IsDefault) return NameOf(data.m_Language);
    ReportOnce(engine::kLOG_LEVEL::Error, "LocalizationSettings names no default language");
    return {};
}

// An absent key and a stored empty text look the same to callers: no choice has been made.
std::string LocalizationSettings::GetSaveData() { return engine::Preferences::GetString(kPREFERENCE_KEY, ""); }

void LocalizationSettings::SaveData(const std::string& language) {
    engine::Preferences::SetString(kPREFERENCE_KEY, language);
}
