#pragma once
#include "client/app/PlatformBase.h"

// The cloud edition's sign-in: guest, Google or Apple accounts of the cloud
// backend, then connect and start-game, then the push topics.
class FirebasePlatform : public PlatformBase {
public:
    kPLATFORM_TYPE Edition() const override { return kPLATFORM_TYPE::Firebase; }
    bool UsesCloudIdentity() const override { return true; }
    void Initialization() override;
    // Continues whatever the SDK check answers.
    void InitializationAdditional(std::function<void()> callback) override;
    // Opens the sign-in screen, or keeps the open one.
    void OpenSignIn() override;
    void SignIn(kLOGIN_TYPE type) override;
    void ResSignIn(std::string_view authType) override;
    // None without a user, Guest for an anonymous one, else the first known provider's kind.
    void UpdateLoginType(std::function<void(kLOGIN_TYPE)> callback) override;
    void SignOut(std::function<void(bool)> callback) override;
    void SetPush() override;
};
