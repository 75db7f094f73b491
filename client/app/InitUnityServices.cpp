/*
 * Starts the online services and turns their asynchronous result into one of three events.
 * Initialization passes the result through the main-thread dispatcher, which then runs
 * InitResultCallback.
 */
#include "client/app/InitUnityServices.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

void InitUnityServices::Initialization() {
    using platform::OnlineServices;
    // A call made once the services are up returns here and raises no event, so subscribers must
    // be in place before the first start completes.
    if (OnlineServices::State() == OnlineServices::kSTATE::Initialized) return;
    std::string error;
    const bool started = OnlineServices::InitializeAsync(
        m_Environment,
        [](OnlineServices::kRESULT result) {
            // Subscribers may touch screens: they run on the main thread.
            engine::MainThreadDispatcher::Post([result] { InitResultCallback(result); });
        },
        &error);
    if (!started) engine::Log::Error("online services did not start: " + error);
}

void InitUnityServices::InitResultCallback(platform::OnlineServices::kRESULT result) {
    using kRESULT = platform::OnlineServices::kRESULT;
    switch (result) {
    case kRESULT::Succeeded: OnInitCompleted.Invoke(); break;
    case kRESULT::Canceled: OnInitCanceled.Invoke(); break;
    case kRESULT::Faulted: OnInitFaulted.Invoke(); break;
    }
}
