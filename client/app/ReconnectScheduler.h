#pragma once
#include <cstdint>
#include <memory>

#include "client/foundation/core/Singleton.h"

// Signs the player in again into a new game day: it remembers when the player
// connected and, once the daily reset has passed since, stops all traffic
// until the player confirms the restart.
class ReconnectScheduler : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/ReconnectScheduler";

    static ReconnectScheduler* Instance();
    static void RegisterTemplate();

    // Takes the connect time from the player's user information; nothing
    // (with an error) when there is none.
    void OnConnected();
    // Forgets it, which stops the daily check.
    void DeConnected();
    int64_t LastConnectTime() const { return m_LastConnectTime; }

    // Blocks and cancels every request until ConfirmReconnect. The notice the
    // player confirms is the common message box's, opened by the lobby.
    void OnReconnect();
    void ConfirmReconnect();
    bool IsReconnecting() const { return m_IsReconnecting; }

protected:
    void FixedUpdate() override;

private:
    int64_t m_LastConnectTime = 0;
    bool m_IsReconnecting = false;
    static inline std::unique_ptr<PrefabSingleton<ReconnectScheduler>> m_Singleton;
};
