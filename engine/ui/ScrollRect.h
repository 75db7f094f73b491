#pragma once
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Camera;
class Transform;

enum class kMOVEMENT_TYPE { Unrestricted, Elastic, Clamped };

using ScrollRectEvent = UIEvent<Vector2>;

// A content rectangle moved inside a viewport by drags, the wheel and code.
// Normalised positions run from 0 (left, bottom) to 1 (right, top). Released
// content glides with its velocity (inertia) and is pulled back inside
// (elastic) or kept inside (clamped).
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Transform* Content() const { return m_Content.Get(); }
    void SetContent(Ref<Transform> t) { m_Content = std::move(t); }
    // The own rectangle when no viewport is set.
    Transform* Viewport() const;
    void SetViewport(Ref<Transform> t) { m_Viewport = std::move(t); }
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool v) { m_Horizontal = v; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool v) { m_Vertical = v; }
    kMOVEMENT_TYPE MovementType() const { return m_Movement; }
    void SetMovementType(kMOVEMENT_TYPE m) { m_Movement = m; }
    float Elasticity() const { return m_Elasticity; }
    void SetElasticity(float e) { m_Elasticity = e; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool v) { m_Inertia = v; }
    float DecelerationRate() const { return m_Deceleration; }
    void SetDecelerationRate(float r) { m_Deceleration = Clamp01(r); }
    float ScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float s) { m_ScrollSensitivity = s; }
    Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }
    ScrollRectEvent& OnValueChanged() { return m_OnValueChanged; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPositionOnAxis(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPositionOnAxis(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }

    // The content's and the viewport's rectangles in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // After the content moved (drag, glide, code); the recycling list refills here.
    virtual void OnContentMoved() {}

    float NormalizedPositionOnAxis(int axis) const;
    void SetNormalizedPositionOnAxis(float value, int axis);
    void SetContentPosition(Vector2 localPosition);
    Vector2 ContentPosition() const;
    // How far the content would stand outside the allowed bounds after a move.
    Vector2 CalculateOffset(Vector2 delta) const;
    Camera* EventCamera() const;

    Ref<Transform> m_Content;
    Ref<Transform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    kMOVEMENT_TYPE m_Movement = kMOVEMENT_TYPE::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_Deceleration = 0.135f;
    float m_ScrollSensitivity = 1;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PointerStartLocal;
    Vector2 m_ContentStartPosition;
    Vector2 m_PrevPosition;
    bool m_HasPrev = false;
    ScrollRectEvent m_OnValueChanged;
};

} // namespace engine
