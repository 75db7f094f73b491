#pragma once
#include <functional>

#include "client/battle/GameState.h"

struct ClearData;

// The GameResult game state, the last of a battle: half a second after it is
// entered it decides the outcome from the enemy side alone, reports the battle
// with its clear statistics and opens the result screen (a stage) or the
// challenge reward popup (a challenge boss).
class GameResultState : public GameState {
public:
    static constexpr float kRESULT_DELAY = 0.5f;
    // The challenge end failed outside a challenge season.
    static constexpr int kTEXT_CHALLENGE_END_FAILED = 324063;

    void OnEnter(Action callback) override;
    void OnExit(Action callback) override;
    void OnStartGame();

    // Whether the battle was decided, and how, once OnStartGame has run.
    bool IsDecided() const { return m_Decided; }
    bool IsWin() const { return m_IsWin; }

    // Creates the screen from the packs, fills it and stretches it over its parent.
    template <typename T>
    static T* ShowPopup(std::function<void(T*)> initAction);

private:
    void ReportStage(const ClearData& clearData, bool isWin);
    void ReportChallenge(ClearData clearData, bool isWin);

    bool m_Decided = false;
    bool m_IsWin = false;
};
