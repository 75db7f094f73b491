#pragma once
#include "client/app/PlatformBase.h"

// The desktop store edition's sign-in: Google or Apple through the system
// browser, then the cloud backend (AuthenticationManager). It sends no
// connect or start-game request of its own.
class SteamPlatform : public PlatformBase {
public:
    kPLATFORM_TYPE Edition() const override { return kPLATFORM_TYPE::Steam; }
    bool UsesCloudIdentity() const override { return true; }
    void Initialization() override;
    void InitializationAdditional(std::function<void()> callback) override;
    void OpenSignIn() override {}
    void SignIn(kLOGIN_TYPE type) override;
    // Success needs a Google or Apple cloud account.
    void ResSignIn(std::string_view authType) override;
    // The first known provider of the cloud user; Steam without one.
    void UpdateLoginType(std::function<void(kLOGIN_TYPE)> callback) override;
    // Signs out of the cloud session; true once no user is signed in.
    void SignOut(std::function<void(bool)> callback) override;
};
