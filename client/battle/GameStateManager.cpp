/*
 * Creates the state holder on first use and forwards state requests, dropping those made before it
 * exists.
 */
#include "client/battle/GameStateManager.h"

#include "engine/scene/SceneObject.h"

void GameStateManager::ChangeState(kGameState state) {
    if (m_GameState) m_GameState->ChangeState(state, false);
}

void GameStateManager::Init_GameState() {
    if (!m_GameState) m_GameState = GetSceneObject()->AddComponent<GameState>();
    m_GameState->Init_UnitState();
}
