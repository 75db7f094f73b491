/*
 * Asks the native plug-in for the device's country code and maps it to a culture name. The culture
 * lookup goes through GetCountryCodeToString, which sets the plug-in up on first use, so callers
 * need no earlier call to Initialization.
 */
#include "client/services/net/CountryCodeManager.h"

#include "engine/core/Log.h"
#include "platform/TextUtil.h"

using Bridge = platform::DeviceBridge;

// Keys are upper case to match what GetCountryCodeToString returns. The empty code of a device
// without the plug-in is not among them and so gives no culture.
const std::unordered_map<std::string, std::string> CountryCodeManager::countryToCulture = {
    {"US", "en-US"}, {"KR", "ko-KR"}, {"RU", "ru-RU"}, {"BR", "pt-BR"}, {"ID", "id-ID"}, {"PH", "en-PH"}, {"MX", "es-MX"},
    {"DE", "de-DE"}, {"MY", "ms-MY"}, {"IN", "hi-IN"}, {"FR", "fr-FR"}, {"AR", "es-AR"}, {"VN", "vi-VN"}, {"UA", "uk-UA"},
    {"CN", "zh-CN"}, {"TR", "tr-TR"}, {"ES", "es-ES"}, {"IT", "it-IT"}, {"KZ", "kk-KZ"}, {"CO", "es-CO"},
};

void CountryCodeManager::Initialization() {
    if (m_IsInit) return;
    // Set before the work, so a failed set-up is not tried again and IsInit tells only that it was
    // attempted.
    m_IsInit = true;
    m_Activity = Bridge::CurrentActivity();
    pluginClass = Bridge::kCOUNTRY_CODE_PLUGIN;
    if (!Bridge::HasClass(pluginClass)) return;
    pluginObject = Bridge::CallStatic(pluginClass, "Instance");
    // A plug-in that refuses the context is dropped, and later calls treat it as absent.
    if (pluginObject && !Bridge::Call(pluginObject, "SetContext", m_Activity)) pluginObject = {};
}

std::string CountryCodeManager::GetCountryCodeToString() {
    Initialization();
    if (!pluginObject) {
        WarnOnce("no country-code plug-in on this device");
        return {};
    }
    const std::optional<std::string> code = Bridge::CallString(pluginObject, "GetCountryCode");
    if (!code) {
        WarnOnce("the country-code plug-in gave no country");
        return {};
    }
    return platform::ToUpperInvariant(*code);
}

std::optional<std::string> CountryCodeManager::GetCultureInfoFromCountry() {
    const auto found = countryToCulture.find(GetCountryCodeToString());
    if (found == countryToCulture.end()) return std::nullopt;
    return found->second;
}

void CountryCodeManager::WarnOnce(const std::string& why) {
    if (m_Warned) return;
    m_Warned = true;
    engine::Log::Warning("country code: " + why + "; the global rating applies and \"country\" is sent empty");
}
