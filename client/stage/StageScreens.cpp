/*
 * Registers the templates of the stage screens in one call by running the four registration
 * functions of the separate areas in turn.
 */
#include "client/stage/StageScreens.h"

#include "client/foundation/ui/ScreenTemplate.h"
#include "client/stage/BattleReadyHooks.h"
#include "client/stage/DailyDungeonTemplates.h"
#include "client/stage/StageTemplates.h"

void RegisterStageScreenTemplates() {
    RegisterStageHubTemplates();
    RegisterDailyDungeonTemplates();
    RegisterChallengeTemplates();
    BattleReadyHooks::RegisterBattleReadyTemplates();
}
