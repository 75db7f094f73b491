#pragma once
#include <functional>
#include <string>

#include "client/foundation/ui/SUI.h"

// Asks for the storage permission on the device's first start. On a device
// below API 33 the confirm asks the system; a denial keeps the popup, so the
// player can confirm again. Its closing shows the splash; the back key quits.
class FileAccessPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("FileAccessPopup")
    static constexpr int kMUST_REQUEST_PERMISSION_API_LEVEL = 33;
    static constexpr const char* kPERMISSION = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr int kSOUND_OPEN = 4;

    void Initialization() override;
    void OnTouchConfirm();
    void RequestPermission(std::function<void()> grantedCallback);
    static bool IsMustRequestPermission();
    void OnPermissionGrantedCallback(const std::string& permissionName);
    void OnPermissionDeniedCallback(const std::string& permissionName);
    void OnPermissionDeniedAndDontAskAgainCallback(const std::string& permissionName);
    void OnEscapeEvent() override;
    void DisposeObject() override;

private:
    std::function<void()> m_PermissionGrantedCallback;
};
