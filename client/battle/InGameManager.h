#pragma once
#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"

// The entry of every battle and its teardown.
class InGameManager : public SingletonGameObject<InGameManager> {
public:
    BRACKWEN_CLASS_NAME("InGameManager")

    static constexpr float kINIT_GAME_DELAY = 1.0f;
    static constexpr float kSTART_GAME_DELAY = 0.5f;
    static constexpr float kDESTROY_DELAY = 2.0f;

    // Sets the battle speed, loads the map and starts the timed opening; a
    // second call restarts the opening. Without a current stage row nothing
    // starts (logged).
    void InGameStart();
    // Places a copy of the first wave's map; nothing when the stage has no waves.
    void Map();
    void OnInitStartGame();
    void OnStartGame();
    // Tears the battle down when it is left.
    void InGameDataClear();
    bool IsStartSequenceRunning() const { return static_cast<bool>(_startSeq); }

protected:
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine CoStartGameSequence();

    engine::RoutineHandle _startSeq;
};
