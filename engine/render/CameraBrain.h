#pragma once
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace engine {

enum class kCAMERA_BLEND_STYLE { Cut, EaseInOut, Linear, EaseIn, EaseOut };

struct CameraBlendDefinition {
    kCAMERA_BLEND_STYLE Style = kCAMERA_BLEND_STYLE::EaseInOut;
    float Time = 2;
};

// Sits on a Camera's object and drives it from the virtual cameras: every late update it
// updates each live virtual camera, picks the winner (see VirtualCamera) and gives the camera's
// transform, field of view and orthographic size the winner's state. When the winner changes it
// blends from where the camera was over the default blend's time (a cut when the time is 0 or
// the style Cut, and for the very first camera).
class CameraBrain : public Behaviour {
public:
    const CameraBlendDefinition& DefaultBlend() const { return m_DefaultBlend; }
    void SetDefaultBlend(CameraBlendDefinition blend);
    float DefaultBlendTime() const { return m_DefaultBlend.Time; }
    void SetDefaultBlendTime(float seconds);
    bool IgnoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

    VirtualCamera* ActiveVirtualCamera() const { return m_Active.Get(); }
    bool IsBlending() const { return m_Blending; }
    // 0 to 1 through the running blend; 1 when none runs.
    float BlendProgress() const;

    // What LateUpdate does; for callers that drive the brain themselves.
    void ManualUpdate();

protected:
    void LateUpdate() override { ManualUpdate(); }

private:
    void Apply(const CameraState& state);

    CameraBlendDefinition m_DefaultBlend;
    bool m_IgnoreTimeScale = false;
    Ref<VirtualCamera> m_Active;
    bool m_HasOutput = false;
    CameraState m_Output;
    bool m_Blending = false;
    CameraState m_BlendFrom;
    float m_BlendElapsed = 0;
    float m_BlendDuration = 0;
    kCAMERA_BLEND_STYLE m_BlendStyle = kCAMERA_BLEND_STYLE::EaseInOut;
};

} // namespace engine
