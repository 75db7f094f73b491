/*
 * Bridges the start banner and the first action. After a delay OnStartGame either goes straight
 * on, when the holder has noted that the banner ended, or subscribes to the HUD's turn-start
 * event. Both ways lead to OnTurnStart, which has an actor picked and then switches to ActionTurn.
 */
#include "client/battle/GameStartState.h"

#include "client/battle/CharacterManager.h"
#include "client/battle/GameWaitState.h"
#include "client/battle/UIBattleHud.h"
#include "engine/core/Log.h"

void GameStartState::OnEnter(Action callback) {
    GameState::OnEnter(std::move(callback));
    Invoke("OnStartGame", [this] { OnStartGame(); }, kSUBSCRIBE_DELAY);
}

void GameStartState::OnStartGame() {
    GameState* holder = parent();
    if (holder && holder->m_StartBannerEnded) {
        engine::Log::Info("[GameStartState] the start banner ended before the battle listened: the first turn starts now");
        OnTurnStart();
        return;
    }
    engine::Ref<GameStartState> self = this;
    // Removing first keeps a single handler for this state even if OnStartGame runs twice.
    UIBattleHud::OnTurnStart().Remove(this);
    UIBattleHud::OnTurnStart().Add(this, [self] {
        if (GameStartState* state = self.Get()) state->OnTurnStart();
    });
}

void GameStartState::OnTurnStart() {
    UIBattleHud::OnTurnStart().Remove(this);
    if (GameState* holder = parent()) {
        holder->m_StartBannerEnded = false;
        // The Wait state's handler has to go too, or the end of a later banner would set
        // m_StartBannerEnded again.
        if (GameWaitState* wait = holder->GetSceneObject()->GetComponent<GameWaitState>()) UIBattleHud::OnTurnStart().Remove(wait);
    }
    if (!CharacterManager::Instance()->SetActionTurneChange()) {
        engine::Log::Error("[GameStartState] the turn list is empty: no unit can act and the battle waits in Start");
        return;
    }
    if (GameState* holder = parent()) holder->ChangeState(kGameState::ActionTurn, false);
}

void GameStartState::OnExit(Action callback) {
    GameState::OnExit(std::move(callback));
    CancelInvoke();
    UIBattleHud::OnTurnStart().Remove(this);
}

void GameStartState::OnDestroy() {
    UIBattleHud::OnTurnStart().Remove(this);
    GameState::OnDestroy();
}
