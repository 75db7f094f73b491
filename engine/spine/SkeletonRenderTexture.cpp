#include "engine/spine/SkeletonRenderTexture.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/spine/SkeletonPlayer.h"

namespace engine::spine {

SkeletonPlayer* SkeletonRenderTexture::GetSkeleton() const { return GetSceneObject()->GetComponent<SkeletonPlayer>(); }

void SkeletonRenderTextureFadeout::SetTextureAlpha(float alpha) const {
    if (auto* texture = GetComponent<SkeletonRenderTexture>()) texture->SetAlpha(alpha);
}

void SkeletonRenderTextureFadeout::OnEnable() {
    m_Remaining = m_FadeoutSeconds;
    SetTextureAlpha(1);
}

void SkeletonRenderTextureFadeout::Update() {
    m_Remaining -= Time::DeltaTime();
    if (m_Remaining > 0) {
        SetTextureAlpha(m_Remaining / m_FadeoutSeconds);
        return;
    }
    m_Remaining = 0;
    SetTextureAlpha(0);
    SetEnabled(false);
    m_OnComplete.Invoke(*this);
}

} // namespace engine::spine
