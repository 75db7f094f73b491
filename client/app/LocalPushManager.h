/*
 * Declares the singleton whose calls go to the Java plug-in object kept in m_PlugIn; it asks for
 * no per-frame update.
 */
#pragma once
#include <string>

#include "client/foundation/core/Singleton.h"
#include "platform/device/DeviceBridge.h"

// The earlier local-notification plug-in; both calls do nothing before Initialization.
class LocalPushManager : public SingletonGameObject<LocalPushManager> {
public:
    BRACKWEN_CLASS_NAME("LocalPushManager")
    static constexpr const char* kPLUGIN_CLASS = "com.brackwen.localpush.LocalPush";

    void Initialization(const std::string& packageName);
    void LocalPushSetting(const std::string& localPushName, const std::string& localPushText, int localPushId, int localPushSecond);
    void LocalPushCancel(int localPushId);

protected:
    bool WantsUpdate() const override { return false; }

private:
    platform::DeviceBridge::JavaObject m_Activity;
    // Null until Initialization obtains it, and still null if the bridge returns nothing; the
    // other calls test it first.
    platform::DeviceBridge::JavaObject m_PlugIn;
};
