#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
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
    // The camera the skeleton is drawn with into the texture (null: none set).
    Camera* TargetCamera() const { return m_TargetCamera.Get(); }
    void SetTargetCamera(Camera* camera);

private:
    Color m_Color = Color::White();
    std::shared_ptr<Material> m_QuadMaterial;
    Ref<Camera> m_TargetCamera;
};

// Fades the render texture on its object out over FadeoutSeconds once enabled, then raises
// OnFadeoutComplete and disables itself. Enabling it again starts a new fade from opaque. Under
// manual control it leaves the alpha to its owner and does nothing by itself.
class SkeletonRenderTextureFadeout : public Behaviour {
public:
    bool ManualControl() const { return m_ManualControl; }
    void SetManualControl(bool manual) { m_ManualControl = manual; }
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
    bool m_ManualControl = false;
    engine::Event<SkeletonRenderTextureFadeout&> m_OnComplete;
};

} // namespace engine::spine
