#pragma once
#include "client/battle/GameState.h"

// The Wait game state: the battle holds while the intro camera plays. It also
// notes a start banner that ends before the Start state listens for it.
class GameWaitState : public GameState {
public:
    static constexpr float kSTART_GAME_DELAY = 2.3f;

    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;
    void OnStartGame() {}

protected:
    void OnDestroy() override;
};
