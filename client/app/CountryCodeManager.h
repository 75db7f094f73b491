#pragma once
#include <functional>
#include <string>

#include "client/foundation/core/Singleton.h"

// The device's country code, from the native plug-in's "GetCountryCode".
class CountryCodeManager : public SingletonObject<CountryCodeManager> {
public:
    using NativeCall = std::function<std::string()>;

    // Upper case; empty when the device does not tell.
    std::string GetCountryCodeToString();
    // Replaces the plug-in (a device bridge, a test). Without one the region of
    // the process locale is read (LC_ALL, LC_MESSAGES, then LANG: "ko_KR.UTF-8" gives "KR").
    void SetNativeCall(NativeCall call) { m_NativeCall = std::move(call); }

private:
    NativeCall m_NativeCall;
};
