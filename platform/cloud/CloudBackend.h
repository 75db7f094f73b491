#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/JSONNode.h"

namespace platform {

// Stand-in for the cloud backend's SDK: the dependency check, the app, the
// authentication (anonymous, by credential, reload, link, sign-out), messaging
// topics and messages, and analytics events; with the Google sign-in and the
// device's game-account sign-in beside it. Every asynchronous call completes
// on a worker thread of its own after its delay, as the SDK does; callers hand
// the result to the main thread. The stand-in joins its workers itself: one
// that has ended when the next starts, the others in Join and when the process
// ends, where a call still waiting out its delay is dropped. Set to fail,
// nothing reports success.
class CloudBackend {
public:
    // The provider ids a user's providers are named by.
    static constexpr const char* kGOOGLE_PROVIDER = "google.com";
    static constexpr const char* kAPPLE_PROVIDER = "apple.com";

    struct User {
        std::string Uid;
        bool IsAnonymous = false;
        std::vector<std::string> Providers;
        // The identity token the backend issues for the user, which the game
        // server checks at sign-in.
        std::string IdToken;
    };

    // One kind of call: whether it succeeds, after how long, and why not.
    struct Outcome {
        bool Succeeds = true;
        int DelayMilliseconds = 0;
        std::string Error = "the cloud backend refused the call";
        // False: the call never ends, as with a connection lost mid-call.
        bool Completes = true;
    };

    struct AppOptions {
        std::string AppId;
        std::string ApiKey;
        std::string ProjectId;
    };

    struct Credential {
        // kGOOGLE_PROVIDER or kAPPLE_PROVIDER.
        std::string Provider;
        std::string IdToken;
        std::string RawNonce;
    };

    struct Message {
        bool HasNotification = true;
        std::string Title;
        std::string Body;
        std::map<std::string, std::string> Data;
    };

    using Parameter = std::variant<int64_t, double, std::string>;

    struct Settings {
        // "Available", or the name of the reason it is not.
        std::string DependencyStatus = "Available";
        int DependencyDelayMilliseconds = 0;
        Outcome Anonymous;
        Outcome SignInWithCredential;
        Outcome Reload;
        Outcome Link;
        // The user signed in when the app starts, if any.
        std::optional<User> SignedIn;
        // Who an anonymous or a credential sign-in makes current.
        User AnonymousUser{"cloud-guest-0001", true, {}, "cloud-id-token-guest-0001"};
        User CredentialUser{"cloud-user-0001", false, {kGOOGLE_PROVIDER}, "cloud-id-token-user-0001"};
        // Fetching the current user's identity token.
        Outcome IdToken;
        // The device's game-account sign-in.
        bool GameAccount = true;
        // The Google sign-in: its outcome and the ID token it gives.
        Outcome Google;
        std::string GoogleIdToken = "google-id-token";
        // The callable functions: their outcome, and the folder they keep
        // their documents in ("platform.json", "tables/<version>/<name>.json").
        Outcome Functions;
        std::string FunctionsFolder;
        // How many callable-function calls succeed before the quota runs out
        // and the rest fail; -1 for no quota.
        int FunctionQuota = -1;
    };

    struct Calls {
        int DependencyChecks = 0;
        std::vector<AppOptions> Apps;
        int Reloads = 0;
        int AnonymousSignIns = 0;
        std::vector<Credential> CredentialSignIns;
        std::vector<Credential> Links;
        int SignOuts = 0;
        int IdTokenFetches = 0;
        int GoogleSignIns = 0;
        int GoogleSignOuts = 0;
        int GameAccountSignIns = 0;
        std::vector<std::string> Subscribed;
        std::vector<std::string> Unsubscribed;
        std::vector<std::pair<std::string, std::vector<std::pair<std::string, Parameter>>>> Events;
        // Callable functions called: name and text argument.
        std::vector<std::pair<std::string, std::string>> Functions;
    };

    using Completion = std::function<void(bool succeeded, const std::string& error)>;

    static void SetSettings(Settings settings);
    static Settings GetSettings();
    // Reads the settings' "cloud" section over the current settings.
    static bool ApplySettings(const JSONNode& section, std::string* error);

    static void CheckAndFixDependencies(std::function<void(const std::string& status)> callback);
    static void CreateApp(AppOptions options);
    static std::optional<User> CurrentUser();
    // Fails without a signed-in user.
    static void ReloadUser(Completion callback);
    static void SignInAnonymously(Completion callback);
    static void SignInWithCredential(Credential credential, Completion callback);
    // Adds the credential's provider to the current user; fails without one.
    static void LinkWithCredential(Credential credential, Completion callback);
    // The signed-in user's identity token; fails without a user or a token.
    static void GetIdToken(std::function<void(bool succeeded, const std::string& idToken)> callback);
    static void SignOut();

    static void AuthenticateLocalPlayer(std::function<void(bool)> callback);
    static void GoogleSignIn(std::function<void(bool succeeded, const std::string& idToken)> callback);
    static void GoogleSignOut();

    static void Subscribe(const std::string& topic);
    static void Unsubscribe(const std::string& topic);
    static std::set<std::string> Topics();
    // The handler of received messages (none to remove it).
    static void SetMessageHandler(std::function<void(const Message&)> handler);
    // For tests: a message arrives, on a worker thread.
    static void PushMessage(Message message);

    // Calls the callable function `name` with its one text argument; the
    // completion gets whether it succeeded and the returned data or the error.
    // "onGetServerData" answers the stored platform document;
    // "uploadServerPlatformData" {"PLATFORM", "DATA"} replaces that store's
    // document; "checkServerData" {"SERVER_VERSION"} answers a JSON array of the
    // table names held for that version; "uploadServerData" {"SERVER_VERSION",
    // "TABLE": {name: text}} writes each table (plain file names only).
    using FunctionCompletion = std::function<void(bool succeeded, const std::string& dataOrError)>;
    static void CallFunction(const std::string& name, const std::string& text, FunctionCompletion completion);

    static void LogEvent(const std::string& name, std::vector<std::pair<std::string, Parameter>> parameters);

    static Calls Recorded();
    // Waits for every call in flight, then forgets settings, state and record.
    static void Reset();
    // Waits for every call in flight.
    static void Join();
};

} // namespace platform
