/*
 * A virtual camera's position and rotation are worked out in stages, with extensions on the same
 * object free to alter the state after each one. Only when all stages are done is the result
 * written to the transform. Since extension code may destroy the camera, the update keeps checking
 * that it still exists.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TargetGroup.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Counting from 1 keeps every stamp above the 0 of a camera that was never enabled.
uint64_t g_NextActivation = 1;
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // A normalized vector has length near 1 unless its input was degenerate, so 0.5 separates the
    // two cases.
    if (f.Magnitude() < 0.5f) return Quaternion::Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.Magnitude() < 0.5f) r = Vector3::Cross({0, 0, 1}, f).Normalized();  // looking straight up or down
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The branch is picked by trace or largest diagonal element, which keeps s well away from zero
    // before dividing. Facing -z, the diagonal is -1, 1, -1, so the m11 branch runs with s = 4 and
    // gives (0, 1, 0, 0), a half turn about y.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

void VirtualCamera::SetFieldOfView(float degrees) {
    // NaN and infinities are dropped and the old angle stays; clamp alone would let NaN through.
    if (std::isfinite(degrees)) m_Lens.FieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void VirtualCamera::OnEnable() { m_ActivationStamp = g_NextActivation++; }

Vector3 VirtualCamera::TargetPosition(const Transform& target) {
    TargetGroup* group = target.GetSceneObject()->GetComponent<TargetGroup>();
    if (group && group->IsActiveAndEnabled()) return group->Center();
    return target.Position();
}

void VirtualCamera::RunExtensions(kCAMERA_STAGE stage, float deltaTime) {
    Ref<VirtualCamera> self(this);
    for (VirtualCameraExtension* e : GetSceneObject()->GetComponents<VirtualCameraExtension>()) {
        if (!self) return;
        if (e->IsActiveAndEnabled()) e->PostPipelineStageCallback(*this, stage, m_State, deltaTime);
    }
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    Ref<VirtualCamera> self(this);
    Transform* t = GetTransform();
    // Reloading the lens on each update keeps extension changes from piling up over frames.
    m_State.Lens = m_Lens;
    m_State.RawPosition = m_Follow ? TargetPosition(*m_Follow) + m_FollowOffset : t->Position();
    RunExtensions(kCAMERA_STAGE::Body, deltaTime);
    if (!self) return;
    // Aim is measured from the position left by the Body extensions, so this must follow that
    // stage.
    m_State.RawOrientation = m_LookAt ? LookRotation(TargetPosition(*m_LookAt) - m_State.RawPosition) : t->Rotation();
    for (kCAMERA_STAGE stage : {kCAMERA_STAGE::Aim, kCAMERA_STAGE::Noise, kCAMERA_STAGE::Finalize}) {
        RunExtensions(stage, deltaTime);
        if (!self) return;
    }
    t->SetPosition(m_State.RawPosition);
    t->SetRotation(m_State.RawOrientation);
}

} // namespace engine
