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

struct ClearData;

// The game-server client. Requests are queued here, one in flight at a time;
// the transport that sends them joins when the server layer is in place.
class UserLobbyData;

class NetworkManager : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/NewNetworkManager";
    using OnRequestHandler = std::function<void(const platform::JSONNode& node, bool isError)>;

    struct PendingRequest {
        std::string Path;
        bool Silent = false;
        OnRequestHandler Callback;
        // The request body; None for requests without one.
        platform::JSONNode Body;
    };

    static NetworkManager* Instance();
    // Registers the built-in template the singleton is made from.
    static void RegisterTemplate();

    // The current server time in UTC milliseconds: the last answer's stamp
    // advanced by the unscaled seconds counted since it arrived.
    static int64_t GetUniversalTime();
    // The same instant on the Korean wall clock (UTC+9).
    static int64_t GetKST();
    // The same instant on the device's wall clock.
    static int64_t GetLocalCurrentTime();

    void ReqLogout(OnRequestHandler callback);
    void ReqSessionUpdate(OnRequestHandler callback);
    // The stage entry: sent when the stage is free or its cost is held;
    // otherwise the callback hears an error at once (no node) and the charge
    // popup opens for the cost's kind. The answer is merged before the callback.
    void ReqStageStart(int stageIndex, OnRequestHandler callback);
    void ReqStageStart(int stageIndex, int formationIndex, bool isExperienceMode, OnRequestHandler callback);
    void ReqStageEnd(int stageIndex, bool isClear, const ClearData& clearData, OnRequestHandler callback);
    // The automatic stamina refill, without the wait overlay.
    void ReqAutoChargeStamina(OnRequestHandler callback);
    // The completion of player-data requests: merges the node unless isError,
    // then calls the callback (when given) with what the merge left of it.
    static void ParseToUserData(const platform::JSONNode& node, bool isError, const OnRequestHandler& callback);
    // Sends the lobby choice (without the wait overlay); the answer is merged
    // into the player's data before the callback, which also runs on error.
    void ReqUpdateLobby(const UserLobbyData& lobbyData, OnRequestHandler callback);

    const std::deque<PendingRequest>& Pending() const { return m_Queue; }
    // Takes the oldest request out of the queue, as the transport does when it
    // sends it; nothing when the queue is empty.
    std::optional<PendingRequest> PopPending();

    // Keeps the configuration row "Loading_Timeout" as the time-out row
    // (nothing when the table has none).
    void LoadTimeout();
    const std::optional<ConfigData>& LoadingTimeout() const { return m_LoadingTimeout; }

private:
    void Queue(std::string path, bool silent, OnRequestHandler callback, platform::JSONNode body = {});
    // A player-data request: the answer goes through ParseToUserData.
    void QueueMerged(std::string path, bool silent, platform::JSONNode body, OnRequestHandler callback);

    std::deque<PendingRequest> m_Queue;
    std::optional<ConfigData> m_LoadingTimeout;
    static inline std::unique_ptr<PrefabSingleton<NetworkManager>> m_Singleton;
};
