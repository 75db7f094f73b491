/*
 * Drives a camera from the virtual cameras. Each ManualUpdate refreshes them all, picks a winner,
 * starts or advances a blend if needed and hands the result to Apply, which writes the transform
 * and lens. Apply also remembers that result in m_Output, and this is where the next blend starts,
 * so a change of winner in the middle of a blend causes no jump.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
float Ease(kCAMERA_BLEND_STYLE style, float t) {
    t = Clamp01(t);
    switch (style) {
    case kCAMERA_BLEND_STYLE::Cut: return 1;
    case kCAMERA_BLEND_STYLE::Linear: return t;
    // At t = 0.25 EaseIn gives 0.0625, EaseOut 0.4375 and EaseInOut about 0.156.
    case kCAMERA_BLEND_STYLE::EaseIn: return t * t;
    case kCAMERA_BLEND_STYLE::EaseOut: return 1 - (1 - t) * (1 - t);
    case kCAMERA_BLEND_STYLE::EaseInOut: return t * t * (3 - 2 * t);
    }
    return t;
}

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping b when the dot product is
    // negative makes the blend turn the short way.
    float s = dot < 0 ? -1.0f : 1.0f;
    Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                 a.w + (s * b.w - a.w) * t};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 1e-6f ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

CameraState Blend(const CameraState& a, const CameraState& b, float w) {
    // Starting from b means whatever is not blended below takes the new camera's value at once.
    CameraState out = b;
    out.RawPosition = Vector3::Lerp(a.RawPosition, b.RawPosition, w);
    out.RawOrientation = Nlerp(a.RawOrientation, b.RawOrientation, w);
    out.Lens.FieldOfView = LerpUnclamped(a.Lens.FieldOfView, b.Lens.FieldOfView, w);
    out.Lens.OrthographicSize = LerpUnclamped(a.Lens.OrthographicSize, b.Lens.OrthographicSize, w);
    return out;
}
} // namespace

void CameraBrain::SetDefaultBlend(CameraBlendDefinition blend) {
    if (!std::isfinite(blend.Time) || blend.Time < 0) blend.Time = 0;
    m_DefaultBlend = blend;
}

void CameraBrain::SetDefaultBlendTime(float seconds) {
    m_DefaultBlend.Time = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

float CameraBrain::BlendProgress() const {
    if (!m_Blending || m_BlendDuration <= 0) return 1;
    return Clamp01(m_BlendElapsed / m_BlendDuration);
}

void CameraBrain::ManualUpdate() {
    float dt = m_IgnoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // Updating a virtual camera may destroy it or this brain, so both are held by references that
    // can be tested afterwards.
    Ref<CameraBrain> self(this);
    VirtualCamera* best = nullptr;
    for (VirtualCamera* vc : FindObjectsOfType<VirtualCamera>()) {
        Ref<VirtualCamera> live(vc);
        vc->UpdateCameraState(dt);
        if (!self) return;
        if (!live || !vc->IsActiveAndEnabled()) continue;
        // Highest priority wins; among equals, the one with the later activation stamp.
        if (!best || vc->Priority() > best->Priority() ||
            (vc->Priority() == best->Priority() && vc->ActivationStamp() > best->ActivationStamp()))
            best = vc;
    }
    if (!best) {
        // The camera stays where it was, and m_Output is kept, so the next winner can still blend
        // from there.
        m_Active.Reset();
        m_Blending = false;
        return;
    }
    if (best != m_Active.Get()) {
        bool blend = m_HasOutput && m_DefaultBlend.Style != kCAMERA_BLEND_STYLE::Cut && m_DefaultBlend.Time > 0;
        m_Blending = blend;
        // A fixed snapshot, while the target is read anew each update. Duration and style are
        // copied too, so changing the default blend leaves a running one alone.
        m_BlendFrom = m_Output;
        m_BlendElapsed = 0;
        m_BlendDuration = m_DefaultBlend.Time;
        m_BlendStyle = m_DefaultBlend.Style;
        m_Active = Ref<VirtualCamera>(best);
    } else if (m_Blending) {
        // Not advanced in the update that starts the blend, which therefore shows the old view at
        // weight 0.
        m_BlendElapsed += dt;
    }
    CameraState out = best->State();
    if (m_Blending) {
        // Leaving at the full duration also keeps the division below away from a zero duration.
        if (m_BlendElapsed >= m_BlendDuration)
            m_Blending = false;
        else
            out = Blend(m_BlendFrom, out, Ease(m_BlendStyle, m_BlendElapsed / m_BlendDuration));
    }
    Apply(out);
}

void CameraBrain::Apply(const CameraState& state) {
    m_Output = state;
    m_HasOutput = true;
    Transform* t = GetTransform();
    t->SetPosition(state.RawPosition);
    t->SetRotation(state.RawOrientation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(state.Lens.FieldOfView);
        camera->SetOrthographicSize(state.Lens.OrthographicSize);
    }
}

} // namespace engine
