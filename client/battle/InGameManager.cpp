/*
 * Opens a battle in timed steps and later takes its managers apart. InGameStart needs a current
 * stage; it resets the log, constants and speed, then leaves CoStartGameSequence to call InitGame
 * and GameStart after their delays while Map places the background. The handle _startSeq links the
 * parts: a restart stops the routine through it, OnDisable does the same, and the routine clears
 * it when it finishes. InGameDataClear destroys some managers at once and others after a delay.
 */
#include "client/battle/InGameManager.h"

#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/content/BundleKind.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

void InGameManager::InGameStart() {
    if (!StoryManager::Instance()->m_CurrentStageData) {
        engine::Log::Error("[InGameManager] no current stage: no battle");
        return;
    }
    BattleLog::Instance()->Clear();
    // The formula constants come from the tables this battle is fought on, not from whatever read them first.
    Helper::BattleFormulaHelper::LoadConfigValues();
    GameInfoBase::Instance()->InitGameSpeed();
    // The pending opening is stopped before another starts; otherwise both would run on and
    // InitGame and GameStart would be called twice.
    if (_startSeq) StopRoutine(_startSeq);
    _startSeq.reset();
    _startSeq = StartRoutine(CoStartGameSequence());
    Map();
}

engine::Routine InGameManager::CoStartGameSequence() {
    co_await engine::WaitSeconds(kINIT_GAME_DELAY);
    OnInitStartGame();
    // With the present constants InitGame runs about 1.0 s after the start and GameStart about 1.5
    // s after it.
    co_await engine::WaitSeconds(kSTART_GAME_DELAY);
    OnStartGame();
    // Cleared by the routine itself, so IsStartSequenceRunning stays true until GameStart has
    // returned.
    _startSeq.reset();
}

void InGameManager::OnInitStartGame() { GameInfoBase::Instance()->InitGame(); }
void InGameManager::OnStartGame() { GameInfoBase::Instance()->GameStart(); }

void InGameManager::Map() {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    if (!stage) return;
    const auto& waves = TableManager::Instance()->GetBattleWaveDatas(stage->Index);
    if (waves.empty()) return;
    // The empty check above makes this dereference valid. The name serves twice, as the prefab's
    // file name and as the object looked up inside it.
    const std::string& name = waves.begin()->second.StageBackground;
    auto map = ResourcesLoad::LoadSubObject<engine::Template>(kBUNDLE::Prefabs, "Prefabs/InGameMap/" + name + ".prefab", name);
    if (!map) {
        engine::Log::Error("[InGameManager] no battle map " + name);
        return;
    }
    engine::Instantiate(*map);
}

void InGameManager::InGameDataClear() {
    engine::Ref<engine::SceneObject> info, camera;
    if (GameInfoBase::HasInstance()) {
        GameInfoBase::Instance()->DataAllClear();
        info = GameInfoBase::Instance()->GetSceneObject();
    }
    if (CameraManager::HasInstance()) camera = CameraManager::Instance()->GetSceneObject();
    // The references are captured now and tested again when the delay ends, since either object
    // may have gone by then.
    Invoke("DestroyBattleState", [info, camera] {
        if (info) engine::Object::Destroy(info.Get());
        if (camera) engine::Object::Destroy(camera.Get());
    }, kDESTROY_DELAY);
    if (BuffManager::HasInstance()) {
        BuffManager::Instance()->StopAllRoutines();
        engine::Object::Destroy(BuffManager::Instance()->GetSceneObject());
    }
    if (CharacterManager::HasInstance()) {
        CharacterManager::Instance()->StopAllRoutines();
        engine::Object::Destroy(CharacterManager::Instance()->GetSceneObject());
    }
    if (GameStateManager::HasInstance()) {
        GameStateManager::Instance()->StopAllRoutines();
        engine::Object::Destroy(GameStateManager::Instance()->GetSceneObject());
    }
    UnitSpineModel::ClearSkeletonCache();
    UIBattleHud::ClearStaticEvents();
}

void InGameManager::OnDisable() {
    if (_startSeq) StopRoutine(_startSeq);
    _startSeq.reset();
}
