#pragma once
#include <cstdint>
#include <memory>

#include "client/foundation/core/Singleton.h"

class CommonPopup;

// Signs the player in again into a new game day: it remembers when the player
// connected and, in every physics step outside a battle or a story (whose end
// is reported and shown first), checks whether the daily reset has passed
// since; then it stops all traffic and touch input and asks the player
// to confirm the restart in a message box of its own, outside the UI and
// popup canvases.
class ReconnectScheduler : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/ReconnectScheduler";

    static ReconnectScheduler* Instance();
    static void RegisterTemplate();

    engine::Ref<CommonPopup> m_ReconnectPopup;

    // Takes the connect time from the player's user information; nothing
    // (with an error) when there is none.
    void OnConnected();
    // Forgets it, which stops the daily check.
    void DeConnected();
    int64_t LastConnectTime() const { return m_LastConnectTime; }

    // Blocks and cancels every request, turns touch input off on the UI and
    // popup canvases and shows the notice; its confirm calls ConfirmReconnect.
    void OnReconnect();
    // Unblocks the requests and restarts the client.
    void ConfirmReconnect();
    bool IsReconnecting() const { return m_IsReconnecting; }

protected:
    void FixedUpdate() override;

private:
    int64_t m_LastConnectTime = 0;
    bool m_IsReconnecting = false;
    static inline std::unique_ptr<PrefabSingleton<ReconnectScheduler>> m_Singleton;
};
