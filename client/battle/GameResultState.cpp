#include "client/battle/GameResultState.h"

#include "client/battle/BattleLog.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/StagePurposeLogger.h"
#include "engine/core/Log.h"

void GameResultState::OnEnter(Action callback) {
    GameState::OnEnter(std::move(callback));
    m_Decided = false;
    m_IsWin = false;
    Invoke("OnStartGame", [this] { OnStartGame(); }, kRESULT_DELAY);
}

void GameResultState::OnExit(Action callback) {
    GameState::OnExit(std::move(callback));
    CancelInvoke();
}

void GameResultState::OnStartGame() {
    // Only the enemy side counts: a challenge whose rounds ran out with the boss alive is lost.
    const bool isWin = CharacterManager::Instance()->AreAllUnitsDead(false);
    StagePurposeLogger::WinStage = isWin;
    m_IsWin = isWin;
    m_Decided = true;
    if (!GameInfoBase::HasInstance()) {
        engine::Log::Error("[GameResultState] no battle state: the battle ends without its clear data");
        BattleLog::Instance()->Result(isWin, 0);
        return;
    }
    GameInfoBase* info = GameInfoBase::Instance();
    ClearData* clearData = info->GetClearData(info->GetChallengeBattleType());
    BattleLog::Instance()->Result(isWin, clearData ? clearData->clearTurn : 0);
}
