#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::spine {

class SkeletonPlayer;

// Draws the skeleton on its object into a texture first, then shows that texture with one colour
// and alpha, so overlapping parts fade as a whole. Nothing is drawn; the values are kept.
class SkeletonRenderTexture : public Behaviour {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    // The skeleton component on the same object, or null.
    SkeletonPlayer* GetSkeleton() const;

private:
    Color m_Color = Color::White();
};

// Fades the render texture on its object out over FadeoutSeconds once enabled, then raises
// OnFadeoutComplete and disables itself. Enabling it again starts a new fade from opaque.
class SkeletonRenderTextureFadeout : public Behaviour {
public:
    float FadeoutSeconds() const { return m_FadeoutSeconds; }
    void SetFadeoutSeconds(float seconds) { m_FadeoutSeconds = seconds > 0 ? seconds : 0; }
    float RemainingSeconds() const { return m_Remaining; }
    engine::Event<SkeletonRenderTextureFadeout&>& OnFadeoutComplete() { return m_OnComplete; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetTextureAlpha(float alpha) const;

    float m_FadeoutSeconds = 2;
    float m_Remaining = 0;
    engine::Event<SkeletonRenderTextureFadeout&> m_OnComplete;
};

} // namespace engine::spine
