#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/routine/Routine.h"
#include "engine/timeline/PlayableDirector.h"

// The battle's camera switchboard; a scene singleton of the battle scene. It
// plays the camera timelines, shows and hides the UI around cut-ins and
// switches the skill cameras. Camera shots are looks: with the presentation
// off they end on the frame they start.
class CameraManager : public SingletonGameObject<CameraManager> {
public:
    BRACKWEN_CLASS_NAME("CameraManager")

    static constexpr float kSKILL_CAMERA_TIME = 0.5f;
    static constexpr float kSKILL_CAMERA_END_TIME = 1.0f;

    // True in the developer test scene: the battle state skips its own start-up.
    static inline bool InGameTest = false;

    engine::Ref<engine::Camera> cameraMain;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::SceneObject> InGameCanvas;
    // Framing objects; `enemy` is the transform of the current skill target.
    engine::Ref<engine::SceneObject> midTarget;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> enemy;
    // Close-up cameras, each with a virtual camera.
    engine::Ref<engine::SceneObject> playerTargetCamera;
    engine::Ref<engine::SceneObject> enemyTargetCamera;
    // The single-target skill cameras; TargetGroup2 carries a target group whose
    // second member is the target.
    engine::Ref<engine::SceneObject> TargetGroup1;
    engine::Ref<engine::SceneObject> TargetGroup2;
    engine::Ref<engine::SceneObject> multipleTarget;
    // Darkens the field behind an ultimate.
    engine::Ref<engine::SceneObject> blackPlane;
    // Seconds CameraView waits.
    float cameraTime = 2;
    float Timeline = 1;
    // What TargetCamera follows: the last active one.
    std::vector<engine::Ref<engine::Transform>> TargetCameras;
    // Plays the battle's camera timelines.
    engine::Ref<engine::PlayableDirector> CMVcam1;
    engine::Ref<engine::PlayableDirector> GlobalVolume;
    engine::Ref<engine::PlayableDirector> playableDirector;

    // Finds the main camera, "UICamera" and "InGameCanvas"; `camData` is not read.
    void InitCamera(CameraManager* camData, bool isView);
    void InitCamera() {}
    void DataAllClear() {}
    // Plays the timeline's track of that name on CMVcam1, the other root tracks
    // muted: once from the start (isNormal false) or looping (true).
    void SetCameraTimeLine(const std::string& timeLineName, bool isNormal);
    void SetCameraTimeLineNormal(bool isNormal) { SetCameraTimeLine("Battle_Normal", isNormal); }
    void SetPlayableDirectorSpeed(float speed);
    engine::Camera* GetMainCamera() const { return cameraMain.Get(); }
    engine::Camera* GetUICamera() const { return uiCamera.Get(); }
    // Shows or hides the UI canvas and the battle HUD.
    void SetUICameraView(bool isView);
    // The UI camera's object, when known.
    void Set2DUICameraView(bool isView);
    // The HUD screen's, else the "BattleHud_Design" object's HUD.
    void SetUIBattleHud(bool isView);

    // Switch the close-up cameras on; the transforms are not used.
    void PlayerTargetCamera(engine::Transform* obj, engine::Transform* obj1);
    void EnemyTargetCamera(engine::Transform* obj, engine::Transform* obj1);
    void SetTargetCamera(engine::SceneObject* targetCamera, engine::Transform* obj, engine::Transform* obj1);
    // Waits cameraTime seconds and ends; nothing else changes.
    void CameraView();
    // Both close-up cameras off, looking at nothing.
    void CameraViewOff();

    void BlackPlane(bool isView);
    bool IsBlackPlaneShown() const { return blackPlane && blackPlane->ActiveSelf(); }
    // The target-group cameras; off also hides the black plane.
    void SetSkillTargetCamera(bool isView);
    bool IsSkillTargetCameraOn() const;
    // A wide skill shows no framing object; off also hides the black plane.
    void SetSkillMultipleTargetCamera(bool isView);
    // Frames the target for 0.5 s and calls back once 0.5 s of frame time have passed.
    void SetSkillTargetCamera(engine::Transform* obj, std::function<void()> onComplete);
    void SetSkillMultipleTargetCamera(std::function<void()> onComplete);
    // 1 s later the skill camera of the current skill (wide or single) ends.
    void SetSkillTargetCameraDuration();

private:
    engine::Routine CameraViewRoutine();
    engine::Routine SkillCameraOff(float seconds);
    engine::Routine CallBackAfter(float seconds, std::function<void()> onComplete);
    engine::Routine SkillCameraDuration();
};

// Follows the last active transform of CameraManager.TargetCameras, smoothly.
class TargetCamera : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TargetCamera")

    std::vector<engine::Ref<engine::Transform>> targets;
    engine::Vector3 offset;
    engine::Vector3 min;
    engine::Vector3 max;
    float smoothing = 1;
    bool isRotation = false;
    bool isPos = false;
    engine::Vector3 targetPosition;
    engine::Quaternion targetRotation;
    bool isTransitioning = false;
    std::vector<engine::Vector3> previousPositions;
    std::vector<engine::Quaternion> previousRotations;

protected:
    void Start() override;
    void OnEnable() override { isTransitioning = true; }
    void LateUpdate() override;
};

// Zooms a virtual camera onto a character and back. Nothing in the battle calls it.
class CharacterSpawner : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CharacterSpawner")

    engine::Ref<engine::Transform> character;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    float zoomInFOV = 3.5f;
    float zoomOutFOV = 5;
    float zoomSpeed = 10;
    engine::Ref<engine::Transform> spawnedCharacter;
    bool isZoomingIn = false;
    bool isZoomingOut = false;
    float originalFOV = 0;
    engine::Ref<engine::Transform> originalFollowTarget;
    engine::Ref<engine::Transform> originalLookAtTarget;
    engine::Vector3 originalPosition;
    engine::Quaternion originalRotation;

    static constexpr float kZOOM_OUT_DELAY = 1.0f;

    void SetUnit(engine::Transform* unit);
    void StartZoomIn() { isZoomingIn = true; }
    void StartZoomOut() { isZoomingOut = true; }

protected:
    void Start() override;
    void Update() override;

private:
    void SpawnCharacter(engine::Transform* unit);
};
