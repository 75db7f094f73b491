/*
 * Switches the battle's cameras and UI on and off, and moves two kinds of camera frame by frame. A
 * single-target skill shot runs on routines: the cameras go on, the target enters the target
 * group, and two separate timers switch the cameras off and run the callback. The manager also
 * holds the transforms that TargetCamera copies in Start and follows in LateUpdate, so that list
 * must be filled before then. CharacterSpawner works on its own: Start saves the virtual camera's
 * settings, SetUnit aims it and begins the zoom, and Update drives the zoom both ways and restores
 * the settings.
 */
#include "client/battle/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "client/battle/CharacterManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/common/TimeLineHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/render/TargetGroup.h"

namespace {
// Scene references may be unassigned, so an empty one is skipped and callers need no check of
// their own.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

void CameraManager::InitCamera(CameraManager*, bool isView) {
    InGameTest = isView;
    cameraMain = engine::Camera::Main();
    // A canvas that is already assigned is kept; the search by name runs only for an empty
    // reference.
    if (!InGameCanvas) InGameCanvas = engine::SceneObject::Find("InGameCanvas");
    engine::SceneObject* ui = engine::SceneObject::Find("UICamera");
    if (!ui) {
        engine::Log::Error("UICamera 오브젝트를 찾을 수 없습니다. UICamera 이름이 정확한지 확인하세요.");
        // The main camera, the canvas and InGameTest are already set at this point; uiCamera keeps
        // its former value.
        return;
    }
    uiCamera = ui->GetComponent<engine::Camera>();
}

void CameraManager::SetCameraTimeLine(const std::string& timeLineName, bool isNormal) {
    TimeLineHelper::SetPlayableDirector(CMVcam1.Get(), timeLineName, isNormal);
}

void CameraManager::SetPlayableDirectorSpeed(float speed) {
    if (engine::PlayableDirector* director = playableDirector.Get()) director->SetSpeed(speed);
}

void CameraManager::SetUICameraView(bool isView) {
    if (engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)) canvas->SetEnabled(isView);
    if (UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>()) hud->SetUIActive(isView);
}

void CameraManager::Set2DUICameraView(bool isView) {
    if (engine::Camera* camera = uiCamera.Get()) camera->GetSceneObject()->SetActive(isView);
}

void CameraManager::SetUIBattleHud(bool isView) {
    // The screen registered with UIInstanceManager wins; the lookup by object name runs only when
    // there is none.
    UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
    if (!hud)
        if (engine::SceneObject* design = engine::SceneObject::Find("BattleHud_Design"))
            hud = design->GetComponent<UIBattleHud>();
    if (hud) hud->SetUIActive(isView);
}

void CameraManager::PlayerTargetCamera(engine::Transform*, engine::Transform*) { SetActive(playerTargetCamera, true); }

void CameraManager::EnemyTargetCamera(engine::Transform*, engine::Transform*) { SetActive(enemyTargetCamera, true); }

void CameraManager::SetTargetCamera(engine::SceneObject* targetCamera, engine::Transform*, engine::Transform*) {
    if (targetCamera) targetCamera->SetActive(true);
}

void CameraManager::CameraView() { StartRoutine(CameraViewRoutine()); }

engine::Routine CameraManager::CameraViewRoutine() { co_await engine::Presentation::Wait(cameraTime); }

void CameraManager::CameraViewOff() {
    for (const auto& camera : {playerTargetCamera, enemyTargetCamera}) {
        // An unassigned close-up camera is skipped without keeping the other one from being
        // switched off.
        if (!camera) continue;
        camera->SetActive(false);
        if (auto* virtualCamera = camera->GetComponent<engine::VirtualCamera>()) virtualCamera->SetLookAt(nullptr);
    }
}

void CameraManager::BlackPlane(bool isView) { SetActive(blackPlane, isView); }

void CameraManager::SetSkillTargetCamera(bool isView) {
    SetActive(TargetGroup1, isView);
    SetActive(TargetGroup2, isView);
    if (!isView) BlackPlane(false);
}

bool CameraManager::IsSkillTargetCameraOn() const {
    return (TargetGroup1 && TargetGroup1->ActiveSelf()) || (TargetGroup2 && TargetGroup2->ActiveSelf());
}

void CameraManager::SetSkillMultipleTargetCamera(bool isView) {
    SetActive(multipleTarget, false);
    if (!isView) BlackPlane(false);
}

// Order of work: cameras on, target into the group, then both timers. The callback does not wait
// for the cameras to be off, because each routine measures its own 0.5 s.
void CameraManager::SetSkillTargetCamera(engine::Transform* obj, std::function<void()> onComplete) {
    SetSkillTargetCamera(true);
    enemy = obj;
    // The target takes index 1 and the first member stays as it is. A group with fewer than two
    // members is left unchanged.
    if (TargetGroup2)
        if (auto* group = TargetGroup2->GetComponent<engine::TargetGroup>(); group && group->Targets().size() > 1)
            group->Targets()[1].Object = obj;
    StartRoutine(SkillCameraOff(kSKILL_CAMERA_TIME));
    StartRoutine(CallBackAfter(kSKILL_CAMERA_TIME, std::move(onComplete)));
}

void CameraManager::SetSkillMultipleTargetCamera(std::function<void()> onComplete) {
    SetActive(multipleTarget, false);
    StartRoutine(CallBackAfter(kSKILL_CAMERA_TIME, std::move(onComplete)));
}

void CameraManager::SetSkillTargetCameraDuration() { StartRoutine(SkillCameraDuration()); }

engine::Routine CameraManager::SkillCameraOff(float seconds) {
    co_await engine::Presentation::Wait(seconds);
    SetSkillTargetCamera(false);
}

// Both parameters are taken by value so that they live in the routine while it is suspended; a
// reference to the caller's function could dangle after the first wait.
engine::Routine CameraManager::CallBackAfter(float seconds, std::function<void()> onComplete) {
    if (!engine::Presentation::Enabled()) {
        co_await engine::Presentation::Wait(seconds);
    } else {
        // Sums frame times and ends on the first frame that reaches the limit: with 0.2 s frames,
        // 0.5 s ends on the third frame, at 0.6. A limit of zero or less calls back without
        // waiting a frame.
        float elapsed = 0;
        while (elapsed < seconds) {
            co_await engine::NextFrame();
            elapsed += engine::Time::DeltaTime();
        }
    }
    if (onComplete) onComplete();
}

engine::Routine CameraManager::SkillCameraDuration() {
    co_await engine::Presentation::Wait(kSKILL_CAMERA_END_TIME);
    // The skill is read after the wait, so the one current at that moment decides which camera
    // ends. With no CharacterManager or no skill, the single-target branch runs.
    const SkillData* skill = CharacterManager::HasInstance() ? CharacterManager::Instance()->m_skillData : nullptr;
    if (skill && skill->IsWide != 0) SetSkillMultipleTargetCamera(false);
    else SetSkillTargetCamera(false);
}

// ---- Follow camera ----------------------------------------------------------------

namespace {
// Blends the components linearly and scales the result back to unit length, which is cheaper than
// a spherical blend but does not turn at a constant rate. t is limited to 0..1.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    t = engine::Clamp01(t);
    // The shorter way round.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so negating b changes the path and not the end point.
    if (dot < 0) b = {-b.x, -b.y, -b.z, -b.w};
    engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Unit inputs with a non-negative dot never get shorter than about 0.7, so the fallback to b
    // is for degenerate input such as zero quaternions, where dividing would fail.
    return length > 1e-6f ? engine::Quaternion{q.x / length, q.y / length, q.z / length, q.w / length} : b;
}
} // namespace

// Takes the manager's list when there is one, else keeps its own targets. The goal starts at the
// camera's own pose, so LateUpdate has nowhere to pull it until a target supplies a new goal. The
// previous-pose lists run parallel to targets, and an empty target keeps the default entry.
void TargetCamera::Start() {
    if (CameraManager::HasInstance()) targets = CameraManager::Instance()->TargetCameras;
    targetPosition = GetTransform()->Position();
    targetRotation = GetTransform()->LocalRotation();
    previousPositions.assign(targets.size(), {});
    previousRotations.assign(targets.size(), engine::Quaternion::Identity());
    for (size_t i = 0; i < targets.size(); ++i)
        if (engine::Transform* target = targets[i].Get()) {
            previousPositions[i] = target->Position();
            previousRotations[i] = target->LocalRotation();
        }
}

void TargetCamera::LateUpdate() {
    // The list's size stands for "no target found". The search runs from the end, so with several
    // active targets the one with the highest index is followed.
    size_t followed = targets.size();
    for (size_t i = targets.size(); i-- > 0;)
        if (targets[i] && targets[i]->GetSceneObject()->ActiveInHierarchy()) {
            followed = i;
            break;
        }
    // The second test guards the index, since the previous-pose lists get their size in Start
    // while targets can be changed from outside.
    if (followed < targets.size() && followed < previousPositions.size()) {
        engine::Transform* target = targets[followed].Get();
        const engine::Vector3 position = target->Position();
        const engine::Vector3 moved = position - previousPositions[followed];
        // Compares squared lengths, so 1e-10 means a move of 0.00001 units. For smaller moves the
        // position goal stays as it was.
        if (engine::Vector3::Dot(moved, moved) >= 1e-10f && isPos) {
            // The offset is added before the limits apply: a target at x 4 with offset 2 and max.x
            // 5 gives 5, not 6. std::clamp requires min to be no greater than max on each axis.
            const engine::Vector3 wanted = position + offset;
            targetPosition = {std::clamp(wanted.x, min.x, max.x), std::clamp(wanted.y, min.y, max.y),
                              std::clamp(wanted.z, min.z, max.z)};
        }
        if (isRotation) targetRotation = target->LocalRotation();
        // Stored even when the move was below the threshold, so the test measures the change since
        // the target was last followed, not since the last accepted goal.
        previousPositions[followed] = position;
        previousRotations[followed] = target->LocalRotation();
    }
    // The share of the remaining distance covered this frame: smoothing 1 at 0.02 s gives 2
    // percent. Without the upper limit of 1 a long frame would overshoot the goal.
    const float step = engine::Clamp01(smoothing * engine::Time::DeltaTime());
    engine::Transform* self = GetTransform();
    if (isPos) self->SetPosition(engine::Vector3::Lerp(self->Position(), targetPosition, step));
    if (isRotation) self->SetLocalRotation(Nlerp(self->LocalRotation(), targetRotation, step));
}

// ---- Zoom -------------------------------------------------------------------------

void CharacterSpawner::Start() {
    engine::VirtualCamera* camera = virtualCamera.Get();
    if (!camera) return;
    originalFOV = camera->FieldOfView();
    originalFollowTarget = camera->Follow();
    originalLookAtTarget = camera->LookAt();
    originalPosition = camera->GetTransform()->Position();
    originalRotation = camera->GetTransform()->Rotation();
}

// Start must have run first, because SpawnCharacter overwrites the follow and look-at targets that
// Start saves for the way back.
void CharacterSpawner::SetUnit(engine::Transform* unit) {
    character = unit;
    SpawnCharacter(unit);
    StartZoomIn();
}

void CharacterSpawner::SpawnCharacter(engine::Transform* unit) {
    spawnedCharacter = unit;
    if (engine::VirtualCamera* camera = virtualCamera.Get()) {
        camera->SetFollow(unit);
        camera->SetLookAt(unit);
    }
}

void CharacterSpawner::Update() {
    engine::VirtualCamera* camera = virtualCamera.Get();
    if (!camera) return;
    // Field of view changes by this much per frame: speed 10 at 0.02 s gives 0.2.
    const float step = zoomSpeed * engine::Time::DeltaTime();
    if (isZoomingIn) {
        if (camera->FieldOfView() > zoomInFOV) {
            camera->SetFieldOfView(camera->FieldOfView() - step);
        } else {
            // Cleared before the delayed call is set up, so one zoom in schedules one zoom out.
            // During the delay neither flag is set and the camera stays on the unit.
            isZoomingIn = false;
            Invoke("StartZoomOut", [this] { StartZoomOut(); }, kZOOM_OUT_DELAY);
        }
    } else if (isZoomingOut) {
        if (camera->FieldOfView() < originalFOV) {
            camera->SetFieldOfView(camera->FieldOfView() + step);
        } else {
            // The zoom is over once the saved field of view is reached; only now does the camera
            // stop following the unit and get its saved targets and pose back.
            isZoomingOut = false;
            camera->SetFollow(originalFollowTarget.Get());
            camera->SetLookAt(originalLookAtTarget.Get());
            camera->GetTransform()->SetPosition(originalPosition);
            camera->GetTransform()->SetRotation(originalRotation);
        }
    }
}
