#pragma once
#include <vector>

#include "client/foundation/core/Singleton.h"

// The new-content badge tree. Start-up and every later title opening build
// it; a restart destroys the manager. The lobby refreshes the local kinds and
// then asks the server for the rest.
class RedDotManager : public SingletonGameObject<RedDotManager> {
public:
    // Bit set of the badge kinds a refresh recomputes.
    enum RefreshType : int { GuidingStory = 1, Achievement = 2, Exploration = 4, Mail = 8, Roulette = 16, Pass = 32, Everything = 63 };

    void Initialization() { ++m_InitializationCount; }
    int InitializationCount() const { return m_InitializationCount; }

    // Recomputes the kinds in `type` from the player's data; nothing without player data.
    void LocalRedDot(int type);
    // Asks the server for the achievement, mail and pass kinds; nothing without player data.
    void ServerRedDot();

    // The kinds of each local refresh, and the server refreshes, in the order they ran.
    const std::vector<int>& LocalRefreshes() const { return m_LocalRefreshes; }
    int ServerRefreshes() const { return m_ServerRefreshes; }

private:
    int m_InitializationCount = 0;
    std::vector<int> m_LocalRefreshes;
    int m_ServerRefreshes = 0;
};
