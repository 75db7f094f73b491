/*
 * Declares a drag handler whose bounds, inertia switch and decay rate are set from outside, while
 * the pointer events drive the movement. The state kept between events is the drag's starting
 * points, the velocity and the handle of the glide coroutine.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "client/foundation/core/SBehaviour.h"

// Moves a rectangle with the pointer, within bounds of its anchored position,
// and lets it glide on after release with a decaying speed.
class UIPanController : public engine::Behaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    BRACKWEN_CLASS_NAME("UIPanController")
    engine::Ref<engine::Transform> m_TargetToPan;

    engine::Vector2 MinPosition() const { return m_MinPosition; }
    void SetMinPosition(engine::Vector2 value) { m_MinPosition = value; }
    engine::Vector2 MaxPosition() const { return m_MaxPosition; }
    void SetMaxPosition(engine::Vector2 value) { m_MaxPosition = value; }
    bool IsInertia() const { return m_IsInertia; }
    void SetIsInertia(bool value) { m_IsInertia = value; }
    float InertiaDecay() const { return m_InertiaDecay; }
    void SetInertiaDecay(float value) { m_InertiaDecay = value; }

    virtual void OnBeginDrag(engine::PointerEventData& eventData) override;
    virtual void OnDrag(engine::PointerEventData& eventData) override;
    virtual void OnEndDrag(engine::PointerEventData& eventData) override;

    engine::Vector2 Velocity() const { return m_Velocity; }
    // The handle stays set after a glide ends by itself, so its running state has to be asked as
    // well.
    bool IsGliding() const { return m_InertiaCoroutine && m_InertiaCoroutine->IsRunning(); }

private:
    engine::Routine ApplyInertia();
    engine::Vector2 Clamp(engine::Vector2 position) const;
    bool ToCanvasLocal(const engine::PointerEventData& eventData, engine::Vector2& local) const;

    engine::Vector2 m_MinPosition;
    engine::Vector2 m_MaxPosition;
    bool m_IsInertia = false;
    // Share of the velocity lost per second of frame time; at 0 the velocity does not shrink.
    float m_InertiaDecay = 0;
    // Pointer position at the start of the drag, in canvas space or, if conversion failed, in
    // screen space.
    engine::Vector2 m_DragStartPos;
    engine::Vector2 m_StartPosition;
    // Anchored units per second, written by OnDrag and worn down by ApplyInertia.
    engine::Vector2 m_Velocity;
    engine::RoutineHandle m_InertiaCoroutine;
    engine::Ref<engine::Transform> m_CanvasRectTrans;
};
