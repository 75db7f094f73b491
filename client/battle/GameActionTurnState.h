#pragma once
#include <functional>

#include "client/battle/GameState.h"
#include "engine/routine/Routine.h"

// The ActionTurn game state: one unit's action. It applies the turn-start
// effects, then passes the turn of a stunned or untargetable unit, lets the AI
// act for a monster or an automatic battle, or waits for the player with the
// first living enemy marked. Whoever ends the action asks for TurnResult.
class GameActionTurnState : public GameState {
public:
    static constexpr float kSKIP_DELAY = 0.5f;
    static constexpr float kAI_DELAY = 0.1f;
    static constexpr float kBUFF_SHOW_DELAY = 0.5f;

    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;
    // The AI step of the acting unit: the first entry of the turn list yet to act.
    void OnStartGame();

private:
    engine::Routine EnterRoutine(std::function<void()> callback);

    engine::RoutineHandle m_EnterRoutine;
    // The AI step ran in this turn.
    bool m_AIStarted = false;
};
