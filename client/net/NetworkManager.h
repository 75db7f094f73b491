#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/data/tables/ConfigData.h"
#include "client/foundation/core/Singleton.h"
#include "platform/JSONNode.h"

// The game-server client. Requests are queued here, one in flight at a time;
// the transport that sends them joins when the server layer is in place.
class NetworkManager : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/NewNetworkManager";
    using OnRequestHandler = std::function<void(const platform::JSONNode& node, bool isError)>;

    struct PendingRequest {
        std::string Path;
        bool Silent = false;
        OnRequestHandler Callback;
    };

    static NetworkManager* Instance();
    // Registers the built-in template the singleton is made from.
    static void RegisterTemplate();

    // The current server time in UTC milliseconds: the last answer's stamp
    // advanced by the unscaled seconds counted since it arrived.
    static int64_t GetUniversalTime();
    // The same instant on the Korean wall clock (UTC+9).
    static int64_t GetKST();

    void ReqLogout(OnRequestHandler callback);
    void ReqSessionUpdate(OnRequestHandler callback);

    const std::deque<PendingRequest>& Pending() const { return m_Queue; }

    // Keeps the configuration row "Loading_Timeout" as the time-out row
    // (nothing when the table has none).
    void LoadTimeout();
    const std::optional<ConfigData>& LoadingTimeout() const { return m_LoadingTimeout; }

private:
    void Queue(std::string path, bool silent, OnRequestHandler callback);

    std::deque<PendingRequest> m_Queue;
    std::optional<ConfigData> m_LoadingTimeout;
    static inline std::unique_ptr<PrefabSingleton<NetworkManager>> m_Singleton;
};
