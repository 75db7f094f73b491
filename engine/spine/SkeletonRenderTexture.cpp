/*
 * Holds the fade's countdown: enabling sets it to the full time, and Update turns what is left
 * into an alpha.
 */
#include "engine/spine/SkeletonRenderTexture.h"

#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/spine/SkeletonPlayer.h"

namespace engine::spine {

SkeletonPlayer* SkeletonRenderTexture::GetSkeleton() const { return GetSceneObject()->GetComponent<SkeletonPlayer>(); }

void SkeletonRenderTexture::SetTargetCamera(Camera* camera) { m_TargetCamera = Ref<Camera>(camera); }

void SkeletonRenderTextureFadeout::SetTextureAlpha(float alpha) const {
    if (auto* texture = GetComponent<SkeletonRenderTexture>()) texture->SetAlpha(alpha);
}

void SkeletonRenderTextureFadeout::OnEnable() {
    if (m_ManualControl) return;
    m_Remaining = m_FadeoutSeconds;
    SetTextureAlpha(1);
}

void SkeletonRenderTextureFadeout::Update() {
    if (m_ManualControl) return;
    // With the presentation off this takes away everything left, so the fade completes in one
    // update.
    m_Remaining -= Presentation::Enabled() ? Time::DeltaTime() : m_Remaining;
    if (m_Remaining > 0) {
        // With 0.5 of 2 seconds left the alpha is 0.25.
        SetTextureAlpha(m_Remaining / m_FadeoutSeconds);
        return;
    }
    m_Remaining = 0;
    SetTextureAlpha(0);
    // Disabled before the event, so a listener that enables it again is not undone.
    SetEnabled(false);
    m_OnComplete.Invoke(*this);
}

} // namespace engine::spine
