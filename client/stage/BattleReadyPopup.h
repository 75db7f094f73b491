#pragma once
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"

// The battle-ready screen of a stage. While it is open its stage decides
// which team the esper picker marks as buffed.
class BattleReadyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("BattleReadyPopup")

    const StageSeqData* m_StageData = nullptr;

    void UpdatePopup(const StageSeqData* stageData) { m_StageData = stageData; }
};
