/*
 * Holds the state of a test battle as plain public fields on a scene singleton: the wave and turn
 * counters, the units of both sides and the positions for them.
 */
#pragma once
#include <vector>

#include "client/data/tables/StageTables.h"
#include "client/foundation/core/Singleton.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

// The battle state of the developer test scene: fixed test units instead of
// a formation and waves, and no stage entry.
class GameInfoBaseTest : public SingletonGameObject<GameInfoBaseTest> {
public:
    BRACKWEN_CLASS_NAME("GameInfoBaseTest")

    struct TestUnitInfo {
        int tid = 0;
        int posIndex = 0;
    };

    std::vector<kTAG> sceneCanvases = {kTAG::UICanvas, kTAG::PopupCanvas, kTAG::LobbyCharacterCanvas};
    // Starts above MaxBattleWave, so a check for the last wave (1 >= 0) already holds until a
    // maximum is set.
    int CurBattleWave = 1;
    int MaxBattleWave = 0;
    std::vector<TestUnitInfo> testEnemyUnits;
    std::vector<TestUnitInfo> testPlayerUnits;
    int m_CurTurn = 0;
    bool isActionTurn = false;
    // Null until a stage row is set, so readers have to check it first.
    const StageSeqData* m_StageSeqData = nullptr;
    int SkillPoint = 0;
    std::vector<engine::Vector3> TeamPos;
    std::vector<engine::Vector3> EnemyPos;

    int CurTurn() const { return m_CurTurn; }
    void SetCurTurn(int value);
    void Init();
    void GameStart();

protected:
    void Awake() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine IdleRoutine();
};
