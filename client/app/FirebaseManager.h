#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/foundation/core/Constants.h"
#include "client/data/player/PlayerTypes.h"
#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "platform/cloud/CloudBackend.h"

// The cloud backend's SDK for the cloud and desktop editions: its set-up, the
// guest, Google and Apple sign-in, account links, sign-out, push topics and
// analytics events. The SDK answers on worker threads; every result is handed
// to the main thread before it touches the client.
class FirebaseManager : public SingletonGameObject<FirebaseManager> {
public:
    BRACKWEN_CLASS_NAME("FirebaseManager")
    using Cloud = platform::CloudBackend;

    enum class kAUTH_STATE { Failure = 0, Success = 1, Cancel = 2 };
    enum class kDAY_PHASE { None = 0, Day = 1, Night = 2 };
    enum class kPUSH_MSG_TYPE { SeasonOpen = 1, SeasonClose = 2, Event = 3 };
    enum class kINIT_STATE { None = 0, Ing = 1, Complete = 2 };

    struct GoogleConfiguration {
        std::string WebClientId;
        bool RequestEmail = false;
        bool RequestIdToken = false;
        bool UseGameSignIn = false;
    };

    // True when a sign-in or link call starts, false when it ends.
    static inline engine::Event<bool> OnConnect;
    // The provider ids the client knows, by login kind.
    static const std::map<std::string, kLOGIN_TYPE>& ProviderIds();
    static constexpr const char* kPUSH_TOPIC = "{0}_{1}_{2}";

    // The Google sign-in configuration of the build environment.
    void Initialization();
    // True at once once complete; else the SDK's check, answered on the main
    // thread (a second caller replaces the first).
    void CheckAndFixDependenciesAsync(std::function<void(bool)> callback);
    Cloud::AppOptions GetCurrentBuildAppOptions() const;

    void SignInGuest(std::function<void(kAUTH_STATE)> callback);
    // Waits at most the Google wait (10 s) for the Google sign-in.
    void SignInWithGoogle(std::function<void(kAUTH_STATE)> callback);
    // The cloud edition has no Apple sign-in of its own: Failure, at once.
    void SignInWithApple(std::function<void(kAUTH_STATE)> callback);
    void ReloadUser(std::function<void(bool)> callback);
    void LinkWithGoogle(std::function<void(bool)> callback);
    void LinkWithApple(std::function<void(bool)> callback);
    void RequestLinkAccount(Cloud::Credential credential, std::function<void(bool)> callback);
    void SignOut();

    void SetPush(kDAY_PHASE dayPhase, bool isActive);
    void ResetServerPush();
    void ResetServerPush(kDAY_PHASE dayPhase);
    void SubscribeEvent();
    void UnSubscribeEvent();
    // On the main thread.
    void OnMessageReceived(const Cloud::Message& message);

    // Each value goes as a 64-bit integer when it reads as one, else as a
    // double when it reads as one, else as text.
    void Event(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters);
    std::vector<kLOGIN_TYPE> GetCurrentLinkPlatforms() const;
    // "" without a user.
    std::string GetUUID() const;
    bool GetAuthInstance() const { return m_FirebaseAuth; }
    const std::optional<Cloud::AppOptions>& GetFirebaseApp() const { return m_FirebaseApp; }
    // The error of a call that did not succeed; "" for one that did.
    static std::string GetErrorMessage(bool succeeded, const std::string& error) { return succeeded ? std::string() : error; }
    void ExecuteConnectedDBCallback(bool connected) { OnConnect.Invoke(connected); }
    void DisposeObject() override;

    kINIT_STATE InitState() const { return m_InitState; }
    bool IsWeeklyPush() const { return m_IsWeeklyPush; }
    bool IsNightPush() const { return m_IsNightPush; }
    const GoogleConfiguration& Configuration() const { return m_GoogleConfiguration; }
    static std::string TopicName(kDAY_PHASE phase, kPUSH_MSG_TYPE type, const std::string& language);
    // The group of client ids and app options an environment uses: "DEV", "QA" or "LIVE".
    static std::string EnvironmentGroup(kBUILD_ENVIRONMENT environment);

protected:
    void Update() override;

private:
    // The Google credential, or none, on the main thread.
    engine::Routine RequestLoginGoogle(std::function<void(std::optional<Cloud::Credential>)> callback);
    void GoogleCredential(std::function<void(std::optional<Cloud::Credential>)> callback);
    void SignInWithCredential(Cloud::Credential credential, std::function<void(kAUTH_STATE)> callback);
    static std::vector<std::string> TopicLanguages();

    bool m_IsWeeklyPush = false;
    bool m_IsNightPush = false;
    kINIT_STATE m_InitState = kINIT_STATE::None;
    std::function<void(bool)> m_ActionOfInitFirebase;
    std::optional<Cloud::AppOptions> m_FirebaseApp;
    bool m_FirebaseAuth = false;
    bool m_IsSubscribed = false;
    GoogleConfiguration m_GoogleConfiguration;
};
BRACKWEN_ENUM_NAMES(FirebaseManager::kAUTH_STATE, Failure, Success, Cancel)
BRACKWEN_ENUM_NAMES(FirebaseManager::kDAY_PHASE, None, Day, Night)
BRACKWEN_ENUM_NAMES(FirebaseManager::kPUSH_MSG_TYPE, SeasonOpen, SeasonClose, Event)
BRACKWEN_ENUM_NAMES(FirebaseManager::kINIT_STATE, None, Ing, Complete)
