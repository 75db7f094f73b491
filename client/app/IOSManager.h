#pragma once
#include <functional>
#include <string>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/Singleton.h"

// The iOS bridge; on this device it does nothing, apart from keeping and
// answering its callbacks.
class IOSManager : public SingletonGameObject<IOSManager> {
public:
    BRACKWEN_CLASS_NAME("IOSManager")
    enum class ATTrackingStatus { NotDetermined = 0, Restricted = 1, StatusDenied = 2, Authorized = 3 };
    using SignInCallback = std::function<void(const std::string& identityToken, const std::string& accessToken)>;

    void Initialization() {}
    void InitNotificationPermissionGranted() {}
    void RegistLocalPush(int, const std::string&, const std::string&, long long) {}
    void UnregistLocalPush(int) {}
    void OpenIOSURL(const std::string&) {}
    std::string GetNonce() const { return {}; }
    std::string GetIOSVersion() const { return {}; }
    bool IsNotificationPermissionGranted() const { return false; }
    // Stores the callback; the answer never comes here.
    void AppTrackingSetting(std::function<void(ATTrackingStatus)> callback) { m_AppTrackingCallback = std::move(callback); }
    void SetResultCallback(std::function<void(bool)> callback) { m_ResultCallback = std::move(callback); }

    // No Apple sign-in on this device: two empty tokens at once.
    void ReqSignInWithApple(SignInCallback callback);
    // The stored result callback gets whether the error is empty, once.
    void ReceiveResult(const std::string& error);
    // A state naming an ATTrackingStatus goes to the stored callback, once.
    void ReceiveAppTracking(const std::string& state);

protected:
    bool WantsUpdate() const override { return false; }

private:
    SignInCallback m_SignInCallback;
    std::function<void(bool)> m_ResultCallback;
    std::function<void(ATTrackingStatus)> m_AppTrackingCallback;
};
BRACKWEN_ENUM_NAMES(IOSManager::ATTrackingStatus, NotDetermined, Restricted, StatusDenied, Authorized)
