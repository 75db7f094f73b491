#include <gtest/gtest.h>

#include "client/battle/GameActionTurnState.h"
#include "client/battle/GameResultState.h"
#include "client/battle/GameState.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/GameWaitState.h"
#include "support/EngineTest.h"

namespace {

// A TurnResult whose entry work asks for the result at once, as a finished battle does.
class EndingTurnResult : public GameState {
public:
    void OnEnter(Action callback) override {
        GameState::OnEnter(std::move(callback));
        ++entered;
        parent()->ChangeState(kGameState::GameResult, false);
    }
    int entered = 0;
};

class GameStateTest : public EngineTest {};

TEST_F(GameStateTest, TheManagerBuildsFiveStatesAndASecondInitForcesWait) {
    GameStateManager* manager = GameStateManager::Instance();
    manager->InitGameState();
    GameState::GameFsm* fsm = manager->GetStateFSM();
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(fsm->Current_State(), kGameState::Wait);
    EXPECT_NE(manager->GetCurrentFsmState<GameWaitState>(), nullptr);
    for (kGameState state : {kGameState::Start, kGameState::ActionTurn, kGameState::TurnResult, kGameState::GameResult})
        EXPECT_TRUE(fsm->HasState(state));

    manager->ChangeState(kGameState::ActionTurn);
    EXPECT_NE(manager->GetCurrentFsmState<GameActionTurnState>(), nullptr);
    EXPECT_TRUE(manager->GetCurrentFsmState<GameActionTurnState>()->Enabled());
    EXPECT_FALSE(fsm->Current() == nullptr);
    manager->InitGameState();
    EXPECT_EQ(fsm->Current_State(), kGameState::Wait);
    EXPECT_EQ(manager->m_GameState->m_CurrentGameState, kGameState::Wait);
}

TEST_F(GameStateTest, SameStateIsIgnoredOrRefusedAndTheRequestIsRecordedAfterTheEntrysOwnChange) {
    engine::SceneObject* object = engine::SceneObject::Create("States");
    GameState* holder = object->AddComponent<GameState>();
    holder->m_Fsm = std::make_unique<GameState::GameFsm>(holder);
    holder->m_Fsm->AddState(kGameState::Wait, object->AddComponent<GameWaitState>());
    auto* turnResult = object->AddComponent<EndingTurnResult>();
    holder->m_Fsm->AddState(kGameState::TurnResult, turnResult);
    holder->m_Fsm->AddState(kGameState::GameResult, object->AddComponent<GameResultState>());
    holder->m_Fsm->Enable(true);

    // The request is recorded after the switch returns, so the entry's own change
    // is overwritten: a repeat of the request is then ignored, not re-entered.
    holder->ChangeState(kGameState::TurnResult, false);
    EXPECT_EQ(turnResult->entered, 1);
    EXPECT_EQ(holder->m_Fsm->Current_State(), kGameState::GameResult);
    EXPECT_EQ(holder->m_CurrentGameState, kGameState::TurnResult);
    holder->ChangeState(kGameState::TurnResult, false);
    EXPECT_EQ(turnResult->entered, 1) << "a second TurnResult of the same action";
    EXPECT_EQ(holder->m_Fsm->Current_State(), kGameState::GameResult);

    // Refused by the machine (its own state), the record follows the machine.
    holder->ChangeState(kGameState::GameResult, false);
    EXPECT_EQ(holder->m_CurrentGameState, kGameState::GameResult);
    holder->ChangeState(kGameState::GameResult, true);
    EXPECT_EQ(holder->m_Fsm->Current_State(), kGameState::GameResult);
    EXPECT_EQ(holder->m_CurrentGameState, kGameState::GameResult);
    EXPECT_EQ(turnResult->entered, 1);

    // A record that drifted from the machine follows the machine on a refused request.
    holder->m_CurrentGameState = kGameState::Wait;
    holder->ChangeState(kGameState::Start, false);
    EXPECT_EQ(holder->m_CurrentGameState, kGameState::GameResult);
}

} // namespace
