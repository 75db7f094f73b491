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

private:
    bool m_IsNetworkConnect = false;
};
