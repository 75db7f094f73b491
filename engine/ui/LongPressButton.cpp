/*
 * Times a press of button 0 in Update and, once it lasts the set duration, reports it once and
 * swallows the click that follows.
 */
#include "engine/ui/LongPressButton.h"

#include "engine/core/Time.h"

namespace engine {

void LongPressButton::OnPointerDown(PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    if (eventData.Button != 0 || !IsInteractable()) return;
    m_Holding = true;
    m_Fired = false;
    m_Held = 0;
}

void LongPressButton::OnPointerUp(PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    m_Holding = false;
}

void LongPressButton::OnPointerExit(PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    m_Holding = false;
}

void LongPressButton::OnPointerClick(PointerEventData& eventData) {
    // Clearing the flag here lets the next click through.
    if (m_Fired) {
        m_Fired = false;
        return;
    }
    Button::OnPointerClick(eventData);
}

void LongPressButton::Update() {
    if (!m_Holding || m_Fired) return;
    if (!IsInteractable()) {
        m_Holding = false;
        return;
    }
    m_Held += Time::UnscaledDeltaTime();
    if (m_Held >= m_Duration) {
        // Set before the handlers run, so if one disables the button, the reset in OnDisable
        // stands.
        m_Fired = true;
        m_Holding = false;
        m_OnLongPress.Invoke();
    }
}

void LongPressButton::OnDisable() {
    m_Holding = false;
    m_Fired = false;
    Button::OnDisable();
}

} // namespace engine
