/*
 * Signs the player in with Google or Apple and turns the outcome into one success flag for the
 * game. SignIn() hands the work to AuthenticationManager, whose final state comes back through
 * Report() into ResSignIn(). There the cloud user's provider list, read by UpdateLoginType(),
 * decides whether the sign-in counts. SignOut() goes through FirebaseManager and then checks the
 * cloud session itself.
 */
#include "client/app/SteamPlatform.h"

#include "client/app/AuthenticationManager.h"
#include "client/app/FirebaseManager.h"
#include "client/app/PlatformManager.h"
#include "engine/core/Log.h"

namespace {
// The state travels as its enum name, which ResSignIn() turns back into a kAUTH_STATE before
// comparing.
void Report(FirebaseManager::kAUTH_STATE state) { PlatformManager::Instance()->Platform()->ResSignIn(EnumToString(state)); }
} // namespace

void SteamPlatform::Initialization() { FirebaseManager::Instance()->Initialization(); }

void SteamPlatform::InitializationAdditional(std::function<void()> callback) {
    // The check's result is ignored, so the start-up goes on whether or not it succeeded.
    FirebaseManager::Instance()->CheckAndFixDependenciesAsync([callback = std::move(callback)](bool) {
        if (callback) callback();
    });
}

void SteamPlatform::SignIn(kLOGIN_TYPE type) {
    // Any other login type starts nothing, and no answer is sent.
    if (type == kLOGIN_TYPE::Apple) AuthenticationManager::Instance()->SignInWithApple(Report);
    else if (type == kLOGIN_TYPE::Google) AuthenticationManager::Instance()->SignInWithGoogle(Report);
}

void SteamPlatform::ResSignIn(std::string_view authType) {
    if (EnumFromName<FirebaseManager::kAUTH_STATE>(authType) != FirebaseManager::kAUTH_STATE::Success) {
        engine::Log::Info("sign-in: the browser sign-in ended with " + std::string(authType));
        SignInCallback(false);
        return;
    }
    // A Success state is not enough: a session without a known provider reads as Steam and is
    // reported as failed.
    UpdateLoginType([this](kLOGIN_TYPE loginType) { SignInCallback(loginType == kLOGIN_TYPE::Google || loginType == kLOGIN_TYPE::Apple); });
}

void SteamPlatform::UpdateLoginType(std::function<void(kLOGIN_TYPE)> callback) {
    if (!callback) return;
    if (const std::optional<platform::CloudBackend::User> user = platform::CloudBackend::CurrentUser()) {
        for (const std::string& provider : user->Providers) {
            const auto found = FirebaseManager::ProviderIds().find(provider);
            if (found != FirebaseManager::ProviderIds().end()) return callback(found->second);
        }
    }
    callback(kLOGIN_TYPE::Steam);
}

void SteamPlatform::SignOut(std::function<void(bool)> callback) {
    FirebaseManager::Instance()->SignOut();
    const bool signedOut = !platform::CloudBackend::CurrentUser().has_value();
    if (!signedOut) engine::Log::Warning("sign-out: the cloud session is still signed in");
    if (callback) callback(signedOut);
}
