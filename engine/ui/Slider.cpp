/*
 * Keeps a number within two limits and ties it to a fill and a handle rectangle. Values from code
 * and from the pointer both end in Set, which clamps, stores, moves the anchors and then notifies.
 * A drag is first turned into a fraction of the track, and the fraction into a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// The limits are sorted first because std::clamp needs low <= high, while the minimum may be set
// above the maximum. With limits 10 and 0, an input of 12 gives 10.
float Slider::ClampValue(float v) const {
    v = std::clamp(v, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
    return m_WholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    if (m_Value == v) {
        // The anchors can be out of date even when the value is not: 5 in 0..10 sits at 0.5, but
        // at 0.25 once the maximum is 20.
        UpdateVisuals();
        return;
    }
    m_Value = v;
    // The value and the anchors are updated before listeners run, so a listener that reads the
    // slider sees the new state.
    UpdateVisuals();
    if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Slider::SetMinValue(float v) {
    m_MinValue = v;
    // Passing the current value through Set again pulls it inside the new limit; listeners hear of
    // it only if it changed.
    Set(m_Value, true);
}

void Slider::SetMaxValue(float v) {
    m_MaxValue = v;
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool v) {
    m_WholeNumbers = v;
    Set(m_Value, true);
}

float Slider::NormalizedValue() const {
    if (m_MinValue == m_MaxValue) return 0;
    return InverseLerp(m_MinValue, m_MaxValue, m_Value);
}

// With limits 0 and 10 and whole numbers on, 0.26 becomes 2.6 and is stored as 3.
void Slider::SetNormalizedValue(float v) { SetValue(LerpUnclamped(m_MinValue, m_MaxValue, Clamp01(v))); }

void Slider::SetDirection(kSLIDER_DIRECTION d) {
    m_Direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(Ref<Transform> t) {
    m_FillRect = std::move(t);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<Transform> t) {
    m_HandleRect = std::move(t);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = m_Direction == kSLIDER_DIRECTION::LeftToRight || m_Direction == kSLIDER_DIRECTION::RightToLeft ? 0 : 1;
    bool reverse = m_Direction == kSLIDER_DIRECTION::RightToLeft || m_Direction == kSLIDER_DIRECTION::TopToBottom;
    float n = NormalizedValue();
    auto setAxis = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    // The fill spans from the starting edge to the value. At 0.25 its anchors are 0 and 0.25, or
    // 0.75 and 1 when reversed; the other axis keeps its anchors.
    if (Transform* fill = m_FillRect.Get()) {
        Vector2 mn = fill->AnchorMin(), mx = fill->AnchorMax();
        if (reverse) {
            mn = setAxis(mn, 1 - n);
            mx = setAxis(mx, 1);
        } else {
            mn = setAxis(mn, 0);
            mx = setAxis(mx, n);
        }
        fill->SetAnchorMin(mn);
        fill->SetAnchorMax(mx);
    }
    if (Transform* handle = m_HandleRect.Get()) {
        float at = reverse ? 1 - n : n;
        handle->SetAnchorMin(setAxis(handle->AnchorMin(), at));
        handle->SetAnchorMax(setAxis(handle->AnchorMax(), at));
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // Anchors are fractions of the parent's rectangle, so the pointer is measured in that same
    // rectangle.
    Transform* area = m_HandleRect ? m_HandleRect->Parent() : m_FillRect ? m_FillRect->Parent() : GetTransform();
    if (!area) area = GetTransform();
    Canvas* canvas = GetComponentInParent<Canvas>();
    Camera* cam = canvas && canvas->RootCanvas()->RenderMode() != kRENDER_MODE::ScreenSpaceOverlay
                      ? canvas->RootCanvas()->WorldCamera()
                      : nullptr;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.Position, cam, local)) return;
    Rect r = area->GetRect();
    bool horizontal = m_Direction == kSLIDER_DIRECTION::LeftToRight || m_Direction == kSLIDER_DIRECTION::RightToLeft;
    float size = horizontal ? r.width : r.height;
    if (size <= 0) return;
    // A track 200 wide with r.x at -100 and the pointer at local -50 gives 50 / 200 = 0.25, or
    // 0.75 after the reversal below.
    float n = Clamp01(((horizontal ? local.x - r.x : local.y - r.y)) / size);
    if (m_Direction == kSLIDER_DIRECTION::RightToLeft || m_Direction == kSLIDER_DIRECTION::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.Button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on every move, since the slider may be switched off during a drag.
    if (eventData.Button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

} // namespace engine
