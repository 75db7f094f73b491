/*
 * Records refresh requests while player data exists; the Everything mask drops bits outside the
 * six badge kinds.
 */
#include "client/app/RedDotManager.h"

#include "client/data/player/DataManager.h"

void RedDotManager::LocalRedDot(int type) {
    if (!DataManager::Instance()->UserData()) return;
    m_LocalRefreshes.push_back(type & Everything);
}

void RedDotManager::ServerRedDot() {
    if (!DataManager::Instance()->UserData()) return;
    ++m_ServerRefreshes;
}
