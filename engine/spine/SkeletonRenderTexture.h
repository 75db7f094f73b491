#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
}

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
    // The material the texture's quad is drawn with (null: the default one).
    const std::shared_ptr<Material>& QuadMaterial() const { return m_QuadMaterial; }
    void SetQuadMaterial(std::shared_ptr<Material> material) { m_QuadMaterial = std::move(material); }

private:
    Color m_Color = Color::White();
    std::shared_ptr<Material> m_QuadMaterial;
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
