#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Canvas;
class Material;

// Something a canvas draws: a colour, a material, whether it takes raycasts.
// Nothing is drawn; the values are kept for the game and the dump.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return m_Color; }
    virtual void SetColor(Color c) { m_Color = c; }
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float a);
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool v) { m_RaycastTarget = v; }
    // Grows (positive) or shrinks the raycast area: left, bottom, right, top.
    Vector4 RaycastPadding() const { return m_RaycastPadding; }
    void SetRaycastPadding(Vector4 p) { m_RaycastPadding = p; }

    // The shared material (null means the default UI material).
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> m) { m_Material = std::move(m); m_OwnMaterial = false; }
    // A copy of the shared material owned by this graphic, made on first use,
    // so that changes leave other graphics alone. Null without a material.
    std::shared_ptr<Material> GetMaterialInstance();
    bool HasOwnMaterial() const { return m_OwnMaterial; }

    // The nearest active and enabled canvas above (or on) this object.
    Canvas* GetCanvas() const;
    // The screen point is inside the rectangle (padding applied).
    bool ContainsScreenPoint(Vector2 screenPoint, Camera* eventCamera) const;
    // Whether the point hits this graphic once the filters above it are asked:
    // groups that do not block raycasts and masks that clip the point away.
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;

    // Sizes the rectangle to the content's natural size (a sprite's pixels).
    virtual void SetNativeSize() {}
    // Transitions tint the renderer, not the colour the game set. Fades are
    // immediate: nothing is drawn between.
    Color RendererColor() const { return m_RendererColor; }
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    void SetAllDirty() { ++m_DirtyCount; }
    void SetVerticesDirty() { ++m_DirtyCount; }
    void SetMaterialDirty() { ++m_DirtyCount; }
    int DirtyCount() const { return m_DirtyCount; }

protected:
    Color m_Color = Color::White();
    Color m_RendererColor = Color::White();
    bool m_RaycastTarget = true;
    Vector4 m_RaycastPadding;
    std::shared_ptr<Material> m_Material;
    bool m_OwnMaterial = false;
    int m_DirtyCount = 0;
};

// A graphic that masks can clip.
class MaskableGraphic : public Graphic {
public:
    bool Maskable() const { return m_Maskable; }
    void SetMaskable(bool v) { m_Maskable = v; }
    // Some enabled mask above clips this graphic.
    bool IsMasked() const;

protected:
    bool m_Maskable = true;
};

} // namespace engine
