/*
 * Installs the upward hooks for the tutorial, the battle and stage screens, the features and the
 * lobby. A lower screen calls its hook, which finds or creates the higher screen through the UI
 * managers and then passes the request on. Hooks that need an existing lobby look it up on each
 * call and do nothing when there is none, so callers get no sign that a request was dropped.
 */
#include "client/runner/GameWiring.h"

// Where a screen opens or asks a higher one: the screens stand in the order
// battle, stage, features, lobby, with the tutorial on top, and a lower one
// reaches up only through the hooks set here.
#include "client/app/LobbyNavigation.h"
#include "client/battle/BattlePopupTemplates.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/StageTables.h"
#include "client/features/character/CharacterHooks.h"
#include "client/features/collection/GuidingStory.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/features/formation/BattleReadyTemplates.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/LobbyUI.h"
#include "client/stage/BattleReadyHooks.h"
#include "client/stage/DailyDungeonTemplates.h"
#include "client/stage/StageFullPopup.h"
#include "client/stage/StageInformationPopup.h"

namespace {

// Offers two different questions: whether a tutorial is running, and whether the runner exists at
// all. The second uses HasInstance, so that asking does not go through Instance.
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
    // The stage pointer is captured, not the row, so it has to stay valid until the popup has been
    // created.
    BattleReadyHooks::SetBattleReadyOpener([](const StageSeqData* stage) {
        PrefabCreator::CreateBundleSUI<BattleReadyPopup>(
            [stage](BattleReadyPopup* ready) {
                UIOrderManager::Instance()->SetTopSUI(ready);
                ready->UpdatePopup(stage);
                ready->Show();
                // The two stage screens are hidden only after the ready popup is filled and shown.
                // The second callback below shows the same two again, so a screen added to one
                // list belongs in the other as well.
                UIInstanceManager::Instance()->Hide<StageInformationPopup>();
                UIInstanceManager::Instance()->Hide<StageFullPopup>();
            },
            [] {
                UIInstanceManager::Instance()->Show<StageInformationPopup>();
                UIInstanceManager::Instance()->Show<StageFullPopup>();
            });
    });
}

void WireFeatures() {
    CharacterHooks::SetGuidingStoryOpener([](const ActorData* esper, bool duringTutorial) {
        // The call type is settled before the story is requested, so the callback carries a plain
        // value: Tutorial when duringTutorial is true, otherwise CharacterInformation.
        const auto callType = duringTutorial ? GuidingStory::kCALL_TYPE::Tutorial : GuidingStory::kCALL_TYPE::CharacterInformation;
        PrefabCreator::CreateOrGetBundleSUI<GuidingStory>([esper, callType](GuidingStory* story) { story->UpdateUI(esper, callType); });
    });
}

// These hooks act on the lobby that is already registered; none of them creates one.
void WireLobby() {
    LobbyNavigation::SetShopOpener([] {
        if (LobbyUI* lobby = UIInstanceManager::Instance()->GetObject<LobbyUI>()) lobby->OnTouchShop();
    });
    LobbyNavigation::SetCharactersOpener([] {
        if (LobbyUI* lobby = UIInstanceManager::Instance()->GetObject<LobbyUI>()) lobby->OnTouchCharacters();
    });
    // Hides the lobby until the given event fires, then shows it again. With no lobby it returns
    // before touching the event.
    LobbyNavigation::SetHideUntil([](engine::Event<>& closed) {
        LobbyUI* lobby = UIInstanceManager::Instance()->GetObject<LobbyUI>();
        if (!lobby) return;
        // The handler may run long after this call, when the lobby could be gone. It keeps a Ref
        // instead of the raw pointer and shows the lobby only if Get still returns one.
        engine::Ref<LobbyUI> home(lobby);
        lobby->Hide();
        // The lobby is the handler's key. Removing before adding keeps one handler per event: two
        // calls in a row with the same event still lead to a single Show.
        closed.Remove(lobby);
        closed.Add(lobby, [home] {
            if (LobbyUI* l = home.Get()) l->Show();
        });
    });
}

} // namespace

void WireScreens() {
    WireTutorial();
    WireBattleAndStage();
    WireFeatures();
    WireLobby();
}
