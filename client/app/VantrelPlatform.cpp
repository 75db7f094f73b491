/*
 * Turns the publisher login into a running game session through a chain of callbacks. SignIn hands
 * the login's result, as an enum name, to ResSignIn; a success goes on through UpdateLoginType to
 * ConnectAndStart, which connects to the game server and then asks for the game's start. A failure
 * at any of these steps ends the chain with SignInCallback(false). Nothing is kept here: the
 * callbacks look the platform and the managers up again when they run.
 */
#include "client/app/VantrelPlatform.h"

#include "client/app/PlatformManager.h"
#include "client/app/QuorlManager.h"
#include "client/app/TitleUI.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/EnumNames.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Log.h"

namespace {
// The manager's platform object, looked up when a callback arrives rather than held.
PlatformBase* Current() { return PlatformManager::Instance()->Platform(); }
} // namespace

void VantrelPlatform::Initialization() { VantrelManager::Instance()->Initialization(); }

void VantrelPlatform::InitializationAdditional(std::function<void()> callback) {
    QuorlManager::Instance()->Initialization();
    if (callback) callback();
}

void VantrelPlatform::OpenSignIn() {
    // Registered before SignIn, so that an answer given during that call already finds it.
    AddSignInCallbackOnce([](bool isSuccess) {
        if (isSuccess) PrefabCreator::CreateBundleSUI<TitleUI>();
    });
    SignIn(kLOGIN_TYPE::None);
}

void VantrelPlatform::SignIn(kLOGIN_TYPE) {
    VantrelManager::Instance()->Login([](VantrelManager::kRESULT_TYPE result) { Current()->ResSignIn(EnumToString(result)); });
}

void VantrelPlatform::ResSignIn(std::string_view authType) {
    // A name that maps to no result leaves the optional empty, which also differs from Success and
    // so ends as a failed sign-in.
    const std::optional<VantrelManager::kRESULT_TYPE> result = EnumFromName<VantrelManager::kRESULT_TYPE>(authType);
    if (result != VantrelManager::kRESULT_TYPE::Success) {
        engine::Log::Info("sign-in: the publisher login ended with " + std::string(authType));
        SignInCallback(false);
        return;
    }
    UpdateLoginType([](kLOGIN_TYPE loginType) {
        // Stored before any request, so that the next start signs in automatically.
        DataManager::Instance()->SetLoginType(loginType);
        ConnectAndStart(loginType);
    });
}

void VantrelPlatform::ConnectAndStart(kLOGIN_TYPE loginType) {
    NetworkManager::Instance()->ReqConnect(loginType, [](const platform::JSONNode&, bool isError) {
        if (isError) {
            Current()->SignInCallback(false);
            return;
        }
        PlatformManager::Instance()->SetTicketId("");
        const std::shared_ptr<::UserData>& user = DataManager::Instance()->UserData();
        const std::string userId = user && user->userInfo ? user->userInfo->userId : std::string();
        // Without a game user id the login event is left out, but the start request below still
        // goes out and decides the sign-in's result.
        if (!userId.empty()) QuorlManager::Instance()->LoginEvent(userId, VantrelManager::Instance()->UserId());
        NetworkManager::Instance()->ReqStartGameInit([](const platform::JSONNode&, bool startError) { Current()->SignInCallback(!startError); });
    });
}

void VantrelPlatform::UpdateLoginType(std::function<void(kLOGIN_TYPE)> callback) {
    if (callback) callback(VantrelManager::Instance()->IsGuest() ? kLOGIN_TYPE::Guest : kLOGIN_TYPE::Vantrel);
}

void VantrelPlatform::SignOut(std::function<void(bool)> callback) {
    VantrelManager::Instance()->Logout([callback = std::move(callback)](bool isSuccess) {
        // Reported only for a logout that succeeded, and before the caller's callback runs.
        if (isSuccess) QuorlManager::Instance()->LogoutEvent();
        if (callback) callback(isSuccess);
    });
}
