/*
 * Drives the storage permission popup from the confirm to the system's answer. The granted
 * callback waits in one field until then; a grant runs it, which continues the data manager's
 * check and closes the popup, while a denial is only logged. The closing then leads on to the
 * splash.
 */
#include "client/app/FileAccessPopup.h"

#include "client/app/TitleSplash.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/UtilManager.h"
#include "client/services/sound/SoundManager.h"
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

// Level 32 must ask; level 33 need not, and RequestPermission then runs its callback before
// returning.
bool FileAccessPopup::IsMustRequestPermission() { return UtilManager::GetAndoridAPILevel() < kMUST_REQUEST_PERMISSION_API_LEVEL; }

void FileAccessPopup::RequestPermission(std::function<void()> grantedCallback) {
    using Bridge = platform::DeviceBridge;
    if (!IsMustRequestPermission() || Bridge::HasPermission(kPERMISSION)) {
        if (grantedCallback) grantedCallback();
        return;
    }
    m_PermissionGrantedCallback = std::move(grantedCallback);
    // The answer can come after the popup has been closed, so the popup is looked up again when it
    // arrives.
    engine::Ref<FileAccessPopup> self(this);
    Bridge::RequestPermissionDialog(kPERMISSION, [self](Bridge::kPERMISSION_ANSWER answer) {
        FileAccessPopup* popup = self.Get();
        if (!popup) return;
        switch (answer) {
        case Bridge::kPERMISSION_ANSWER::Granted: popup->OnPermissionGrantedCallback(kPERMISSION); break;
        case Bridge::kPERMISSION_ANSWER::Denied: popup->OnPermissionDeniedCallback(kPERMISSION); break;
        case Bridge::kPERMISSION_ANSWER::DeniedAndDontAskAgain: popup->OnPermissionDeniedAndDontAskAgainCallback(kPERMISSION); break;
        }
    });
}

void FileAccessPopup::OnPermissionGrantedCallback(const std::string&) {
    // The callback is moved out before it runs because it destroys this popup, and DisposeObject
    // clears the field; the running function must not be stored there.
    std::function<void()> callback = std::move(m_PermissionGrantedCallback);
    m_PermissionGrantedCallback = nullptr;
    if (callback) callback();
}

void FileAccessPopup::OnPermissionDeniedCallback(const std::string& permissionName) {
    engine::Log::Info("file access: " + permissionName + " denied; the popup stays");
}

void FileAccessPopup::OnPermissionDeniedAndDontAskAgainCallback(const std::string& permissionName) {
    engine::Log::Info("file access: " + permissionName + " denied for good; the popup stays");
}

void FileAccessPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<FileAccessPopup>();
    UtilManager::KillApp();
}

void FileAccessPopup::DisposeObject() {
    // Read before the base class disposes the screen, so that its disposal cannot change the
    // answer. A popup still registered at this point closes without showing the splash.
    const bool clearing = UIInstanceManager::HasInstance() && UIInstanceManager::Instance()->IsRegisteredScreen(this);
    SUI::DisposeObject();
    m_PermissionGrantedCallback = nullptr;
    if (clearing) return;
    if (Vantrel_Splash* splash = UIInstanceManager::Instance()->GetObject<Vantrel_Splash>()) splash->Show();
}
