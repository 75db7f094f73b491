/*
 * Sets up the notification channel, tracks the permission request and turns a delay in seconds
 * into a scheduled notification. Initialization registers the channel before it starts the
 * permission routine.
 */
#include "client/app/MobileNotificationManager.h"

#include "platform/DateTime.h"
#include "platform/DeviceClock.h"

void MobileNotificationManager::Initialization() {
    Service::Initialize({kCHANNEL_ID, kCHANNEL_NAME, kCHANNEL_DESCRIPTION});
    StartRoutine(RequestPermission());
}

engine::Routine MobileNotificationManager::RequestPermission() {
    // Checks the request once per frame, without blocking; m_PermissionStatus keeps its earlier
    // value until the request is finished.
    const std::shared_ptr<Service::PermissionRequest> request = Service::RequestPermission();
    while (request->Status() == Service::kPERMISSION_STATUS::RequestInProgress) co_await engine::NextFrame();
    m_PermissionStatus = request->Status();
}

void MobileNotificationManager::ScheduleNotitication(const std::string& localPushName, const std::string& localPushText, int localPushId,
                                                     int localPushSecond, bool isShowForeground) {
    Service::Notification notification;
    notification.Id = localPushId;
    notification.Title = localPushName;
    notification.Text = localPushText;
    // The time is in milliseconds, so 90 seconds add 90000. Widening before the multiplication
    // matters: 30 days are 2592000000 ms, more than a 32-bit int holds.
    notification.FireTime = platform::UtcToLocalTime(platform::DeviceClock::UtcNowMilliseconds()) + int64_t(localPushSecond) * 1000;
    notification.ShowInForeground = isShowForeground;
    notification.ChannelId = kCHANNEL_ID;
    Service::Schedule(std::move(notification));
}

void MobileNotificationManager::CancelNotification(int id) { Service::Cancel(id); }

void MobileNotificationManager::CancelAllNotifiaction() { Service::CancelAll(); }
