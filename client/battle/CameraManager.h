#pragma once
#include <functional>
#include <string>

#include "client/foundation/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/timeline/PlayableDirector.h"

// The battle's camera switchboard; a scene singleton of the battle scene.
class CameraManager : public SingletonGameObject<CameraManager> {
public:
    BRACKWEN_CLASS_NAME("CameraManager")

    // True in the developer test scene: the battle state skips its own start-up.
    static inline bool InGameTest = false;

    engine::Ref<engine::Camera> cameraMain;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::SceneObject> InGameCanvas;
    // Seconds CameraView waits.
    float cameraTime = 2;
    // Plays the battle's camera timelines.
    engine::Ref<engine::PlayableDirector> CMVcam1;

    // Finds the main camera, "UICamera" and "InGameCanvas"; `camData` is not read.
    void InitCamera(CameraManager* camData, bool isView);
    // Plays the timeline's track of that name on CMVcam1, the other root tracks
    // muted: once from the start (isNormal false) or looping (true).
    void SetCameraTimeLine(const std::string& timeLineName, bool isNormal);
    void SetCameraTimeLineNormal(bool isNormal) { SetCameraTimeLine("Battle_Normal", isNormal); }
    engine::Camera* GetMainCamera() const { return cameraMain.Get(); }
    engine::Camera* GetUICamera() const { return uiCamera.Get(); }
    // Shows or hides the UI canvas and the battle HUD.
    void SetUICameraView(bool isView);

    // Waits cameraTime seconds and ends; nothing else changes.
    void CameraView();

    // ---- Skill cameras ------------------------------------------------------------
    static constexpr float kSKILL_CAMERA_TIME = 0.5f;
    // Darkens the field behind an ultimate.
    engine::Ref<engine::SceneObject> blackPlane;
    void BlackPlane(bool isView);
    bool IsBlackPlaneShown() const { return m_BlackPlaneShown; }
    // The target-group cameras; off also hides the black plane.
    void SetSkillTargetCamera(bool isView);
    bool IsSkillTargetCameraOn() const { return m_TargetCameraOn; }
    // Frames one target, then calls back once 0.5 s have passed; the cameras go off then.
    void SetSkillTargetCamera(engine::Transform* obj, std::function<void()> onComplete);
    // A wide skill frames no single target: the call back comes after 0.5 s.
    void SetSkillMultipleTargetCamera(std::function<void()> onComplete);

private:
    engine::Routine CameraViewRoutine();
    engine::Routine CallBackAfter(float seconds, std::function<void()> onComplete);

    bool m_BlackPlaneShown = false;
    bool m_TargetCameraOn = false;
};
