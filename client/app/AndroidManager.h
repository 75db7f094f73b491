#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "platform/device/DeviceBridge.h"

// Calls on the Android activity. A call the native side refuses answers its
// callback at once (false, or ""), with one warning per method; otherwise the
// callback waits for the native side's answer.
class AndroidManager : public SingletonGameObject<AndroidManager> {
public:
    BRACKWEN_CLASS_NAME("AndroidManager")
    using BoolCallback = std::function<void(bool)>;
    using StringCallback = std::function<void(const std::string&)>;

    void Initialization();

    void CallMethod(const std::string& methodName);
    void CallMethod(const std::string& methodName, const std::vector<std::string>& args);
    void CallMethod(const std::string& methodName, const std::string& arg);
    void CallMethod(const std::string& methodName, BoolCallback callback);
    void CallMethod(const std::string& methodName, const std::vector<std::string>& args, BoolCallback callback);
    void CallMethod(const std::string& methodName, const std::string& arg, BoolCallback callback);
    void CallMethod(const std::string& methodName, StringCallback callback);
    void CallMethod(const std::string& methodName, const std::vector<std::string>& args, StringCallback callback);
    void CallMethod(const std::string& methodName, const std::string& arg, StringCallback callback);

    // The native side's answers; each goes to the stored callback once.
    void ReceiveBooleanCallback(const std::string& result);
    void ReceiveStringCallback(const std::string& result);

    void RegistLocalPush(int uid, const std::string& title, const std::string& content, long long addSec);
    void UnregistLocalPush(int uid);
    bool IsInstalled(const std::string& bundleID);

protected:
    bool WantsUpdate() const override { return false; }

private:
    bool Call(const std::string& methodName, const std::vector<std::string>& args);

    platform::DeviceBridge::JavaObject m_JavaObject;
    BoolCallback m_ResultBoolean;
    StringCallback m_ResultString;
    std::set<std::string> m_Warned;
};
