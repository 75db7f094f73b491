#pragma once
#include "client/battle/GameState.h"

struct ClearData;

// The GameResult game state, the last of a battle: half a second after it is
// entered it decides the outcome from the enemy side alone and takes the clear
// statistics.
class GameResultState : public GameState {
public:
    static constexpr float kRESULT_DELAY = 0.5f;

    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;
    void OnStartGame();

    // Whether the battle was decided, and how, once OnStartGame has run.
    bool IsDecided() const { return m_Decided; }
    bool IsWin() const { return m_IsWin; }

private:
    bool m_Decided = false;
    bool m_IsWin = false;
};
