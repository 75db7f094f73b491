#pragma once
#include <memory>

#include "client/battle/BattleTypes.h"
#include "client/foundation/fsm/FSM.h"

// The holder of the battle's game-state machine, and the base of its five
// states (components on the holder's object, enabled only while current).
class GameState : public BaseState<GameState*> {
public:
    using GameFsm = FSM<kGameState, kGameState, GameState*>;

    kGameState m_CurrentGameState = kGameState::Wait;
    std::unique_ptr<GameFsm> m_Fsm;
    // The start banner raised its turn start before Start listened for it; Start
    // then goes on without waiting for a banner that has already ended.
    bool m_StartBannerEnded = false;

    // Builds the machine on first use and enters Wait; later calls re-enable it and force Wait.
    virtual void Init_UnitState();
    // Ignored when `_NextkGameState` is the recorded state and the change is not compelled.
    void ChangeState(kGameState _NextkGameState, bool _Compulsion);
    GameFsm* GetStateFSM() const { return m_Fsm.get(); }
    template <typename T>
    T* GetCurrentFsmState() const {
        return m_Fsm ? dynamic_cast<T*>(m_Fsm->Current()) : nullptr;
    }
    void AllDataClear() { m_CurrentGameState = kGameState::Wait; }
    void OnStart() {}

protected:
    bool WantsUpdate() const override { return false; }
};
