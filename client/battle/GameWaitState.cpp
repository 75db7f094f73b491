#include "client/battle/GameWaitState.h"

#include "client/battle/UIBattleHud.h"

void GameWaitState::OnEnter(Action callback) {
    GameState::OnEnter(std::move(callback));
    if (GameState* holder = parent()) holder->m_StartBannerEnded = false;
    // The battle's first turn start is its start banner's; Start takes the handler away once it listens itself.
    engine::Ref<GameWaitState> self = this;
    UIBattleHud::OnTurnStart().Remove(this);
    UIBattleHud::OnTurnStart().Add(this, [self] {
        GameWaitState* state = self.Get();
        UIBattleHud::OnTurnStart().Remove(state);
        if (state && state->parent()) state->parent()->m_StartBannerEnded = true;
    });
    Invoke("OnStartGame", [this] { OnStartGame(); }, kSTART_GAME_DELAY);
}

void GameWaitState::OnExit(Action callback) {
    GameState::OnExit(std::move(callback));
    CancelInvoke();
}

void GameWaitState::OnDestroy() {
    UIBattleHud::OnTurnStart().Remove(this);
    GameState::OnDestroy();
}
