#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Stand-in for the engine maker's online services: an initialisation that
// finishes on a worker thread with the outcome its settings name.
class OnlineServices {
public:
    enum class kSTATE { Uninitialized, Initializing, Initialized };
    enum class kRESULT { Succeeded, Canceled, Faulted };

    struct Settings {
        kRESULT Result = kRESULT::Succeeded;
        int DelayMilliseconds = 0;
        // When set, the start itself fails with this message (nothing runs on the worker).
        std::string StartError;
    };

    static void SetSettings(Settings settings);
    static Settings GetSettings();
    static kSTATE State();

    // Starts the initialisation; `done` runs on the worker thread. False, with
    // the reason in `error`, when the start fails.
    static bool InitializeAsync(const std::string& environment, std::function<void(kRESULT)> done, std::string* error);
    // The environment names asked for, in order.
    static std::vector<std::string> RequestedEnvironments();
    // Waits for a running worker, then forgets state, settings and requests.
    static void Reset();
};

} // namespace platform
