#pragma once
#include <string>

#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"
#include "platform/OnlineServices.h"

// Starts the engine's online services at the first start. The outcome arrives
// on a worker thread and is raised on the main thread, at the next frame.
class InitUnityServices : public SingletonGameObject<InitUnityServices> {
public:
    std::string m_Environment = "production";

    static inline engine::Event<> OnInitCompleted;
    static inline engine::Event<> OnInitCanceled;
    static inline engine::Event<> OnInitFaulted;

    // Nothing when the services are already up; a failed start is logged and
    // start-up goes on.
    void Initialization();
    static void InitResultCallback(platform::OnlineServices::kRESULT result);
};
