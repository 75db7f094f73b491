/*
 * Acts out an asynchronous start-up whose delay and outcome, or refusal to start, come from stored
 * settings. Settings, state and requested names are shared under g_Mutex, while one worker thread
 * reports the end. A new start first joins the previous worker, then hands the next one a copy of
 * the settings.
 */
#include "platform/OnlineServices.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace platform {

namespace {
std::mutex g_Mutex;
OnlineServices::Settings g_Settings;
OnlineServices::kSTATE g_State = OnlineServices::kSTATE::Uninitialized;
std::vector<std::string> g_Requests;
std::thread g_Worker;

void JoinWorker() {
    if (g_Worker.joinable() && g_Worker.get_id() != std::this_thread::get_id()) g_Worker.join();
}

// Joins the worker at exit so the process never ends with it running.
struct WorkerGuard {
    // g_Guard is declared after g_Worker and so destroyed before it; destroying a thread that is
    // still joinable would terminate the process.
    ~WorkerGuard() { JoinWorker(); }
} g_Guard;
} // namespace

void OnlineServices::SetSettings(Settings settings) {
    std::lock_guard lock(g_Mutex);
    g_Settings = std::move(settings);
}

OnlineServices::Settings OnlineServices::GetSettings() {
    std::lock_guard lock(g_Mutex);
    return g_Settings;
}

OnlineServices::kSTATE OnlineServices::State() {
    std::lock_guard lock(g_Mutex);
    return g_State;
}

bool OnlineServices::InitializeAsync(const std::string& environment, std::function<void(kRESULT)> done, std::string* error) {
    JoinWorker();
    Settings settings;
    {
        std::lock_guard lock(g_Mutex);
        // Noted before the StartError check, so a refused start is listed too.
        g_Requests.push_back(environment);
        settings = g_Settings;
        if (!settings.StartError.empty()) {
            if (error) *error = settings.StartError;
            return false;
        }
        g_State = kSTATE::Initializing;
    }
    g_Worker = std::thread([settings, done = std::move(done)] {
        if (settings.DelayMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(settings.DelayMilliseconds));
        {
            // The lock ends before `done` runs, so the callback can call State() without
            // deadlocking.
            std::lock_guard lock(g_Mutex);
            g_State = settings.Result == kRESULT::Succeeded ? kSTATE::Initialized : kSTATE::Uninitialized;
        }
        if (done) done(settings.Result);
    });
    return true;
}

std::vector<std::string> OnlineServices::RequestedEnvironments() {
    std::lock_guard lock(g_Mutex);
    return g_Requests;
}

void OnlineServices::Reset() {
    // Joined before locking, since the worker needs g_Mutex to finish.
    JoinWorker();
    std::lock_guard lock(g_Mutex);
    g_Settings = {};
    g_State = kSTATE::Uninitialized;
    g_Requests.clear();
}

} // namespace platform
