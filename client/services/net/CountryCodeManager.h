#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/Singleton.h"
#include "platform/device/DeviceBridge.h"

// The device's country code, from the native country-code plug-in. Without
// the plug-in (any run off an Android device) the code is "", with one warning.
// It sits with the request client, which sends the code with every connect.
class CountryCodeManager : public SingletonGameObject<CountryCodeManager> {
public:
    enum class kCOUNTRY_CODE_ADS { KR = 0, US = 1 };
    enum class kCOUNTRY_CODE_CARROT {
        US = 0, KR = 1, RU = 2, BR = 3, ID = 4, PH = 5, MX = 6, DE = 7, MY = 8, IN = 9, FR = 10,
        AR = 11, VN = 12, UA = 13, CN = 14, TR = 15, ES = 16, IT = 17, KZ = 18, CO = 19, ET = 20
    };

    static const std::unordered_map<std::string, std::string> countryToCulture;

    // Sets the plug-in up once: the current activity, its "Instance", then "SetContext".
    void Initialization();
    // Upper case, culture-invariant; "" when the device does not tell.
    std::string GetCountryCodeToString();
    // The culture name of the country; nothing for a code the table lacks.
    std::optional<std::string> GetCultureInfoFromCountry();
    template <NamedEnum T>
    std::optional<T> GetCountryCode() {
        return EnumFromName<T>(GetCountryCodeToString());
    }
    template <NamedEnum T>
    bool IsContainedCountryCode() {
        return GetCountryCode<T>().has_value();
    }

    bool IsInit() const { return m_IsInit; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    void WarnOnce(const std::string& why);

    bool m_IsInit = false;
    bool m_Warned = false;
    std::string pluginClass;
    platform::DeviceBridge::JavaObject pluginObject;
    platform::DeviceBridge::JavaObject m_Activity;
};
BRACKWEN_ENUM_NAMES(CountryCodeManager::kCOUNTRY_CODE_ADS, KR, US)
BRACKWEN_ENUM_NAMES(CountryCodeManager::kCOUNTRY_CODE_CARROT, US, KR, RU, BR, ID, PH, MX, DE, MY, IN, FR, AR, VN, UA, CN, TR, ES, IT,
                    KZ, CO, ET)
