/*
 * Pushes state into two small overview widgets, a tinted icon and a formatted stat text; a write
 * is skipped when its reference resolves to nothing.
 */
#include "client/features/formation/UICharOverviewWidgets.h"

#include "client/features/formation/BattleReadySlot.h"
#include "platform/Format.h"

void UICharOverviewPromotionLevel::UpdateLevel(bool isActive) {
    if (engine::Image* icon = m_Icon.Get()) icon->SetColor(isActive ? m_EnableColor : m_DisableColor);
}

void UICharOverviewStatSlot::UpdateText(float statValue) {
    // With the default format "{0}" the number makes up the whole text.
    if (engine::Text* text = m_StatText.Get()) text->SetText(platform::Format(m_StatFormat, {statValue}));
}

void UICharOverviewStatSlot::UpdateText(const ActorData* data) {
    if (engine::Text* text = m_StatText.Get(); text && BattleReadySlot::IsEmptyActor(data)) text->SetText(kEMPTY_TEXT);
}

void UICharOverviewStatSlot::UpdateText(const UserGuideData*) {}
