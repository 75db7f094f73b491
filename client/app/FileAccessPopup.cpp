#include "client/app/FileAccessPopup.h"

#include "client/app/TitleSplash.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"
#include "platform/device/DeviceBridge.h"

void FileAccessPopup::Initialization() {
    SUI::Initialization();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN, false, false);
}

void FileAccessPopup::OnTouchConfirm() {
    RequestPermission([] {
        DataManager::Instance()->CheckPermission();
        UIInstanceManager::Instance()->Destroy<FileAccessPopup>();
    });
}

bool FileAccessPopup::IsMustRequestPermission() { return UtilManager::GetAndoridAPILevel() < kMUST_REQUEST_PERMISSION_API_LEVEL; }

void FileAccessPopup::RequestPermission(std::function<void()> grantedCallback) {
    if (!IsMustRequestPermission()) {
        if (grantedCallback) grantedCallback();
        return;
    }
    // The system answers at once for a permission granted before (in its own settings too).
    m_PermissionGrantedCallback = std::move(grantedCallback);
    if (platform::DeviceBridge::RequestPermission(kPERMISSION)) OnPermissionGrantedCallback(kPERMISSION);
    else OnPermissionDeniedCallback(kPERMISSION);
}

void FileAccessPopup::OnPermissionGrantedCallback(const std::string&) {
    std::function<void()> callback = std::move(m_PermissionGrantedCallback);
    m_PermissionGrantedCallback = nullptr;
    if (callback) callback();
}

void FileAccessPopup::OnPermissionDeniedCallback(const std::string& permissionName) {
    engine::Log::Info("file access: " + permissionName + " denied; the popup stays");
}

void FileAccessPopup::OnPermissionDeniedAndDontAskAgainCallback(const std::string& permissionName) {
    OnPermissionDeniedCallback(permissionName);
}

void FileAccessPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<FileAccessPopup>();
    UtilManager::KillApp();
}

void FileAccessPopup::DisposeObject() {
    const bool clearing = UIInstanceManager::HasInstance() && UIInstanceManager::Instance()->IsRegisteredScreen(this);
    SUI::DisposeObject();
    m_PermissionGrantedCallback = nullptr;
    if (clearing) return;
    if (Vantrel_Splash* splash = UIInstanceManager::Instance()->GetObject<Vantrel_Splash>()) splash->Show();
}
