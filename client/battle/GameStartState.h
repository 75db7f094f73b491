#pragma once
#include "client/battle/GameState.h"

// The Start game state: a second after it is entered it waits for the start
// banner's end and hands the first action to the first unit of the turn list.
class GameStartState : public GameState {
public:
    static constexpr float kSUBSCRIBE_DELAY = 1.0f;

    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;
    // Listens for the banner's end, or goes on at once when it has already ended.
    void OnStartGame();
    // Removes its own handler first; ActionTurn when an actor was picked.
    void OnTurnStart();

protected:
    void OnDestroy() override;
};
