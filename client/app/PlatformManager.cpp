/*
 * Forwards sign-in and sign-out to one platform object and adds the steps of the title road around
 * them. A sign-in queues a one-shot callback that opens the title screen. A sign-out drops the
 * player's data, asks the platform, then opens the login queue, while a routine watches that popup
 * to restart the client if the player cancels.
 */
#include "client/app/PlatformManager.h"

#include "client/app/FirebasePlatform.h"
#include "client/app/Initializer.h"
#include "client/app/LoginFullPopup.h"
#include "client/app/QueuePopup.h"
#include "client/app/SteamPlatform.h"
#include "client/app/TitleUI.h"
#include "client/app/VantrelPlatform.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/SceneKind.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/TextUtil.h"
#include "platform/cloud/CloudBackend.h"
#include "engine/scene/SceneManager.h"

PlatformBase* PlatformManager::Platform() {
    // Covers a call made before Initialization; an object made here has not had its own
    // Initialization run.
    if (!m_Platform) m_Platform = CreatePlatform(Constants::kPLATFORM);
    return m_Platform.get();
}

// The publisher road and a missing cloud user answer before this returns; a token fetch answers
// through a main-thread post.
void PlatformManager::SignInCredentials(std::function<void(std::optional<NetworkManager::SignInCredentials>)> ready) {
    const PlatformBase* current = Instance()->Platform();
    const std::string edition = platform::ToLowerInvariant(EnumToString(current->Edition()));
    if (!current->UsesCloudIdentity()) {
        const NetworkManager::PublisherAccount publisher = NetworkManager::CurrentPublisherAccount();
        ready(NetworkManager::SignInCredentials{edition, NetworkManager::kPUBLISHER_TOKEN_HEADER, publisher.Token, publisher.UserId});
        return;
    }
    const std::optional<platform::CloudBackend::User> user = platform::CloudBackend::CurrentUser();
    if (!user) {
        engine::Log::Warning("sign-in: no cloud user is signed in");
        ready(std::nullopt);
        return;
    }
    platform::CloudBackend::GetIdToken([edition, uid = user->Uid, ready = std::move(ready)](bool ok, const std::string& token) {
        // The token comes by reference and may be gone when the posted task runs, so the capture
        // copies it.
        engine::MainThreadDispatcher::Post([edition, uid, ok, token, ready] {
            if (!ok) engine::Log::Warning("sign-in: the cloud identity token could not be fetched");
            ready(ok ? std::optional(NetworkManager::SignInCredentials{edition, NetworkManager::kCLOUD_TOKEN_HEADER, token, uid}) : std::nullopt);
        });
    });
}

std::unique_ptr<PlatformBase> PlatformManager::CreatePlatform(kPLATFORM_TYPE edition) {
    switch (edition) {
        case kPLATFORM_TYPE::Firebase: return std::make_unique<FirebasePlatform>();
        case kPLATFORM_TYPE::Steam: return std::make_unique<SteamPlatform>();
        case kPLATFORM_TYPE::QPX:
        // Leaves the switch for the shared return, which also serves a value outside the
        // enumeration.
        case kPLATFORM_TYPE::Vantrel: break;
    }
    return std::make_unique<VantrelPlatform>();
}

void PlatformManager::Initialization() {
    // Replaces the object held before, and with it that object's ticket and waiting callbacks.
    m_Platform = CreatePlatform(Constants::kPLATFORM);
    m_Platform->Initialization();
}

void PlatformManager::InitializationAdditional(std::function<void()> callback) { Platform()->InitializationAdditional(std::move(callback)); }

void PlatformManager::OpenSignIn() { Platform()->OpenSignIn(); }

void PlatformManager::SignIn(kLOGIN_TYPE loginType) {
    // Queued before the platform starts, so that an answer given inside its SignIn still finds the
    // callback.
    Platform()->AddSignInCallbackOnce([](bool isSuccess) { PlatformManager::Instance()->TitleSignInCallback(isSuccess); });
    Platform()->SignIn(loginType);
}

void PlatformManager::AutoSignIn() { SignIn(DataManager::Instance()->SettingData().LOGIN_TYPE); }

void PlatformManager::AddSignInCallback(std::function<void(bool)> callback) { Platform()->AddSignInCallbackOnce(std::move(callback)); }

void PlatformManager::TitleSignInCallback(bool isSuccess) {
    if (!isSuccess) return;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // The scene's build index is compared with the enumerator's number, so kSCENE must follow the
    // build order.
    if (!active || active->BuildIndex() != static_cast<int>(kSCENE::Title)) return;
    UIInstanceManager* screens = UIInstanceManager::Instance();
    if (screens->IsCreated<TitleUI>() || screens->IsCreated<LoginFullPopup>()) return;
    PrefabCreator::CreateBundleSUI<TitleUI>();
}

void PlatformManager::SignOut(std::function<void(bool)> callback) {
    DataManager* store = DataManager::Instance();
    // Remembered before the reset, because it decides what a refusal leads to: with data dropped
    // here the client restarts, without any the callback's false is the whole answer.
    const bool hadData = static_cast<bool>(store->UserData());
    if (hadData) store->ResetUserData();
    Platform()->SignOut([hadData, callback = std::move(callback)](bool isSuccess) {
        if (!isSuccess) {
            if (callback) callback(false);
            if (hadData) {
                engine::Log::Warning("sign-out: the platform refused; back to the title without the player's data");
                Initializer::Instance()->ReStart();
            }
            return;
        }
        // Shared by the dispose callback and the watching routine, which both run after this
        // function has returned.
        auto passed = std::make_shared<bool>(false);
        QueuePopup* queue = PrefabCreator::CreateBundleSUI<QueuePopup>([passed, callback](QueuePopup* popup) {
            // Reached by a grant only: QueuePopup skips this callback when it closes in its failed
            // state and clears it when a scene change removes it.
            popup->SetDisposeCallback([passed, callback] {
                *passed = true;
                // Reset first, so that whatever the callback starts no longer finds the old login
                // kind.
                DataManager::Instance()->ResetLoginType();
                if (callback) callback(true);
            });
        });
        // Without a popup nothing would run the callback, and the data is already gone, so a
        // restart takes the place of an answer.
        if (!queue) {
            engine::Log::Error("sign-out: no login queue; back to the title");
            Initializer::Instance()->ReStart();
            return;
        }
        PlatformManager* manager = PlatformManager::Instance();
        // Started on the manager, not on the popup, since the routine must go on after the popup
        // is gone.
        manager->StartRoutine(manager->WatchSignOutQueue(engine::Ref<QueuePopup>(queue), passed));
    });
}

// After a cancel the popup stays in Failed until the player confirms, so the last state seen is
// Failed and passed is still false: restart. A grant has set passed, so nothing follows.
engine::Routine PlatformManager::WatchSignOutQueue(engine::Ref<QueuePopup> queue, std::shared_ptr<bool> passed) {
    // The popup cannot be asked once it is destroyed, so its last seen state is kept outside it.
    auto lastState = std::make_shared<QueuePopup::kSTATE>(QueuePopup::kSTATE::None);
    // The condition also takes the sample: each check stores the state, and the wait ends when the
    // reference no longer finds the popup.
    engine::WaitAwaiter open = engine::WaitWhile([queue, lastState] {
        if (QueuePopup* popup = queue.Get()) *lastState = popup->State();
        return static_cast<bool>(queue);
    });
    co_await std::move(open);
    // A cancelled queue closes without its dispose callback: the signed-out
    // screens would stay up without data. A queue cleared with its scene (a
    // restart already under way) asks for nothing more.
    if (!*passed && *lastState == QueuePopup::kSTATE::Failed) {
        engine::Log::Info("sign-out: the login queue was cancelled; back to the title");
        Initializer::Instance()->ReStart();
    }
}

// The reference points into the platform object and ends with it.
const std::string& PlatformManager::Ticket() { return Platform()->TicketId; }

void PlatformManager::SetTicketId(std::string ticketId) { Platform()->TicketId = std::move(ticketId); }
