#include "client/stage/StageScreens.h"

#include "client/foundation/ui/ScreenTemplate.h"
#include "client/stage/BattleReadyTemplates.h"
#include "client/stage/StageTemplates.h"

void DailyDungeonStage::Initialization() {
    SUI::Initialization();
    Hide();
}

void RegisterStageScreenTemplates() {
    RegisterStageHubTemplates();
    RegisterScreenTemplate<DailyDungeonStage>();
    RegisterBattleReadyTemplates();
}
