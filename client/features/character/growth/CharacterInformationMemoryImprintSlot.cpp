#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"

void CharacterInformationMemoryImprintSlot::UpdateUI(int index, bool isUnlocked) {
    m_Index = index;
    m_IsUnlocked = isUnlocked;
    if (engine::SceneObject* lock = m_ObjectOfLock.Get()) lock->SetActive(!isUnlocked);
}

void CharacterInformationMemoryImprintSlot::UpdateSelect(bool isOn) {
    m_IsSelected = isOn;
    if (engine::SceneObject* select = m_ObjectOfSelect.Get()) select->SetActive(isOn);
}

void CharacterInformationMemoryImprintSlot::OnTouchSlot() {
    if (m_OnTouchCallback) m_OnTouchCallback(m_Index);
}
