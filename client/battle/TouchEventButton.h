#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/routine/Routine.h"

// The battle screens' press button: it follows one pointer and reports a
// click, a long click (held longer than the threshold in unscaled time), a
// press and a release. A drag past the tolerance ends the press silently, and
// after the application comes back the first release raises no click and
// presses are ignored for a moment, so a stray touch does not act.
class TouchEventButton : public SUI,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    BRACKWEN_CLASS_NAME("TouchEventButton")
    static constexpr float kFOCUS_BLOCK_SECONDS = 0.12f;

    float longPressThreshold = 0.7f;
    float moveTolerance = 12.0f;
    engine::Event<> OnClick;
    engine::Event<> OnLongClick;
    engine::Event<> OnPress;
    engine::Event<> OnRelease;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool IsPointerDown() const { return _isPointerDown; }

    // Ends the tracked press; with cancelClick the release that follows raises no click.
    void CancelLongPress(bool cancelClick);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    // The event system's cancel of a press (not a pointer event of its own here).
    virtual void OnCancel(engine::PointerEventData& eventData);
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    // Taken so that the event system hands this button its drags.
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}

protected:
    virtual void HandleClick() { OnClick.Invoke(); }
    virtual void HandleLongClick() { OnLongClick.Invoke(); }
    virtual void HandlePress() { OnPress.Invoke(); }
    virtual void HandleRelease() { OnRelease.Invoke(); }

    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine LongPressRoutine();
    void LoseFocus();
    void RegainFocus();

    bool _isPointerDown = false;
    bool _longTriggered = false;
    int _pointerId = -1;
    engine::Vector2 _startPos;
    engine::RoutineHandle _pressCo;
    bool _interactable = true;
    double _blockInputUntil = 0;
    bool _suppressNextClick = false;
};
