#pragma once
#include "client/app/PlatformBase.h"

// The publisher edition's sign-in: the publisher login, the login kind stored
// before any request, then connect and start-game; its state lives in
// VantrelManager.
class VantrelPlatform : public PlatformBase {
public:
    void Initialization() override;
    void InitializationAdditional(std::function<void()> callback) override;
    // On success only, the title screen opens.
    void OpenSignIn() override;
    // The kind is the publisher account's own; `type` is not used.
    void SignIn(kLOGIN_TYPE type) override;
    void ResSignIn(std::string_view authType) override;
    void UpdateLoginType(std::function<void(kLOGIN_TYPE)> callback) override;
    void SignOut(std::function<void(bool)> callback) override;

private:
    static void ConnectAndStart(kLOGIN_TYPE loginType);
};
