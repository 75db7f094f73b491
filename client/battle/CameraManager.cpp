#include "client/battle/CameraManager.h"

#include "client/battle/UIBattleHud.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"
#include "engine/timeline/TimelineAsset.h"

void CameraManager::InitCamera(CameraManager* camData, bool isView) {
    InGameTest = isView;
    cameraMain = engine::Camera::Main();
    if (!InGameCanvas) InGameCanvas = engine::SceneObject::Find("InGameCanvas");
    engine::SceneObject* ui = engine::SceneObject::Find("UICamera");
    if (!ui) {
        engine::Log::Error("UICamera 오브젝트를 찾을 수 없습니다. UICamera 이름이 정확한지 확인하세요.");
        return;
    }
    uiCamera = ui->GetComponent<engine::Camera>();
}

void CameraManager::SetCameraTimeLine(const std::string& timeLineName, bool isNormal) {
    engine::PlayableDirector* director = CMVcam1.Get();
    if (!director) return;
    if (!isNormal) {
        director->SetTime(0);
        director->Stop();
        director->Evaluate();
        director->Play();
    }
    if (const auto& asset = director->PlayableAsset(); asset && director->IsGraphValid())
        for (const auto& track : asset->GetRootTracks()) track->SetMuted(track->Name() != timeLineName);
    director->SetExtrapolationMode(isNormal ? engine::kDIRECTOR_WRAP_MODE::Loop : engine::kDIRECTOR_WRAP_MODE::None);
    director->RebuildGraph();
    director->Play();
    director->Evaluate();
}

void CameraManager::SetUICameraView(bool isView) {
    if (engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)) canvas->SetEnabled(isView);
    if (UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>()) hud->SetUIActive(isView);
}

void CameraManager::CameraView() { StartRoutine(CameraViewRoutine()); }

engine::Routine CameraManager::CameraViewRoutine() { co_await engine::WaitSeconds(cameraTime); }
