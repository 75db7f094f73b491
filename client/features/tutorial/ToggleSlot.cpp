/*
 * Paints icon and text in one colour, skipping whichever of them isn't set.
 */
#include "client/features/tutorial/ToggleSlot.h"

void ToggleSlot::OnToggle(bool isOn) {
    const engine::Color colour = isOn ? m_OnColor : m_DefaultColor;
    if (engine::Image* icon = m_Icon.Get()) icon->SetColor(colour);
    if (engine::Text* text = m_Text.Get()) text->SetColor(colour);
}
