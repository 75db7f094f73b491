/*
 * Signs the player in with an account of the cloud backend and carries the result on to the game
 * server. SignIn starts the call for the chosen kind, and its outcome comes back through Report to
 * ResSignIn as the name of a state. On success the login kind is read from the backend's user,
 * then connect, start-game and the push topics follow in that order, each step waiting for the one
 * before. A failure at any of these steps ends the chain with SignInCallback(false).
 */
#include "client/app/FirebasePlatform.h"

#include "client/app/FirebaseManager.h"
#include "client/app/LoginFullPopup.h"
#include "client/app/PlatformManager.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Log.h"

namespace {
// Looked up at each use, so an answer that arrives late goes to the platform object in place at
// that moment.
PlatformBase* Current() { return PlatformManager::Instance()->Platform(); }

void Report(FirebaseManager::kAUTH_STATE state) { Current()->ResSignIn(EnumToString(state)); }
} // namespace

void FirebasePlatform::Initialization() { FirebaseManager::Instance()->Initialization(); }

void FirebasePlatform::InitializationAdditional(std::function<void()> callback) {
    FirebaseManager::Instance()->CheckAndFixDependenciesAsync([callback = std::move(callback)](bool) {
        if (callback) callback();
    });
}

void FirebasePlatform::OpenSignIn() { PrefabCreator::CreateOrGetBundleSUI<LoginFullPopup>([](LoginFullPopup*) {}); }

void FirebasePlatform::SignIn(kLOGIN_TYPE type) {
    FirebaseManager* manager = FirebaseManager::Instance();
    switch (type) {
        case kLOGIN_TYPE::Guest: manager->SignInGuest(Report); break;
        case kLOGIN_TYPE::Google: manager->SignInWithGoogle(Report); break;
        case kLOGIN_TYPE::Apple: manager->SignInWithApple(Report); break;
        default: break;
    }
}

void FirebasePlatform::ResSignIn(std::string_view authType) {
    // Failure and Cancel end alike, as a sign-in that did not succeed; only the log line tells
    // them apart.
    if (EnumFromName<FirebaseManager::kAUTH_STATE>(authType) != FirebaseManager::kAUTH_STATE::Success) {
        engine::Log::Info("sign-in: the cloud sign-in ended with " + std::string(authType));
        SignInCallback(false);
        return;
    }
    // UpdateLoginType answers before it returns, so capturing this is enough here. The network
    // answers below come later and go through Current() instead.
    UpdateLoginType([this](kLOGIN_TYPE loginType) {
        if (loginType == kLOGIN_TYPE::None) {
            SignInCallback(false);
            return;
        }
        DataManager::Instance()->SetLoginType(loginType);
        NetworkManager::Instance()->ReqConnect(loginType, [](const platform::JSONNode&, bool isError) {
            if (isError) {
                Current()->SignInCallback(false);
                return;
            }
            PlatformManager::Instance()->SetTicketId("");
            NetworkManager::Instance()->ReqStartGameInit([](const platform::JSONNode&, bool startError) {
                if (startError) {
                    Current()->SignInCallback(false);
                    return;
                }
                Current()->SetPush();
                Current()->SignInCallback(true);
            });
        });
    });
}

void FirebasePlatform::UpdateLoginType(std::function<void(kLOGIN_TYPE)> callback) {
    if (!callback) return;
    const std::optional<platform::CloudBackend::User> user = platform::CloudBackend::CurrentUser();
    if (!user) return callback(kLOGIN_TYPE::None);
    if (user->IsAnonymous) return callback(kLOGIN_TYPE::Guest);
    // The order of the provider list decides: with an unknown provider first and a known one
    // second, the second one's kind is used.
    for (const std::string& provider : user->Providers) {
        const auto found = FirebaseManager::ProviderIds().find(provider);
        if (found != FirebaseManager::ProviderIds().end()) return callback(found->second);
    }
    // A provider the client does not know: no kind to store, so the sign-in fails.
    callback(kLOGIN_TYPE::None);
}

void FirebasePlatform::SignOut(std::function<void(bool)> callback) {
    FirebaseManager::Instance()->SignOut();
    if (callback) callback(true);
}

void FirebasePlatform::SetPush() {
    const ::SettingData& settings = DataManager::Instance()->SettingData();
    const bool weekly = settings.IS_AGREE_WEEKLY_PUSH;
    const bool night = settings.IS_AGREE_NIGHT_PUSH;
    FirebaseManager* manager = FirebaseManager::Instance();
    using Phase = FirebaseManager::kDAY_PHASE;
    // Korean splits the consent into a day and a night topic set. Elsewhere the weekly consent
    // alone drives the undivided set.
    if (LocalizationSettings::IsCurrentLanguage(std::string_view("Korean"))) {
        manager->SetPush(Phase::Day, weekly);
        manager->SetPush(Phase::Night, night);
    } else {
        manager->SetPush(Phase::None, weekly);
    }
    if (weekly || night) manager->SubscribeEvent();
}
