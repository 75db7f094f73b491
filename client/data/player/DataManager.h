#pragma once
#include <cstdint>

#include "client/foundation/core/Singleton.h"

// The store of what the server has said about the player. Only the server
// time stamp is here so far.
class DataManager : public SingletonGameObject<DataManager> {
public:
    // Milliseconds since 1970-01-01 UTC of the last answer.
    int64_t ServerDT() const { return m_ServerDT; }
    // Restarts the game manager's count of seconds since the stamp.
    void SetServerDT(int64_t value);

private:
    int64_t m_ServerDT = 0;
};
