/*
 * Keeps one step's index, lock and selection state, shows them through optional scene objects, and
 * reports touches to its owner.
 */
#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"

#include "client/services/sound/SoundManager.h"

void CharacterInformationMemoryImprintSlot::UpdateUI(int index, bool isUnlocked) {
    m_Index = index;
    m_IsUnlocked = isUnlocked;
    if (engine::SceneObject* lock = m_ObjectOfLock.Get()) lock->SetActive(!isUnlocked);
    if (engine::SceneObject* unlock = m_ObjectOfUnLock.Get()) unlock->SetActive(isUnlocked);
}

void CharacterInformationMemoryImprintSlot::UpdateSelect(bool isOn) {
    m_IsSelected = isOn;
    if (engine::SceneObject* select = m_ObjectOfSelect.Get()) select->SetActive(isOn);
    for (const auto& obj : m_ListOfSelectObject)
        if (engine::SceneObject* o = obj.Get()) o->SetActive(isOn);
}

void CharacterInformationMemoryImprintSlot::OnTouchSlot() {
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    // Locked steps are reported too, so the receiver decides what a locked step does. The index is
    // whatever UpdateUI stored last.
    if (m_OnTouchCallback) m_OnTouchCallback(m_Index);
}
