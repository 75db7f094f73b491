#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    ++m_PressCount;
    // A listener may destroy this button; nothing below touches it afterwards.
    m_OnClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != 0) return;
    Press();
}

} // namespace engine
