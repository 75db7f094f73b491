#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"

// The console's floating button: it can be dragged anywhere on its canvas and
// always comes to rest against the nearest edge; a click opens the console.
// Its place is kept as a fraction of the canvas, so a new canvas size keeps it
// on the same edge.
class CheatFlyingButton : public SBehaviour,
                          public engine::IPointerClickHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    BRACKWEN_CLASS_NAME("CheatFlyingButton")
    // The slide to the edge takes a quarter of a second of real time.
    static constexpr float kSLIDE_SPEED = 4;

    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Transform> m_ButtonRectTransform;
    engine::Vector2 m_CanvasSize;
    engine::Vector2 m_HalfSize;
    bool m_IsPopupBeingDragged = false;
    engine::Vector2 m_NormalizedPosition;
    engine::RoutineHandle m_MoveToPosCoroutine;

    // The resting place of a button whose centre is at `position` (from the
    // canvas centre): against the nearest edge, wholly inside the canvas.
    static engine::Vector2 SnapToEdge(engine::Vector2 position, engine::Vector2 canvasSize, engine::Vector2 halfSize);

    void UpdatePosition(bool immediately);
    engine::Routine MoveToPosAnimation(engine::Vector2 target);
    bool IsSliding() const { return m_MoveToPosCoroutine != nullptr; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Measure();
    void StopSlide();
};
