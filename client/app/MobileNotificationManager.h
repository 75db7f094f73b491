#pragma once
#include <string>

#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"
#include "platform/notifications/LocalNotifications.h"

// The device's local notifications: one channel, the permission request, and
// notifications scheduled once at the device's local time plus a delay.
class MobileNotificationManager : public SingletonGameObject<MobileNotificationManager> {
public:
    BRACKWEN_CLASS_NAME("MobileNotificationManager")
    using Service = platform::LocalNotifications;
    static constexpr const char* kCHANNEL_ID = "default";
    static constexpr const char* kCHANNEL_NAME = "Notifications";
    static constexpr const char* kCHANNEL_DESCRIPTION = "Main notifications";

    // Registers the channel and asks for the permission.
    void Initialization();
    void ScheduleNotitication(const std::string& localPushName, const std::string& localPushText, int localPushId, int localPushSecond,
                              bool isShowForeground);
    void CancelNotification(int id);
    void CancelAllNotifiaction();
    bool IsEnabledNotification() const { return m_PermissionStatus == Service::kPERMISSION_STATUS::Allowed; }
    Service::kPERMISSION_STATUS PermissionStatus() const { return m_PermissionStatus; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine RequestPermission();

    Service::kPERMISSION_STATUS m_PermissionStatus = Service::kPERMISSION_STATUS::NotRequested;
};
