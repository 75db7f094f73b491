#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/foundation/core/Constants.h"

// One sign-in platform of an edition: its SDK's set-up, sign-in and sign-out,
// the one-shot sign-in callbacks and the login-queue ticket.
class PlatformBase {
public:
    virtual ~PlatformBase() = default;

    virtual void Initialization() = 0;
    virtual void InitializationAdditional(std::function<void()> callback) = 0;
    virtual void OpenSignIn() = 0;
    virtual void SignIn(kLOGIN_TYPE type) = 0;
    // Continues after the platform's own sign-in result, given by its enumeration name.
    virtual void ResSignIn(std::string_view authType) = 0;
    virtual void UpdateLoginType(std::function<void(kLOGIN_TYPE)> callback) = 0;
    virtual void SignOut(std::function<void(bool)> callback) = 0;
    virtual void SetPush() {}
    // The edition the platform signs in for ("platform-type"), and whether the
    // game server knows its player by the cloud backend's identity token rather
    // than the publisher's.
    virtual kPLATFORM_TYPE Edition() const { return Constants::kPLATFORM; }
    virtual bool UsesCloudIdentity() const { return false; }
    // Calls every callback added before it once, then drops them all, with
    // those added while it was calling.
    virtual void SignInCallback(bool isSuccess);

    void AddSignInCallbackOnce(std::function<void(bool)> callback) { m_OnSignInCallbackOnce.push_back(std::move(callback)); }
    size_t SignInCallbackCount() const { return m_OnSignInCallbackOnce.size(); }

    // The login-queue ticket; each serves one connect.
    std::string TicketId;

private:
    std::vector<std::function<void(bool)>> m_OnSignInCallbackOnce;
};
