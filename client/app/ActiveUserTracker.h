#pragma once
#include "client/foundation/core/Singleton.h"

// Keeps the server's view of the player's session alive.
class ActiveUserTracker : public SingletonGameObject<ActiveUserTracker> {
public:
    // Sends the session update at once unless the title scene is open.
    void DirectUpdateSession();
};
