#pragma once
#include <functional>
#include <string>

#include "client/foundation/core/Singleton.h"

// What local notifications the game schedules: when the app loses focus, the
// moment stamina will be full; when it comes back, nothing (all are
// cancelled). Korean-language players without night consent get none that
// would arrive between 21:00 and 08:00. Also the notification permission of
// Android 13 and later, asked through the device's permission dialog.
class PushManager : public SingletonGameObject<PushManager> {
public:
    BRACKWEN_CLASS_NAME("PushManager")
    enum class kTYPE { None = 0, SeasonOpen = 1, SeasonClose = 2, Event = 3, StaminaMaxCharge = 100 };
    using Action = std::function<void()>;

    static constexpr const char* kPERMISSION_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";
    static constexpr int kMUST_REQUEST_PUSH_PERMISSION_API_LEVEL = 33;
    static constexpr int kSTAMINA_TITLE_TEXT = 349000;
    static constexpr int kSTAMINA_BODY_TEXT = 350000;

    // Run at every entry from the title: starts the notification service and cancels all.
    void Initialization();
    bool IsInitialized() const { return m_IsInitialized; }
    void RegistAll();
    void UnregistAll();
    void AddPush(int titleCode, int contentCode, kTYPE type, int seconds);
    bool CheckNightPush(int seconds) const;
    void AddForegroundServerPush(const std::string& title, const std::string& content, const std::string& type);

    static bool IsMustRequestPushPermission();
    void RequestPushPermissionAndroid(Action grantedCallback, Action deniedCallback, Action deniedAndDontAskAgainCallback);

protected:
    void OnApplicationFocus(bool focus) override;
    bool WantsUpdate() const override { return false; }

private:
    bool m_IsInitialized = false;
    Action m_RequestPushPermissionGrantedCallback;
    Action m_RequestPushPermissionDeniedCallback;
    Action m_RequestPushPermissionDeniedAndDontAskAgainCallback;
};
