#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/foundation/core/Constants.h"
#include "client/app/PlatformBase.h"
#include "client/foundation/core/Singleton.h"
#include "client/services/net/NetworkManager.h"
#include "engine/routine/Routine.h"

class QueuePopup;

// The one entry point to the edition's sign-in platform. It owns the platform
// object for the whole process; a restart keeps both.
class PlatformManager : public SingletonGameObject<PlatformManager> {
public:
    // Creates the edition's platform object and starts its SDK; once per process.
    void Initialization();
    // The platform object of an edition; the publisher's for QPX, which has none of its own.
    static std::unique_ptr<PlatformBase> CreatePlatform(kPLATFORM_TYPE edition);
    void InitializationAdditional(std::function<void()> callback);
    void OpenSignIn();
    void SignIn(kLOGIN_TYPE loginType);
    // Signs in with the stored login kind.
    void AutoSignIn();
    void AddSignInCallback(std::function<void(bool)> callback);
    // Opens the title screen after a sign-in that succeeded in the title
    // scene, unless it or the sign-in screen is open already.
    void TitleSignInCallback(bool isSuccess);
    // Drops the player's data, signs out of the platform and passes the login
    // queue; `callback(true)` once the queue let the player through, after the
    // stored login kind was reset. When the platform refuses, or the player
    // cancels the queue, the screens have no data left to show: the client
    // restarts to the title road (after `callback(false)` for a refusal).
    void SignOut(std::function<void(bool)> callback);

    const std::string& Ticket();
    void SetTicketId(std::string ticketId);
    PlatformBase* Platform();
    // The credentials the connect and the account link send for the current
    // platform: the publisher profile, or the signed-in cloud user with its
    // identity token, fetched first (on the main thread once fetched).
    static void SignInCredentials(std::function<void(std::optional<NetworkManager::SignInCredentials>)> ready);
    // Another edition's platform object (tests); the next Initialization replaces it.
    void SetPlatform(std::unique_ptr<PlatformBase> platform) { m_Platform = std::move(platform); }

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine WatchSignOutQueue(engine::Ref<QueuePopup> queue, std::shared_ptr<bool> passed);

    std::unique_ptr<PlatformBase> m_Platform;
};
