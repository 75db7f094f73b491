/*
 * Gives the scene one handle to the game-state machine, whose holder Init_GameState adds as a
 * component to this object. Before that, queries return null and requests do nothing.
 */
#pragma once
#include "client/battle/GameState.h"
#include "client/foundation/core/Singleton.h"

// The scene-level access point to the game-state machine.
class GameStateManager : public SingletonGameObject<GameStateManager> {
public:
    BRACKWEN_CLASS_NAME("GameStateManager")

    engine::Ref<GameState> m_GameState;

    void InitGameState() { Init_GameState(); }
    void ChangeState(kGameState state);
    GameState::GameFsm* GetStateFSM() const { return m_GameState ? m_GameState->GetStateFSM() : nullptr; }
    // Null as well when the current state is not a T.
    template <typename T>
    T* GetCurrentFsmState() const {
        return m_GameState ? m_GameState->GetCurrentFsmState<T>() : nullptr;
    }
    void AllDataClear() {
        if (m_GameState) m_GameState->AllDataClear();
    }

protected:
    virtual void Init_GameState();
    bool WantsUpdate() const override { return false; }
};
