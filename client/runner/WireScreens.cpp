#include "client/runner/GameWiring.h"

// Where a screen opens or asks a higher one: the screens stand in the order
// battle, stage, features, lobby, with the tutorial on top, and a lower one
// reaches up only through the hooks set here.
#include "client/battle/BattlePopupTemplates.h"
#include "client/data/tables/StageTables.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/features/formation/BattleReadyTemplates.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/stage/BattleReadyHooks.h"
#include "client/stage/DailyDungeonTemplates.h"
#include "client/stage/StageFullPopup.h"
#include "client/stage/StageInformationPopup.h"

namespace {

void WireTutorial() {
    TutorialHooks::SetRunnerPlayingCheck([] {
        TutorialManager* runner = TutorialManager::Instance();
        return runner && runner->IsTutorialPlaying();
    });
    TutorialHooks::SetRunnerPresence([] { return TutorialManager::HasInstance(); });
    TutorialHooks::SetStartTutorialGroup([](TutorialKeys::kGROUP group) {
        if (TutorialManager* runner = TutorialManager::Instance()) runner->StartTutorialGroup(group);
    });
}

void WireBattleAndStage() {
    SetChallengeTemplateRegistrar(RegisterChallengeTemplates);
    BattleReadyHooks::SetBattleReadyTemplateRegistrar(RegisterBattleReadyTemplates);
    BattleReadyHooks::SetBattleReadyOpener([](const StageSeqData* stage) {
        PrefabCreator::CreateBundleSUI<BattleReadyPopup>(
            [stage](BattleReadyPopup* ready) {
                UIOrderManager::Instance()->SetTopSUI(ready);
                ready->UpdatePopup(stage);
                ready->Show();
                UIInstanceManager::Instance()->Hide<StageInformationPopup>();
                UIInstanceManager::Instance()->Hide<StageFullPopup>();
            },
            [] {
                UIInstanceManager::Instance()->Show<StageInformationPopup>();
                UIInstanceManager::Instance()->Show<StageFullPopup>();
            });
    });
}

} // namespace

void WireScreens() {
    WireTutorial();
    WireBattleAndStage();
}
