/*
 * Returns the device's region in upper case, from the installed native call or else from the
 * process locale.
 */
#include "client/app/CountryCodeManager.h"

#include <cstdlib>

#include "platform/TextUtil.h"

namespace {
std::string LocaleRegion() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale(value);
        const size_t cut = locale.find_first_of(".@");
        if (cut != std::string::npos) locale.resize(cut);
        const size_t underscore = locale.find('_');
        // The first non-empty variable decides alone: "C.UTF-8" in LC_ALL gives an empty region
        // even when LANG holds "ko_KR.UTF-8".
        return underscore == std::string::npos ? std::string() : locale.substr(underscore + 1);
    }
    return {};
}
} // namespace

std::string CountryCodeManager::GetCountryCodeToString() {
    return platform::ToUpperInvariant(m_NativeCall ? m_NativeCall() : LocaleRegion());
}
