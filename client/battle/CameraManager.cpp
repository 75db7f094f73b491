#include "client/battle/CameraManager.h"

#include "client/battle/UIBattleHud.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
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

void CameraManager::BlackPlane(bool isView) {
    m_BlackPlaneShown = isView;
    if (blackPlane) blackPlane->SetActive(isView);
}

void CameraManager::SetSkillTargetCamera(bool isView) {
    m_TargetCameraOn = isView;
    if (!isView) BlackPlane(false);
}

void CameraManager::SetSkillTargetCamera(engine::Transform* obj, std::function<void()> onComplete) {
    SetSkillTargetCamera(true);
    engine::Ref<CameraManager> self = this;
    StartRoutine(CallBackAfter(kSKILL_CAMERA_TIME, [self, onComplete] {
        if (CameraManager* cameras = self.Get()) cameras->SetSkillTargetCamera(false);
        if (onComplete) onComplete();
    }));
}

void CameraManager::SetSkillMultipleTargetCamera(std::function<void()> onComplete) {
    StartRoutine(CallBackAfter(kSKILL_CAMERA_TIME, std::move(onComplete)));
}

engine::Routine CameraManager::CallBackAfter(float seconds, std::function<void()> onComplete) {
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    if (onComplete) onComplete();
}

engine::Routine CameraManager::CameraViewRoutine() { co_await engine::WaitSeconds(cameraTime); }
