/*
 * Schedules the stamina notification when the app loses focus and cancels everything scheduled
 * when focus returns. RegistAll checks consent and takes the charge time, and AddPush drops a time
 * that is not ahead or falls in the night. Registering and cancelling do nothing until
 * Initialization has run. Server pushes take a separate road, and a permission request parks its
 * callbacks here until the dialog answers.
 */
#include "client/app/PushManager.h"

#include "client/app/MobileNotificationManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/StaminaManager.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/services/net/NetworkManager.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/device/DeviceBridge.h"

namespace {

constexpr int64_t kHOUR_MS = 3600000;
constexpr int64_t kDAY_MS = 24 * kHOUR_MS;
constexpr int kNIGHT_FROM_HOUR = 21;
constexpr int kNIGHT_UNTIL_HOUR = 8;

bool IsKnownType(int value) {
    using T = PushManager::kTYPE;
    // None is left out, so 0 is unknown; a new kTYPE must be added here or server pushes of it are
    // dropped.
    for (T type : {T::SeasonOpen, T::SeasonClose, T::Event, T::StaminaMaxCharge})
        if (static_cast<int>(type) == value) return true;
    return false;
}

} // namespace

void PushManager::Initialization() {
    MobileNotificationManager::Instance()->Initialization();
    // Set before UnregistAll, which would otherwise return without cancelling.
    m_IsInitialized = true;
    UnregistAll();
}

void PushManager::OnApplicationFocus(bool focus) {
    if (!m_IsInitialized) return;
    if (focus) UnregistAll();
    else RegistAll();
}

void PushManager::RegistAll() {
    if (!m_IsInitialized) return;
    const SettingData& consent = DataManager::Instance()->SettingData();
    // Stops only when both consents are off; the hour is judged later, in AddPush.
    if (!consent.IS_AGREE_WEEKLY_PUSH && !consent.IS_AGREE_NIGHT_PUSH) return;
    if (!StaminaManager::HasInstance()) return;
    AddPush(kSTAMINA_TITLE_TEXT, kSTAMINA_BODY_TEXT, kTYPE::StaminaMaxCharge, StaminaManager::Instance()->GetMaxChargeTimeSecond());
}

void PushManager::UnregistAll() {
    if (!m_IsInitialized) return;
    MobileNotificationManager::Instance()->CancelAllNotifiaction();
}

void PushManager::AddPush(int titleCode, int contentCode, kTYPE type, int seconds) {
    // A push that would land in the night is dropped, not moved to the morning.
    if (seconds <= 0 || CheckNightPush(seconds)) return;
    const TextManager* texts = TextManager::Instance();
    MobileNotificationManager::Instance()->ScheduleNotitication(texts->GetBundleText(titleCode), texts->GetBundleText(contentCode),
                                                                static_cast<int>(type), seconds, false);
}

bool PushManager::CheckNightPush(int seconds) const {
    if (!LocalizationSettings::IsCurrentLanguage(engine::kSYSTEM_LANGUAGE::Korean)) return false;
    if (DataManager::Instance()->SettingData().IS_AGREE_NIGHT_PUSH) return false;
    // Widened before the multiplication: in 32 bits, seconds * 1000 would overflow beyond about 24
    // days. At 20:30 local time, 3600 seconds gives 21:30, which is night; 41400 seconds gives
    // 08:00, which is not.
    const int64_t local = platform::UtcToLocalTime(ServerClock::GetUniversalTime()) + int64_t(seconds) * 1000;
    // The second modulo keeps a time before the epoch inside the day: one hour before it gives 23,
    // not -1.
    const int hour = static_cast<int>((((local % kDAY_MS) + kDAY_MS) % kDAY_MS) / kHOUR_MS);
    // The window crosses midnight, so either side is enough; no hour could meet both.
    return hour >= kNIGHT_FROM_HOUR || hour < kNIGHT_UNTIL_HOUR;
}

void PushManager::AddForegroundServerPush(const std::string& title, const std::string& content, const std::string& type) {
    int32_t value = 0;
    // The type arrives as a number in text: "100" passes as StaminaMaxCharge, while "0" or a word
    // is dropped.
    if (!platform::TryParseInt(type, value) || !IsKnownType(value)) return;
    MobileNotificationManager::Instance()->ScheduleNotitication(title, content, value, 1, true);
}

bool PushManager::IsMustRequestPushPermission() {
    return UtilManager::GetAndoridAPILevel() >= kMUST_REQUEST_PUSH_PERMISSION_API_LEVEL;
}

void PushManager::RequestPushPermissionAndroid(Action grantedCallback, Action deniedCallback, Action deniedAndDontAskAgainCallback) {
    using Bridge = platform::DeviceBridge;
    // With nothing to ask, the granted callback runs inside this call and the other two are
    // dropped.
    if (!IsMustRequestPushPermission() || Bridge::HasPermission(kPERMISSION_NOTIFICATIONS)) {
        if (grantedCallback) grantedCallback();
        return;
    }
    m_RequestPushPermissionGrantedCallback = std::move(grantedCallback);
    m_RequestPushPermissionDeniedCallback = std::move(deniedCallback);
    m_RequestPushPermissionDeniedAndDontAskAgainCallback = std::move(deniedAndDontAskAgainCallback);
    // The answer may come after this object is gone, so the dialog's callback holds a reference it
    // can test, not a bare pointer.
    engine::Ref<PushManager> self(this);
    Bridge::RequestPermissionDialog(kPERMISSION_NOTIFICATIONS, [self](Bridge::kPERMISSION_ANSWER answer) {
        PushManager* manager = self.Get();
        if (!manager) return;
        // Taken out before one runs, so that a callback which asks again can store a new set
        // without losing it here.
        Action granted = std::move(manager->m_RequestPushPermissionGrantedCallback);
        Action denied = std::move(manager->m_RequestPushPermissionDeniedCallback);
        Action deniedForGood = std::move(manager->m_RequestPushPermissionDeniedAndDontAskAgainCallback);
        // A moved-from std::function has an unspecified value, so the members are emptied
        // explicitly.
        manager->m_RequestPushPermissionGrantedCallback = nullptr;
        manager->m_RequestPushPermissionDeniedCallback = nullptr;
        manager->m_RequestPushPermissionDeniedAndDontAskAgainCallback = nullptr;
        // Any answer other than Granted or Denied counts as denied for good.
        const Action& run = answer == Bridge::kPERMISSION_ANSWER::Granted  ? granted
                            : answer == Bridge::kPERMISSION_ANSWER::Denied ? denied
                                                                           : deniedForGood;
        if (run) run();
    });
}
