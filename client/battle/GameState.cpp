#include "client/battle/GameState.h"

#include "client/battle/BattleLog.h"
#include "client/battle/GameActionTurnState.h"
#include "client/battle/GameResultState.h"
#include "client/battle/GameStartState.h"
#include "client/battle/GameTurnResultState.h"
#include "client/battle/GameWaitState.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void GameState::Init_UnitState() {
    if (m_Fsm) {
        m_Fsm->Enable(true);
        ChangeState(kGameState::Wait, true);
        return;
    }
    m_Fsm = std::make_unique<GameFsm>(this);
    engine::SceneObject* object = GetSceneObject();
    m_Fsm->AddState(kGameState::Wait, object->AddComponent<GameWaitState>());
    m_Fsm->AddState(kGameState::Start, object->AddComponent<GameStartState>());
    m_Fsm->AddState(kGameState::ActionTurn, object->AddComponent<GameActionTurnState>());
    m_Fsm->AddState(kGameState::TurnResult, object->AddComponent<GameTurnResultState>());
    m_Fsm->AddState(kGameState::GameResult, object->AddComponent<GameResultState>());
    m_Fsm->Enable(true);
}

void GameState::ChangeState(kGameState _NextkGameState, bool _Compulsion) {
    engine::Log::Info("kGameCurrentState :" + EnumToString(m_CurrentGameState));
    if (!_Compulsion && _NextkGameState == m_CurrentGameState) return;
    if (!m_Fsm) {
        m_CurrentGameState = _NextkGameState;
    } else {
        // Written after the switch returns: when the entered state moved on from its
        // own entry work, the request recorded last is this one, so a repeat of it
        // (a second TurnResult of the same action) is ignored.
        if (m_Fsm->ChangeStateByState(_NextkGameState)) m_CurrentGameState = _NextkGameState;
        else m_CurrentGameState = m_Fsm->Current_State();
    }
    engine::Log::Info("kGameNextState :" + EnumToString(_NextkGameState));
    BattleLog::Instance()->State(m_CurrentGameState);
}
