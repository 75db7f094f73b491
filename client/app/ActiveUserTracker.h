#pragma once
#include <cstdint>

#include "client/foundation/core/Singleton.h"

// Keeps the server's view of the player's session alive.
class ActiveUserTracker : public SingletonGameObject<ActiveUserTracker> {
public:
    // Seconds after the last connection from which the lobby entry sends an update.
    static constexpr int64_t kSESSION_UPDATE_TIME = 300;

    // The update when the last connection is old enough; once per tracker life.
    void CheckActiveTime();
    // Sends the session update at once unless the title scene is open.
    void DirectUpdateSession();
    void ReqUpdateSession();
    // Adds the frame's unscaled time (a frame longer than the engine's maximum
    // is left out) and checks once per whole second. Nothing calls it per frame.
    void UpdateTick();

protected:
    bool WantsUpdate() const override { return false; }

private:
    float m_Tick = 0;
    bool m_IsNetworkConnect = false;
};
