/*
 * Turns pointer events into press, click, long-click and release calls by following one pointer at
 * a time. OnPointerDown records the press and starts a routine that counts unscaled time, and
 * CancelLongPress is the shared way to end both. Losing focus or pausing goes through it too.
 */
#include "client/battle/TouchEventButton.h"

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"

void TouchEventButton::OnPointerDown(engine::PointerEventData& eventData) {
    // A second finger is ignored while the first is still tracked.
    if (engine::Time::UnscaledTime() < _blockInputUntil || _isPointerDown) return;
    _isPointerDown = true;
    _longTriggered = false;
    _pointerId = eventData.PointerId;
    _startPos = eventData.Position;
    HandlePress();
    // The press handlers may have turned the button off.
    if (_isPointerDown && IsActiveAndEnabled()) _pressCo = StartRoutine(LongPressRoutine());
}

engine::Routine TouchEventButton::LongPressRoutine() {
    float t = 0;
    while (t < longPressThreshold && _isPointerDown) {
        co_await engine::NextFrame();
        t += engine::Time::UnscaledDeltaTime();
    }
    // The handle is dropped before the handler runs, so a CancelLongPress made from inside it does
    // not stop this running routine.
    _pressCo.reset();
    if (t >= longPressThreshold && _isPointerDown && !_longTriggered) {
        _longTriggered = true;
        HandleLongClick();
        _isPointerDown = false;
    }
}

void TouchEventButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (!_isPointerDown || eventData.PointerId != _pointerId || !interactable()) return;
    // Passing false leaves _longTriggered as it was for the click test that follows.
    CancelLongPress(false);
    if (!_longTriggered && !_suppressNextClick) HandleClick();
    _suppressNextClick = false;
    HandleRelease();
}

void TouchEventButton::CancelLongPress(bool cancelClick) {
    if (_pressCo) {
        StopRoutine(_pressCo);
        _pressCo.reset();
    }
    _isPointerDown = false;
    // Borrows the long-click mark to swallow the click; the next OnPointerDown clears it.
    if (cancelClick) _longTriggered = true;
    _pointerId = -1;
}

void TouchEventButton::OnPointerExit(engine::PointerEventData& eventData) {
    if (!_isPointerDown || eventData.PointerId != _pointerId) return;
    CancelLongPress(true);
    HandleRelease();
}

void TouchEventButton::OnCancel(engine::PointerEventData&) {
    if (!_isPointerDown) return;
    CancelLongPress(true);
    HandleRelease();
}

void TouchEventButton::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!_isPointerDown || eventData.PointerId != _pointerId) return;
    // With the tolerance at 12, a move of (8, 8) is about 11.3 and keeps the press, while (10, 8)
    // is about 12.8 and ends it.
    if (engine::Vector2::Distance(_startPos, eventData.Position) > moveTolerance) CancelLongPress(false);
}

void TouchEventButton::OnDisable() { CancelLongPress(true); }

void TouchEventButton::OnApplicationFocus(bool focus) {
    if (focus) RegainFocus();
    else LoseFocus();
}

void TouchEventButton::OnApplicationPause(bool pause) {
    if (pause) LoseFocus();
    else RegainFocus();
}

void TouchEventButton::LoseFocus() {
    CancelLongPress(true);
    HandleRelease();
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
}

void TouchEventButton::RegainFocus() {
    _suppressNextClick = true;
    _blockInputUntil = engine::Time::UnscaledTime() + kFOCUS_BLOCK_SECONDS;
}
