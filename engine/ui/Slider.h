/*
 * Declares a slider that adds a numeric range to the states and transitions of Selectable. The
 * public setters for the value and its limits lead to the private Set, while changes of direction
 * or rectangles only refresh the anchors. Pointer presses and drags share UpdateDrag.
 */
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Transform;

// The first two run along x and the others along y; RightToLeft and TopToBottom measure the value
// from the far edge.
enum class kSLIDER_DIRECTION { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

using SliderEvent = UIEvent<float>;

// A value between a minimum and a maximum, optionally whole. The fill and
// handle rectangles follow the value through their anchors.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    float MinValue() const { return m_MinValue; }
    void SetMinValue(float v);
    float MaxValue() const { return m_MaxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool v);
    float Value() const { return m_Value; }
    void SetValue(float v) { Set(v, true); }
    // Still clamps, rounds and moves the rectangles; only the event is held back.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    kSLIDER_DIRECTION Direction() const { return m_Direction; }
    void SetDirection(kSLIDER_DIRECTION d);
    SliderEvent& OnValueChanged() { return m_OnValueChanged; }

    Transform* FillRect() const { return m_FillRect.Get(); }
    void SetFillRect(Ref<Transform> t);
    Transform* HandleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(Ref<Transform> t);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);

    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    // Changed only by Set, after clamping.
    float m_Value = 0;
    kSLIDER_DIRECTION m_Direction = kSLIDER_DIRECTION::LeftToRight;
    SliderEvent m_OnValueChanged;
    // Either rectangle may be unset; updates skip it, and dragging falls back to the other's
    // parent or to the slider's own transform.
    Ref<Transform> m_FillRect;
    Ref<Transform> m_HandleRect;
};

} // namespace engine
