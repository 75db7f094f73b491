/*
 * Plays a cloud backend inside the process, with sign-in, callable functions, topics, messages and
 * event logging answered from configured settings. An asynchronous call typically notes itself in
 * the shared state under Mutex, copies its configured outcome and hands the rest to a worker
 * thread. The worker waits out the delay, takes the lock again where it needs the state, and runs
 * the callback after letting go of it. Callable functions work on files in a folder, under a mutex
 * of their own. Join waits for the workers, and Reset does so before it clears the state.
 */
#include "platform/cloud/CloudBackend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Files.h"

namespace platform {

namespace {

// Guarded by Mutex() throughout. User is whoever is signed in now, while Settings.SignedIn is only
// the value it starts from; Calls is a log that grows until Reset.
struct State {
    CloudBackend::Settings Settings;
    CloudBackend::Calls Calls;
    std::optional<CloudBackend::User> User;
    bool HasApp = false;
    std::set<std::string> Topics;
    std::function<void(const CloudBackend::Message&)> Handler;
};

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out the state without locking: the caller must hold Mutex() for as long as it uses the
// reference.
State& Cloud() {
    static State state;
    return state;
}

// The functions' documents are read and written one call at a time.
std::mutex& FunctionsMutex() {
    // Kept apart from Mutex() so that slow file work does not hold up calls that need only the
    // state. The two are never held together.
    static std::mutex mutex;
    return mutex;
}

// The worker threads of the calls in flight. A worker that has ended is joined when the next one
// starts; the rest are joined by Join and, at the latest, when the process ends, since a thread
// left joinable at exit would end the process abnormally. At exit a worker still waiting out its
// delay gives up its call: nothing is left to hear the answer.
class WorkerPool {
public:
    WorkerPool() {
        // The workers read the backend's state: made first, it outlives the joins at exit.
        Mutex();
        Cloud();
        FunctionsMutex();
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() {
        {
            // The flag is set under the mutex so that a worker between testing it and going to
            // sleep cannot miss the wake-up. The lock ends before JoinAll, which takes the same
            // mutex, as do workers waking from their wait.
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        JoinAll();
    }

    void Start(int delayMilliseconds, std::function<void()> work) {
        std::lock_guard lock(m_Mutex);
        // A worker sets its flag as its last statement and does not need m_Mutex after that, so
        // joining it with the mutex held cannot deadlock.
        std::erase_if(m_Workers, [](Worker& worker) {
            if (!worker.Ended->load()) return false;
            worker.Thread.join();
            return true;
        });
        // Shared between the thread and its list entry, so the flag stays valid whichever of them
        // goes first.
        auto ended = std::make_shared<std::atomic<bool>>(false);
        m_Workers.push_back({std::thread([this, delayMilliseconds, ended, work = std::move(work)] {
                                 // Callbacks run inside `work`, on this thread. An exception that
                                 // left it would terminate the process, so they must not let one
                                 // out.
                                 if (WaitOut(delayMilliseconds)) work();
                                 ended->store(true);
                             }),
                             ended});
    }

    // Joins every worker, those started meanwhile by the workers' own work included.
    void JoinAll() {
        // The list is swapped out so that the joins happen without the mutex; a worker may need it
        // to start another one. Such late workers land in the emptied list and are met on the next
        // pass. A worker's own work must not call this, since a thread cannot join itself.
        for (;;) {
            std::vector<Worker> workers;
            {
                std::lock_guard lock(m_Mutex);
                workers.swap(m_Workers);
            }
            if (workers.empty()) return;
            for (Worker& worker : workers) worker.Thread.join();
        }
    }

private:
    struct Worker {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Ended;
    };

    // False when the process ends first.
    bool WaitOut(int delayMilliseconds) {
        // With no delay there is nothing to give up: the work runs even when the pool is stopping.
        if (delayMilliseconds <= 0) return true;
        std::unique_lock lock(m_Mutex);
        // wait_for returns the predicate's value, true when stopping and false when the time ran
        // out, hence the negation. The mutex is released during the wait, so sleeping workers do
        // not block Start.
        return !m_Wake.wait_for(lock, std::chrono::milliseconds(delayMilliseconds), [this] { return m_Stopping; });
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    std::vector<Worker> m_Workers;
};

WorkerPool& Workers() {
    static WorkerPool workers;
    return workers;
}

// Runs `work` on a worker thread after the delay.
void Later(int delayMilliseconds, std::function<void()> work) { Workers().Start(delayMilliseconds, std::move(work)); }

// Overlays the given keys on `outcome`: a key that is absent keeps its present value, and a delay
// of -50 becomes 0. False means the node is not an object, and then nothing was changed.
bool ReadOutcome(const JSONNode& node, CloudBackend::Outcome& outcome) {
    if (!node.IsObject()) return false;
    if (node.HasKey("Succeeds")) outcome.Succeeds = node["Succeeds"].AsBool();
    if (node.HasKey("DelayMilliseconds")) outcome.DelayMilliseconds = std::max(0, node["DelayMilliseconds"].AsInt());
    if (node.HasKey("Error")) outcome.Error = node["Error"].Value();
    if (node.HasKey("Completes")) outcome.Completes = node["Completes"].AsBool();
    return true;
}

// Starts from a fresh User, unlike ReadOutcome, so nothing of an earlier user carries over.
CloudBackend::User ReadUser(const JSONNode& node) {
    CloudBackend::User user;
    user.Uid = node["Uid"].Value();
    user.IsAnonymous = node["IsAnonymous"].AsBool();
    for (const JSONNode& provider : node["Providers"].Children()) user.Providers.push_back(provider.Value());
    user.IdToken = node["IdToken"].Value();
    return user;
}

// Text is the answer on success and the reason on failure; both reach the completion through the
// same argument.
struct FunctionResult {
    bool Succeeded = false;
    std::string Text;
};

FunctionResult Failed(std::string why) { return {false, std::move(why)}; }

bool ReadText(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadFileBytes(path, bytes, error)) return false;
    // Reached only after a full read, so `text` keeps its old value when reading fails.
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    // Makes the missing folders first, so the first upload of a version can create its own;
    // folders that already exist are no error.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot make " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    return engine::WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

// A table is stored under its own name: nothing that could name another folder.
bool IsPlainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and "..", and the character set below rules out
    // separators: "a/b" fails on the slash, while "a.b" passes.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

bool ReadServerVersion(const JSONNode& args, int& version) {
    const JSONNode value = args["SERVER_VERSION"];
    // The range is checked on the long value, so the later AsInt cannot overflow. `version` is
    // left alone when this fails.
    if (!value.IsInteger() || value.AsLong() < 0 || value.AsLong() > 1'000'000'000) return false;
    version = value.AsInt();
    return true;
}

// Runs one callable function by name. The caller holds FunctionsMutex(), because an upload reads,
// changes and rewrites a file in separate steps.
FunctionResult RunFunction(const std::string& folder, const std::string& name, const std::string& text) {
    if (folder.empty()) return Failed("no folder holds the callable functions' documents");
    const std::filesystem::path root(folder);
    const std::filesystem::path platformFile = root / "platform.json";
    std::string error;
    // Answered before the argument is parsed, so this function accepts any argument text. The
    // stored text is returned as it is, without a check that it is JSON.
    if (name == "onGetServerData") {
        std::string stored;
        if (!ReadText(platformFile, stored, error)) return Failed("no platform data is stored: " + error);
        return {true, stored};
    }
    JSONNode args;
    if (!JSONNode::TryParse(text, args, &error) || !args.IsObject())
        return Failed(name + ": the argument is not a JSON object");
    if (name == "uploadServerPlatformData") {
        const std::string platformName = args["PLATFORM"].Value();
        JSONNode data;
        if (platformName.empty() || !args["PLATFORM"].IsString()) return Failed(name + ": no \"PLATFORM\" name");
        if (!args["DATA"].IsString() || !JSONNode::TryParse(args["DATA"].Value(), data, &error) || !data.IsObject())
            return Failed(name + ": \"DATA\" is not the JSON text of an object");
        // With no stored file yet, the first upload builds on this empty object.
        JSONNode document = JSONNode::NewObject();
        std::string stored;
        if (ReadText(platformFile, stored, error)) {
            if (!JSONNode::TryParse(stored, document, &error) || !document.IsObject())
                return Failed(name + ": the stored platform data is not a JSON object");
        }
        // The platforms may sit under a "PLATFORM" member or at the top level of the document. The
        // whole document is written back, not `stores` alone, which keeps its other members.
        JSONNode stores = document.HasKey("PLATFORM") ? document["PLATFORM"] : document;
        if (!stores.IsObject()) return Failed(name + ": the stored \"PLATFORM\" is not an object");
        stores.Set(platformName, data);
        if (!WriteText(platformFile, document.ToString(2), error)) return Failed(name + ": " + error);
        return {true, ""};
    }
    int version = 0;
    if (name == "checkServerData") {
        if (!ReadServerVersion(args, version)) return Failed(name + ": no \"SERVER_VERSION\" number");
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code given, a version that has no folder yields an empty range instead of
        // an exception, so the answer is an empty list and still a success.
        for (const auto& entry : std::filesystem::directory_iterator(root / "tables" / std::to_string(version), ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
        // A directory is listed in no particular order; sorting makes the answer repeatable.
        std::sort(names.begin(), names.end());
        JSONNode list = JSONNode::NewArray();
        for (const std::string& table : names) list.Add(JSONNode(table));
        return {true, list.ToString()};
    }
    if (name == "uploadServerData") {
        if (!ReadServerVersion(args, version)) return Failed(name + ": no \"SERVER_VERSION\" number");
        const JSONNode tables = args["TABLE"];
        if (!tables.IsObject()) return Failed(name + ": \"TABLE\" is not an object");
        const auto members = tables.Members();
        // Every name is checked before anything is written: a refused call changes nothing.
        for (const auto& [table, value] : members) {
            if (!IsPlainFileName(table)) return Failed(name + ": \"" + table + "\" is not a plain table name");
            if (!value.IsString()) return Failed(name + ": the table \"" + table + "\" is not a text");
        }
        // Tables are stored per version, so version 7 and table "Item" go to tables/7/Item.json.
        // Tables of that version which the call does not name stay as they are.
        const std::filesystem::path dir = root / "tables" / std::to_string(version);
        for (const auto& [table, value] : members)
            if (!WriteText(dir / (table + ".json"), value.Value(), error)) return Failed(name + ": " + error);
        return {true, ""};
    }
    return Failed("no callable function is named \"" + name + "\"");
}

} // namespace

void CloudBackend::CallFunction(const std::string& name, const std::string& text, FunctionCompletion completion) {
    Outcome outcome;
    std::string folder;
    {
        std::lock_guard lock(Mutex());
        const int quota = Cloud().Settings.FunctionQuota;
        outcome = Cloud().Settings.Functions;
        // A negative quota means no limit. The size is taken before this call is added: with a
        // quota of 2 the first two calls see 0 and 1 and pass, and the third sees 2 and is
        // refused. Refused calls are logged and counted as well.
        if (quota >= 0 && static_cast<int>(Cloud().Calls.Functions.size()) >= quota) {
            outcome.Succeeds = false;
            outcome.Error = "the callable functions' quota is spent";
        }
        Cloud().Calls.Functions.emplace_back(name, text);
        folder = Cloud().Settings.FunctionsFolder;
    }
    // A call set not to complete is still logged and counts towards the quota, but its completion
    // never runs.
    if (!outcome.Completes) return;
    // The outcome and folder are copies taken at the call, so settings changed during the delay do
    // not affect it. Calls run in the order their workers get there, not necessarily the order
    // they were made.
    Later(outcome.DelayMilliseconds, [outcome, folder, name, text, completion = std::move(completion)] {
        FunctionResult result;
        if (!outcome.Succeeds) {
            result = Failed(outcome.Error);
        } else {
            // The lock ends before the completion runs, so a slow completion does not hold up
            // other functions.
            std::lock_guard lock(FunctionsMutex());
            result = RunFunction(folder, name, text);
        }
        if (completion) completion(result.Succeeded, result.Text);
    });
}

void CloudBackend::SetSettings(Settings settings) {
    std::lock_guard lock(Mutex());
    // Also resets the current user, and must come before the move empties `settings`. After an
    // anonymous sign-in, a change of just one delay still puts the user back to SignedIn.
    Cloud().User = settings.SignedIn;
    Cloud().Settings = std::move(settings);
}

CloudBackend::Settings CloudBackend::GetSettings() {
    std::lock_guard lock(Mutex());
    return Cloud().Settings;
}

bool CloudBackend::ApplySettings(const JSONNode& section, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!section.IsObject()) return fail("the \"cloud\" settings are not an object");
    // The keys are laid over a copy of the present settings, which is stored only at the end, so a
    // section refused half-way changes nothing.
    Settings settings = GetSettings();
    if (section.HasKey("DependencyStatus")) settings.DependencyStatus = section["DependencyStatus"].Value();
    // Not clamped here, but a negative delay does no harm: the worker treats it as no delay.
    if (section.HasKey("DependencyDelayMilliseconds")) settings.DependencyDelayMilliseconds = section["DependencyDelayMilliseconds"].AsInt();
    // The pointers lead into the local copy, so ReadOutcome fills it in place.
    const std::pair<const char*, Outcome*> outcomes[] = {{"Anonymous", &settings.Anonymous},
                                                         {"SignInWithCredential", &settings.SignInWithCredential},
                                                         {"Reload", &settings.Reload},
                                                         {"Link", &settings.Link},
                                                         {"IdToken", &settings.IdToken},
                                                         {"Google", &settings.Google},
                                                         {"Functions", &settings.Functions}};
    for (auto [key, outcome] : outcomes)
        if (section.HasKey(key) && !ReadOutcome(section[key], *outcome))
            return fail(std::string("the cloud outcome \"") + key + "\" is not an object");
    if (section.HasKey("SignedIn")) {
        const JSONNode user = section["SignedIn"];
        // Any value that is not an object, such as null, means that nobody is signed in.
        settings.SignedIn = user.IsObject() ? std::optional(ReadUser(user)) : std::nullopt;
    }
    if (section.HasKey("AnonymousUser")) settings.AnonymousUser = ReadUser(section["AnonymousUser"]);
    if (section.HasKey("CredentialUser")) settings.CredentialUser = ReadUser(section["CredentialUser"]);
    if (section.HasKey("GameAccount")) settings.GameAccount = section["GameAccount"].AsBool();
    if (section.HasKey("GoogleIdToken")) settings.GoogleIdToken = section["GoogleIdToken"].Value();
    if (section.HasKey("FunctionsFolder")) settings.FunctionsFolder = section["FunctionsFolder"].Value();
    if (section.HasKey("FunctionQuota")) settings.FunctionQuota = section["FunctionQuota"].AsInt();
    SetSettings(std::move(settings));
    return true;
}

void CloudBackend::CheckAndFixDependencies(std::function<void(const std::string&)> callback) {
    int delay = 0;
    {
        std::lock_guard lock(Mutex());
        ++Cloud().Calls.DependencyChecks;
        delay = Cloud().Settings.DependencyDelayMilliseconds;
    }
    Later(delay, [callback = std::move(callback)] {
        std::string status;
        {
            std::lock_guard lock(Mutex());
            // The status is read when the delay is over, so a change made during the wait is the
            // one reported; the delay itself was fixed at the call.
            status = Cloud().Settings.DependencyStatus;
        }
        if (callback) callback(status);
    });
}

void CloudBackend::CreateApp(AppOptions options) {
    std::lock_guard lock(Mutex());
    Cloud().Calls.Apps.push_back(std::move(options));
    // Anonymous and credential sign-ins, reloads and token fetches fail without this flag. They
    // test it after their delay, so an app created in the meantime still counts.
    Cloud().HasApp = true;
}

std::optional<CloudBackend::User> CloudBackend::CurrentUser() {
    std::lock_guard lock(Mutex());
    return Cloud().User;
}

void CloudBackend::ReloadUser(Completion callback) {
    Outcome outcome;
    {
        std::lock_guard lock(Mutex());
        ++Cloud().Calls.Reloads;
        outcome = Cloud().Settings.Reload;
    }
    Later(outcome.DelayMilliseconds, [outcome, callback = std::move(callback)] {
        bool ok = false;
        {
            std::lock_guard lock(Mutex());
            // Only checks that there is a user; nothing about the user changes. Every failure
            // gives the same fixed message below, not the configured error.
            ok = outcome.Succeeds && Cloud().HasApp && Cloud().User.has_value();
        }
        if (callback) callback(ok, ok ? std::string() : std::string("no signed-in user to reload"));
    });
}

void CloudBackend::GetIdToken(std::function<void(bool, const std::string&)> callback) {
    Outcome outcome;
    {
        std::lock_guard lock(Mutex());
        ++Cloud().Calls.IdTokenFetches;
        outcome = Cloud().Settings.IdToken;
    }
    Later(outcome.DelayMilliseconds, [outcome, callback = std::move(callback)] {
        std::string token;
        {
            std::lock_guard lock(Mutex());
            // An empty token doubles as the failure sign, so a user whose IdToken is empty is
            // reported as a failure too.
            if (outcome.Succeeds && Cloud().HasApp && Cloud().User) token = Cloud().User->IdToken;
        }
        if (callback) callback(!token.empty(), token);
    });
}

void CloudBackend::SignInAnonymously(Completion callback) {
    Outcome outcome;
    {
        std::lock_guard lock(Mutex());
        ++Cloud().Calls.AnonymousSignIns;
        outcome = Cloud().Settings.Anonymous;
    }
    Later(outcome.DelayMilliseconds, [outcome, callback = std::move(callback)] {
        bool ok = false;
        {
            std::lock_guard lock(Mutex());
            ok = outcome.Succeeds && Cloud().HasApp;
            // The user is set after the delay and replaces whoever is signed in by then, so a
            // SignOut made while the call is pending does not cancel it.
            if (ok) Cloud().User = Cloud().Settings.AnonymousUser;
        }
        if (callback) callback(ok, ok ? std::string() : outcome.Error);
    });
}

void CloudBackend::SignInWithCredential(Credential credential, Completion callback) {
    Outcome outcome;
    {
        std::lock_guard lock(Mutex());
        Cloud().Calls.CredentialSignIns.push_back(credential);
        outcome = Cloud().Settings.SignInWithCredential;
    }
    Later(outcome.DelayMilliseconds, [outcome, credential, callback = std::move(callback)] {
        bool ok = false;
        {
            std::lock_guard lock(Mutex());
            // An empty IdToken in the credential fails the sign-in even when the outcome is set to
            // succeed.
            ok = outcome.Succeeds && Cloud().HasApp && !credential.IdToken.empty();
            if (ok) {
                User user = Cloud().Settings.CredentialUser;
                // The credential's provider is added only if the configured user lacks it, so a
                // user set up with it does not list it twice.
                if (std::find(user.Providers.begin(), user.Providers.end(), credential.Provider) == user.Providers.end())
                    user.Providers.push_back(credential.Provider);
                Cloud().User = std::move(user);
            }
        }
        if (callback) callback(ok, ok ? std::string() : outcome.Error);
    });
}

void CloudBackend::LinkWithCredential(Credential credential, Completion callback) {
    Outcome outcome;
    {
        std::lock_guard lock(Mutex());
        Cloud().Calls.Links.push_back(credential);
        outcome = Cloud().Settings.Link;
    }
    Later(outcome.DelayMilliseconds, [outcome, credential, callback = std::move(callback)] {
        bool ok = false;
        {
            std::lock_guard lock(Mutex());
            // Linking needs a user to link to, present once the delay is over. That user keeps its
            // Uid and token, loses its anonymous mark and gains the provider.
            ok = outcome.Succeeds && Cloud().User.has_value() && !credential.IdToken.empty();
            if (ok) {
                Cloud().User->IsAnonymous = false;
                Cloud().User->Providers.push_back(credential.Provider);
            }
        }
        if (callback) callback(ok, ok ? std::string() : outcome.Error);
    });
}

void CloudBackend::SignOut() {
    std::lock_guard lock(Mutex());
    ++Cloud().Calls.SignOuts;
    // HasApp and the settings stay, so a new sign-in works without creating the app again.
    Cloud().User.reset();
}

void CloudBackend::AuthenticateLocalPlayer(std::function<void(bool)> callback) {
    bool ok = false;
    {
        std::lock_guard lock(Mutex());
        ++Cloud().Calls.GameAccountSignIns;
        ok = Cloud().Settings.GameAccount;
    }
    // Even with no delay the answer comes from a worker thread, not from within this call. The
    // result was fixed when the call was made.
    Later(0, [ok, callback = std::move(callback)] {
        if (callback) callback(ok);
    });
}

void CloudBackend::GoogleSignIn(std::function<void(bool, const std::string&)> callback) {
    Outcome outcome;
    std::string token;
    {
        std::lock_guard lock(Mutex());
        ++Cloud().Calls.GoogleSignIns;
        outcome = Cloud().Settings.Google;
        token = Cloud().Settings.GoogleIdToken;
    }
    Later(outcome.DelayMilliseconds, [outcome, token, callback = std::move(callback)] {
        // Only hands over a token and leaves the signed-in user alone: signing in takes a further
        // call with a credential that carries it. On failure the token is empty.
        if (callback) callback(outcome.Succeeds, outcome.Succeeds ? token : std::string());
    });
}

void CloudBackend::GoogleSignOut() {
    std::lock_guard lock(Mutex());
    // Only counted; the user stays signed in until SignOut.
    ++Cloud().Calls.GoogleSignOuts;
}

void CloudBackend::Subscribe(const std::string& topic) {
    std::lock_guard lock(Mutex());
    // The log keeps repeats and their order, while the set holds a topic once: after two
    // subscriptions to the same topic, one Unsubscribe removes it.
    Cloud().Calls.Subscribed.push_back(topic);
    Cloud().Topics.insert(topic);
}

void CloudBackend::Unsubscribe(const std::string& topic) {
    std::lock_guard lock(Mutex());
    Cloud().Calls.Unsubscribed.push_back(topic);
    Cloud().Topics.erase(topic);
}

std::set<std::string> CloudBackend::Topics() {
    std::lock_guard lock(Mutex());
    return Cloud().Topics;
}

void CloudBackend::SetMessageHandler(std::function<void(const Message&)> handler) {
    std::lock_guard lock(Mutex());
    Cloud().Handler = std::move(handler);
}

void CloudBackend::PushMessage(Message message) {
    Later(0, [message = std::move(message)] {
        std::function<void(const Message&)> handler;
        {
            std::lock_guard lock(Mutex());
            // The handler is looked up at delivery, so one set after the push can still receive
            // the message; with none set, the message is dropped. It is copied so that it runs
            // unlocked and may call back into the backend, whose mutex is not recursive. Messages
            // travel on separate threads and can arrive out of order.
            handler = Cloud().Handler;
        }
        if (handler) handler(message);
    });
}

void CloudBackend::LogEvent(const std::string& name, std::vector<std::pair<std::string, Parameter>> parameters) {
    std::lock_guard lock(Mutex());
    Cloud().Calls.Events.emplace_back(name, std::move(parameters));
}

CloudBackend::Calls CloudBackend::Recorded() {
    std::lock_guard lock(Mutex());
    // Returns a copy, so the caller can read it without the lock while workers go on adding calls.
    return Cloud().Calls;
}

void CloudBackend::Join() { Workers().JoinAll(); }

void CloudBackend::Reset() {
    // Comes before the lock because pending workers need Mutex() to finish, and before the
    // clearing because a late sign-in would write its user into the fresh state. It joins the
    // workers, so no callback may call Reset.
    Join();
    std::lock_guard lock(Mutex());
    Cloud() = State{};
}

} // namespace platform
