/*
 * Connects the client to the cloud backend: start-up, sign-in, account linking, push topics and
 * event logging. Backend answers are posted to the main thread, usually through OnMain, which
 * drops the work if the manager is gone. Start-up goes from the dependency check to the Ing state,
 * and Update then completes it and answers the caller. Guest and Google sign-ins first try to
 * reload an existing user and contact a provider only if that fails.
 * ExecuteConnectedDBCallback(true) precedes such a request, and the step that ends the request
 * calls it with false.
 */
#include "client/app/FirebaseManager.h"

#include "client/foundation/core/Constants.h"
#include "client/app/IOSManager.h"
#include "client/app/PlatformSettings.h"
#include "client/app/PushManager.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "platform/Format.h"

namespace {

using Cloud = platform::CloudBackend;

// Runs `work` on the main thread on the manager, unless it is gone by then.
// The handle is made on the main thread, before the SDK's worker holds it.
void OnMain(const engine::Ref<FirebaseManager>& self, std::function<void(FirebaseManager&)> work) {
    engine::MainThreadDispatcher::Post([self, work = std::move(work)] {
        if (FirebaseManager* live = self.Get()) work(*live);
    });
}

double GoogleWaitSeconds() {
    const platform::JSONNode seconds = PlatformSettings("Firebase")["GoogleWaitSeconds"];
    // A null entry gives ten seconds, while a stored 0 means that the sign-in does not wait for
    // even one frame.
    return seconds.IsNull() ? 10.0 : seconds.AsDouble();
}

} // namespace

const std::map<std::string, kLOGIN_TYPE>& FirebaseManager::ProviderIds() {
    // Providers outside this map are left out of GetCurrentLinkPlatforms.
    static const std::map<std::string, kLOGIN_TYPE> ids = {{Cloud::kGOOGLE_PROVIDER, kLOGIN_TYPE::Google},
                                                           {Cloud::kAPPLE_PROVIDER, kLOGIN_TYPE::Apple}};
    return ids;
}

void FirebaseManager::Initialization() {
    // Cleared first, so an environment without a group leaves no values from an earlier call.
    m_GoogleConfiguration = {};
    const std::string group = EnvironmentGroup(Constants::kBUILD_TYPE);
    if (group.empty()) return;
    m_GoogleConfiguration.WebClientId = PlatformSettings("Firebase")["WebClientId"][group].Value();
    m_GoogleConfiguration.RequestEmail = true;
    m_GoogleConfiguration.RequestIdToken = true;
}

// Six environments share three groups of settings: DEV_QA and AI_QA read "DEV", and LIVE_QA reads
// "LIVE".
std::string FirebaseManager::EnvironmentGroup(kBUILD_ENVIRONMENT environment) {
    switch (environment) {
        case kBUILD_ENVIRONMENT::DEV:
        case kBUILD_ENVIRONMENT::DEV_QA:
        case kBUILD_ENVIRONMENT::AI_QA: return "DEV";
        case kBUILD_ENVIRONMENT::QA: return "QA";
        case kBUILD_ENVIRONMENT::LIVE:
        case kBUILD_ENVIRONMENT::LIVE_QA: return "LIVE";
    }
    // Reached only by a value that is none of the named environments; Initialization stops on the
    // empty group.
    return {};
}

Cloud::AppOptions FirebaseManager::GetCurrentBuildAppOptions() const {
    const platform::JSONNode options = PlatformSettings("Firebase")["AppOptions"][EnvironmentGroup(Constants::kBUILD_TYPE)];
    // The braces fill the options by position, so the order of the three reads matters.
    return {options["AppId"].Value(), options["ApiKey"].Value(), options["ProjectId"].Value()};
}

void FirebaseManager::CheckAndFixDependenciesAsync(std::function<void(bool)> callback) {
    if (m_InitState == kINIT_STATE::Complete) {
        if (callback) callback(true);
        return;
    }
    // There is room for one callback: a later call before completion takes the place of the
    // earlier one.
    m_ActionOfInitFirebase = std::move(callback);
    Cloud::CheckAndFixDependencies([self = engine::Ref<FirebaseManager>(this)](const std::string& status) {
        OnMain(self, [status](FirebaseManager& manager) {
            if (status != "Available") {
                engine::Log::Warning("cloud backend: dependencies not available (" + status + ")");
                // The field is emptied before the call, so a callback that starts a new check does
                // not have its new entry wiped afterwards.
                if (auto callback = std::exchange(manager.m_ActionOfInitFirebase, nullptr)) callback(false);
                return;
            }
            Cloud::CreateApp(manager.GetCurrentBuildAppOptions());
            manager.m_FirebaseApp = manager.GetCurrentBuildAppOptions();
            manager.m_FirebaseAuth = true;
            // Set last, once the app and the sign-in flag are in place, because Update reports
            // success as soon as it sees this state.
            manager.m_InitState = kINIT_STATE::Ing;
        });
    });
}

void FirebaseManager::Update() {
    if (m_InitState != kINIT_STATE::Ing) return;
    // Complete is set before the callback runs, so a check started from inside it is answered with
    // true at once.
    m_InitState = kINIT_STATE::Complete;
    if (auto callback = std::exchange(m_ActionOfInitFirebase, nullptr)) callback(true);
}

void FirebaseManager::ReloadUser(std::function<void(bool)> callback) {
    // Without a user the answer is false and comes before this method returns; the sign-ins take
    // it as the sign to begin a new one.
    if (!Cloud::CurrentUser()) {
        if (callback) callback(false);
        return;
    }
    Cloud::ReloadUser([self = engine::Ref<FirebaseManager>(this), callback = std::move(callback)](bool ok, const std::string&) {
        OnMain(self, [ok, callback](FirebaseManager&) {
            if (callback) callback(ok);
        });
    });
}

void FirebaseManager::SignInGuest(std::function<void(kAUTH_STATE)> callback) {
    // Capturing this is enough here: ReloadUser runs the callback either before it returns or
    // through OnMain, which needs a live manager.
    ReloadUser([this, callback = std::move(callback)](bool reloaded) {
        if (reloaded) {
            if (callback) callback(kAUTH_STATE::Success);
            return;
        }
        ExecuteConnectedDBCallback(true);
        Cloud::SignInAnonymously([self = engine::Ref<FirebaseManager>(this), callback](bool ok, const std::string& error) {
            OnMain(self, [ok, error, callback](FirebaseManager& manager) {
                manager.ExecuteConnectedDBCallback(false);
                if (!ok) engine::Log::Warning("cloud guest sign-in failed: " + error);
                if (callback) callback(ok ? kAUTH_STATE::Success : kAUTH_STATE::Failure);
            });
        });
    });
}

// Works in three steps: the local player is authenticated, RequestLoginGoogle fetches an id token,
// and SignInWithCredential hands it to the backend. A refusal in the first step is reported as
// Cancel, and one in the later steps as Failure.
void FirebaseManager::SignInWithGoogle(std::function<void(kAUTH_STATE)> callback) {
    ReloadUser([this, callback = std::move(callback)](bool reloaded) {
        // The provider is not looked at, so any current user that reloads counts as success.
        if (reloaded) {
            if (callback) callback(kAUTH_STATE::Success);
            return;
        }
        ExecuteConnectedDBCallback(true);
        Cloud::AuthenticateLocalPlayer([self = engine::Ref<FirebaseManager>(this), callback](bool authenticated) {
            OnMain(self, [authenticated, callback](FirebaseManager& manager) {
                if (!authenticated) {
                    manager.ExecuteConnectedDBCallback(false);
                    if (callback) callback(kAUTH_STATE::Cancel);
                    return;
                }
                // The token takes several frames to arrive, so the wait runs as a routine, and its
                // callback carries on with the last step.
                manager.StartRoutine(manager.RequestLoginGoogle([&manager, callback](std::optional<Cloud::Credential> credential) {
                    if (!credential) {
                        manager.ExecuteConnectedDBCallback(false);
                        if (callback) callback(kAUTH_STATE::Failure);
                        return;
                    }
                    manager.SignInWithCredential(std::move(*credential), callback);
                }));
            });
        });
    });
}

void FirebaseManager::SignInWithCredential(Cloud::Credential credential, std::function<void(kAUTH_STATE)> callback) {
    Cloud::SignInWithCredential(std::move(credential), [self = engine::Ref<FirebaseManager>(this), callback = std::move(callback)](bool ok, const std::string& error) {
        OnMain(self, [ok, error, callback](FirebaseManager& manager) {
            // Ends the state begun by SignInWithGoogle, and does so before the caller hears the
            // result.
            manager.ExecuteConnectedDBCallback(false);
            if (!ok) engine::Log::Warning("cloud sign-in failed: " + error);
            if (callback) callback(ok ? kAUTH_STATE::Success : kAUTH_STATE::Failure);
        });
    });
}

// Calls back once, with a credential or with nullopt, and ends in either case no later than the
// first frame past the deadline. The callback must be set, as it is called unchecked.
engine::Routine FirebaseManager::RequestLoginGoogle(std::function<void(std::optional<Cloud::Credential>)> callback) {
    m_GoogleConfiguration.UseGameSignIn = false;
    // Set again because Initialization returns early for an environment without a group.
    m_GoogleConfiguration.RequestIdToken = true;
    struct Answer {
        bool Done = false;
        std::string IdToken;
    };
    // Shared with the SDK's callback, which may answer after the routine has given up; the late
    // token then lands in this object and is ignored.
    auto answer = std::make_shared<Answer>();
    engine::Ref<FirebaseManager> self(this);
    Cloud::GoogleSignIn([self, answer](bool ok, const std::string& idToken) {
        // Both fields are written in one piece of main-thread work, so the loop below needs no
        // lock and cannot see Done without its token.
        engine::MainThreadDispatcher::Post([answer, ok, idToken] {
            answer->Done = true;
            if (ok) answer->IdToken = idToken;
        });
    });
    // With the default wait, a start at 100.0 gives up at 110.0.
    const double deadline = engine::Time::UnscaledTime() + GoogleWaitSeconds();
    while (!answer->Done && engine::Time::UnscaledTime() < deadline) co_await engine::NextFrame();
    if (!answer->Done) engine::Log::Warning("Google sign-in did not answer in time");
    // An empty token covers a refusal, a timeout and a success that brought no token.
    if (answer->IdToken.empty()) {
        callback(std::nullopt);
        co_return;
    }
    callback(Cloud::Credential{Cloud::kGOOGLE_PROVIDER, answer->IdToken, ""});
}

void FirebaseManager::SignInWithApple(std::function<void(kAUTH_STATE)> callback) {
    engine::Log::Warning("cloud edition: no Apple sign-in on this device");
    if (callback) callback(kAUTH_STATE::Failure);
}

// Fetches a credential without trying ReloadUser first, since a link adds a provider to the user
// who is already signed in. The callback must be set.
void FirebaseManager::GoogleCredential(std::function<void(std::optional<Cloud::Credential>)> callback) {
    Cloud::AuthenticateLocalPlayer([self = engine::Ref<FirebaseManager>(this), callback = std::move(callback)](bool authenticated) {
        OnMain(self, [authenticated, callback](FirebaseManager& manager) {
            if (!authenticated) {
                callback(std::nullopt);
                return;
            }
            manager.StartRoutine(manager.RequestLoginGoogle(callback));
        });
    });
}

void FirebaseManager::LinkWithGoogle(std::function<void(bool)> callback) {
    ExecuteConnectedDBCallback(true);
    // Without a credential the request ends here; otherwise RequestLinkAccount ends it.
    GoogleCredential([this, callback = std::move(callback)](std::optional<Cloud::Credential> credential) {
        if (!credential) {
            ExecuteConnectedDBCallback(false);
            if (callback) callback(false);
            return;
        }
        RequestLinkAccount(std::move(*credential), callback);
    });
}

void FirebaseManager::LinkWithApple(std::function<void(bool)> callback) {
    ExecuteConnectedDBCallback(true);
    IOSManager::Instance()->ReqSignInWithApple([this, callback = std::move(callback)](const std::string& idToken, const std::string&) {
        // An empty token is taken as a failed sign-in, and nothing is sent to the backend.
        if (idToken.empty()) {
            ExecuteConnectedDBCallback(false);
            if (callback) callback(false);
            return;
        }
        RequestLinkAccount(Cloud::Credential{Cloud::kAPPLE_PROVIDER, idToken, ""}, callback);
    });
}

// The last step of both links. It calls ExecuteConnectedDBCallback(false), so a caller has to have
// called it with true beforehand.
void FirebaseManager::RequestLinkAccount(Cloud::Credential credential, std::function<void(bool)> callback) {
    Cloud::LinkWithCredential(std::move(credential), [self = engine::Ref<FirebaseManager>(this), callback = std::move(callback)](bool ok, const std::string& error) {
        OnMain(self, [ok, error, callback](FirebaseManager& manager) {
            manager.ExecuteConnectedDBCallback(false);
            if (!ok) engine::Log::Warning("cloud account link failed: " + error);
            if (callback) callback(ok);
        });
    });
}

void FirebaseManager::SignOut() {
    // The Google session is closed only if the stored login type is Google; the backend's own
    // sign-out follows for every type.
    if (DataManager::Instance()->SettingData().LOGIN_TYPE == kLOGIN_TYPE::Google) Cloud::GoogleSignOut();
    Cloud::SignOut();
}

// Subscribing and unsubscribing both take their names from here, so a change to the pattern leaves
// devices on topics that the new names no longer reach.
std::string FirebaseManager::TopicName(kDAY_PHASE phase, kPUSH_MSG_TYPE type, const std::string& language) {
    return platform::Format(kPUSH_TOPIC, {EnumToString(phase), EnumToString(type), language});
}

std::vector<std::string> FirebaseManager::TopicLanguages() {
    std::vector<std::string> languages;
    for (const LocalizationData& data : LocalizationSettings::Instance()->GetLanguageDataList())
        languages.emplace_back(engine::SystemLanguageName(data.m_Language));
    return languages;
}

void FirebaseManager::SetPush(kDAY_PHASE dayPhase, bool isActive) {
    // Night has a flag of its own; the other phases share m_IsWeeklyPush.
    bool& flag = dayPhase == kDAY_PHASE::Night ? m_IsNightPush : m_IsWeeklyPush;
    if (flag == isActive) return;
    // The phase's topics are dropped in all listed languages, not just the current one, so a topic
    // from an earlier language does not stay subscribed. With two languages, switching on sends 2
    // x 3 = 6 unsubscribes and then 3 subscribes.
    ResetServerPush(dayPhase);
    flag = isActive;
    if (!isActive) return;
    const std::string language = LocalizationSettings::GetCurrentLanguage();
    for (kPUSH_MSG_TYPE type : {kPUSH_MSG_TYPE::SeasonOpen, kPUSH_MSG_TYPE::SeasonClose, kPUSH_MSG_TYPE::Event})
        Cloud::Subscribe(TopicName(dayPhase, type, language));
}

void FirebaseManager::ResetServerPush() {
    // Three phases with three message types make nine unsubscribes for each language.
    for (kDAY_PHASE phase : {kDAY_PHASE::None, kDAY_PHASE::Day, kDAY_PHASE::Night}) ResetServerPush(phase);
}

void FirebaseManager::ResetServerPush(kDAY_PHASE dayPhase) {
    for (const std::string& language : TopicLanguages())
        for (kPUSH_MSG_TYPE type : {kPUSH_MSG_TYPE::SeasonOpen, kPUSH_MSG_TYPE::SeasonClose, kPUSH_MSG_TYPE::Event})
            Cloud::Unsubscribe(TopicName(dayPhase, type, language));
}

void FirebaseManager::SubscribeEvent() {
    // Repeated calls do nothing until UnSubscribeEvent clears the flag.
    if (m_IsSubscribed) return;
    m_IsSubscribed = true;
    Cloud::SetMessageHandler([self = engine::Ref<FirebaseManager>(this)](const Cloud::Message& message) {
        OnMain(self, [message](FirebaseManager& manager) { manager.OnMessageReceived(message); });
    });
}

void FirebaseManager::UnSubscribeEvent() {
    m_IsSubscribed = false;
    Cloud::SetMessageHandler(nullptr);
}

void FirebaseManager::OnMessageReceived(const Cloud::Message& message) {
    // A message is passed on only if it has a notification part and a "type" entry in its data;
    // others are dropped without a log line.
    if (!message.HasNotification || message.Data.empty()) return;
    const auto type = message.Data.find("type");
    if (type == message.Data.end()) return;
    PushManager::Instance()->AddForegroundServerPush(message.Title, message.Body, type->second);
}

void FirebaseManager::Event(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::vector<std::pair<std::string, Cloud::Parameter>> typed;
    for (const auto& [name, text] : parameters) {
        int64_t whole = 0;
        double real = 0;
        // Whole numbers are tried first, because the parse for doubles would accept them too: "12"
        // is sent as an integer, "1.5" as a double and "gold" as text.
        if (platform::TryParseLong(text, whole)) typed.emplace_back(name, whole);
        else if (platform::TryParseDouble(text, real)) typed.emplace_back(name, real);
        else typed.emplace_back(name, text);
    }
    Cloud::LogEvent(eventName, std::move(typed));
}

std::vector<kLOGIN_TYPE> FirebaseManager::GetCurrentLinkPlatforms() const {
    std::vector<kLOGIN_TYPE> kinds;
    const std::optional<Cloud::User> user = Cloud::CurrentUser();
    // A guest has no linked platform, so it gives the same empty list as no user at all.
    if (!user || user->IsAnonymous) return kinds;
    for (const std::string& provider : user->Providers)
        if (const auto found = ProviderIds().find(provider); found != ProviderIds().end()) kinds.push_back(found->second);
    return kinds;
}

std::string FirebaseManager::GetUUID() const {
    const std::optional<Cloud::User> user = Cloud::CurrentUser();
    // Empty while nobody is signed in.
    return user ? user->Uid : std::string();
}

void FirebaseManager::DisposeObject() {
    OnConnect.Clear();
    // Takes the message handler off the backend before the base class disposes the object.
    UnSubscribeEvent();
    m_FirebaseAuth = false;
    SingletonGameObject<FirebaseManager>::DisposeObject();
}
