#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

struct LensSettings {
    float FieldOfView = 60;
    float OrthographicSize = 5;
    float NearClipPlane = 0.1f;
    float FarClipPlane = 5000;
};

// Where a virtual camera wants the real camera, worked out each frame.
struct CameraState {
    Vector3 RawPosition;
    Quaternion RawOrientation;
    LensSettings Lens;
};

// The stages of a virtual camera's update; extensions are called after each.
enum class kCAMERA_STAGE { Body, Aim, Noise, Finalize };

class VirtualCamera;

// Adjusts the state of the virtual camera on its object after each stage of its update.
class VirtualCameraExtension : public Behaviour {
protected:
    friend class VirtualCamera;
    virtual void PostPipelineStageCallback(VirtualCamera& camera, kCAMERA_STAGE stage, CameraState& state,
                                           float deltaTime) = 0;
};

// A camera placement that a CameraBrain may give the real camera: the live virtual camera of
// highest priority wins (on a tie, the one enabled last). Body: at the Follow target plus the
// follow offset, or where its own transform is. Aim: facing the LookAt target, or as its
// transform turns. A target whose object holds an active TargetGroup counts as the group's
// centre. After each update the virtual camera's transform takes the final state.
class VirtualCamera : public Behaviour {
public:
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    const Ref<Transform>& Follow() const { return m_Follow; }
    void SetFollow(Transform* target) { m_Follow = Ref<Transform>(target); }
    const Ref<Transform>& LookAt() const { return m_LookAt; }
    void SetLookAt(Transform* target) { m_LookAt = Ref<Transform>(target); }
    Vector3 FollowOffset() const { return m_FollowOffset; }
    void SetFollowOffset(Vector3 offset) { m_FollowOffset = offset; }
    LensSettings& Lens() { return m_Lens; }
    const LensSettings& Lens() const { return m_Lens; }
    float FieldOfView() const { return m_Lens.FieldOfView; }
    void SetFieldOfView(float degrees);  // clamped to [1, 179]

    // The state of the last update.
    const CameraState& State() const { return m_State; }
    // Runs the stages now; the brain calls it every frame for each live virtual camera.
    void UpdateCameraState(float deltaTime);

    uint64_t ActivationStamp() const { return m_ActivationStamp; }

protected:
    void OnEnable() override;

private:
    static Vector3 TargetPosition(const Transform& target);
    void RunExtensions(kCAMERA_STAGE stage, float deltaTime);

    int m_Priority = 10;
    Ref<Transform> m_Follow;
    Ref<Transform> m_LookAt;
    Vector3 m_FollowOffset{0, 0, -10};
    LensSettings m_Lens;
    CameraState m_State;
    uint64_t m_ActivationStamp = 0;
};

// A rotation turning +z towards the direction with +y kept as up as possible. Identity for a
// zero direction.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});

} // namespace engine
