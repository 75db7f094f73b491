#pragma once
#include "client/battle/GameState.h"
#include "engine/scene/Object.h"

class UIBattleHud;

// The TurnResult game state, entered after every action: it settles deaths from
// damage over time, ends the battle, moves on to the next wave or round, runs
// the end-of-round and end-of-wave buff passes and hands the next action over.
class GameTurnResultState : public GameState {
public:
    static constexpr float kNEXT_ACTION_DELAY = 0.5f;
    static constexpr float kNEXT_WAVE_DELAY = 0.5f;
    static constexpr float kWAVE_BANNER_DELAY = 1.0f;

    engine::Ref<UIBattleHud> uiBattleHud;
    int m_turn = 0;

    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;
    void ProcessTurn();
    // Marks the acted entry and, when every unit has acted, ends the round.
    void ProcessTurnOrder(UIBattleHud* hud, bool allEnemiesDead, bool& isAllTurnEnd);
    void PrepareNextWave();
    // The new wave's banner, wave or boss; the first action follows its end.
    void SetCameraTimeLineNormal();
    // Removes its own handler first; the next action half a second later.
    void OnTurnStart();
    void OnStartGame();

protected:
    void OnDestroy() override;

private:
    void ListenForTurnStart();
    // The new-round banner started by the end of a round has already ended.
    bool m_IsRoundBannerEnded = false;
};
