#include "client/data/player/DataManager.h"

#include "client/foundation/core/GameManager.h"

void DataManager::SetServerDT(int64_t value) {
    GameManager::Instance()->ClearTick();
    m_ServerDT = value;
}
