/*
 * Shows one challenge condition as a lit and an unlit version with the same text, of which
 * UpdateActive leaves just one active.
 */
#include "client/features/formation/ChallengeDamageOnOffSlot.h"

#include "client/data/tables/DungeonTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"

void ChallengeDamageOnOffSlot::UpdateUI(const ChallengeDamageData* data) {
    m_Data = data;
    const std::string text = data ? TextManager::Instance()->GetBundleText(data->Challenge_Desc) : std::string();
    if (engine::Text* on = m_OnDesc.Get()) on->SetText(text);
    if (engine::Text* off = m_OffDesc.Get()) off->SetText(text);
    // A slot starts unlit after each bind, so UpdateActive(true) has to come after UpdateUI.
    UpdateActive(false);
}

void ChallengeDamageOnOffSlot::UpdateActive(bool isOn) {
    m_IsOn = isOn;
    if (engine::SceneObject* on = m_OnRoot.Get()) on->SetActive(isOn);
    if (engine::SceneObject* off = m_OffRoot.Get()) off->SetActive(!isOn);
}

void ChallengeDamageOnOffSlot::DisposeObject() {
    // Cleared before the push so that a pooled slot keeps no pointer to its old condition.
    m_Data = nullptr;
    Pooling::Instance()->Push<ChallengeDamageOnOffSlot>(this);
}
