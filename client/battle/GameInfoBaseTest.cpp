/*
 * Sets up and starts a battle in a scene that is opened directly. Awake does the start-up work,
 * Start leads through Init to GameStart after a one-second delay, and GameStart enters the Start
 * state once the characters are ready. The espers on the screen come from the test unit list
 * instead of the user's formation.
 */
#include "client/battle/GameInfoBaseTest.h"

#include "client/app/Initializer.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/StagePurposeLogger.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"

void GameInfoBaseTest::Awake() {
    SingletonGameObject<GameInfoBaseTest>::Awake();
    if (!IsInstance()) return;
    CanvasManager::Instance()->Initilaization(sceneCanvases);
    UIOrderManager::Instance()->Initilaization(sceneCanvases);
    GameStateManager::Instance()->InitGameState();
    CameraManager::Instance()->InitCamera(nullptr, true);
    UIInstanceManager::Instance()->Initialization(kTAG::PopupCanvas, {kTAG::PopupCanvas});
    Pooling::Instance()->SetDefaultParent(kTAG::UICanvas);
    // The test scene is opened on its own, without the title road's start-up.
    Initializer::Instance()->InitializeDefault();
    Initializer::Instance()->InitializeBundleRes();
    // Done in Awake so that the rows are requested before GameStart, whose skill buttons read
    // them.
    TableManager::Instance()->LoadDefaultBundles();
    isActionTurn = false;
}

void GameInfoBaseTest::Start() {
    StartRoutine(IdleRoutine());
    Init();
}

// Never ends. Each pass suspends for a second, so the loop does not hold up the frame.
engine::Routine GameInfoBaseTest::IdleRoutine() {
    for (;;) co_await engine::WaitSeconds(1);
}

void GameInfoBaseTest::SetCurTurn(int value) {
    StagePurposeLogger::ClearTurn = m_CurTurn;
    m_CurTurn = value;
}

void GameInfoBaseTest::Init() {
    CurBattleWave = 1;
    SetCurTurn(1);
    SkillPoint = 0;
    CameraManager::Instance()->SetCameraTimeLine("Battle_Start_Up", false);
    // Leaves the opening camera timeline one second before the characters and the screen are
    // created.
    Invoke("GameStart", [this] { GameStart(); }, 1);
}

void GameInfoBaseTest::GameStart() {
    CharacterManager::Instance()->Init([this](bool success) {
        // A failed setup stops here: no screen is created and the Start state is never entered.
        if (!success) return;
        CharacterManager* characters = CharacterManager::Instance();
        StartRoutine(characters->InitAllSpineAnimations());
        characters->GetTurnListClone();
        UIBattleHud* hud = PrefabCreator::CreateBundleSUI<UIBattleHud>([](UIBattleHud* created) { created->InitSetData(); });
        if (hud) {
            // Bounded by both lists, so five units on a screen with four slots place only the
            // first four. A unit that is not found leaves its own slot unfilled and does not shift
            // the others.
            for (size_t i = 0; i < testPlayerUnits.size() && i < hud->m_BattleHudCharacter.size(); ++i) {
                UIBattleHudCharacterSlot* slot = hud->m_BattleHudCharacter[i].Get();
                UnitBase* unit = characters->GetUnitCuid(testPlayerUnits[i].tid, true);
                if (!slot || !unit) continue;
                slot->Show();
                unit->SetBattleHudCharacter(slot);
            }
            // Calling front on an empty list is undefined, hence the test. The buttons show the
            // first test unit, and SetSkillButtons ignores a null one.
            if (!testPlayerUnits.empty())
                GameInfoBase::SetSkillButtons(hud, characters->GetUnitCuid(testPlayerUnits.front().tid, true), true);
            hud->SetInitOrderTurn(characters->GetTurnList());
            hud->SetBattleHudTurn(CurTurn());
        }
        CameraManager* camera = CameraManager::Instance();
        camera->SetUICameraView(true);
        // The normal camera follows 2 seconds later, while the Start state is entered right away;
        // GameInfoBase does both in the same delayed call.
        Invoke("Battle_Normal", [] { CameraManager::Instance()->SetCameraTimeLineNormal(true); }, 2);
        GameStateManager::Instance()->ChangeState(kGameState::Start);
    });
}
