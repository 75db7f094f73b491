/*
 * Keeps one frame slot showing either an item's frame or the common frame, and passes the frame's
 * index to a callback when its toggle goes on. UpdateUI and UpdateAsDefault choose between the two
 * states, and FrameIndex turns the state back into the index handed on. ForceToggleOn does the
 * same switch from code, with or without the callback.
 */
#include "client/features/profile/ProfileFrameSlot.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/services/render/ResourcesLoad.h"

bool IsUsableFrame(int frameIndex) { return frameIndex == 0 || DataManager::Instance()->GetUserItemQty(frameIndex) > 0; }

void ProfileFrameSlot::UpdateUI(const Item* data) {
    m_Data = data;
    m_IsDefaultSlot = false;
    m_Index = data ? data->Index : 0;
    if (data) ResourcesLoad::UpdateFrameImage(m_FrameOfIcon.Get(), data->Index, false);
    if (auto* lock = m_ObjectOfLock.Get()) lock->SetActive(data && DataManager::Instance()->GetUserItemQty(data->Index) < 1);
}

void ProfileFrameSlot::UpdateAsDefault(const std::shared_ptr<engine::Sprite>& icon) {
    m_Data = nullptr;
    m_Index = 0;
    m_IsDefaultSlot = true;
    if (auto* lock = m_ObjectOfLock.Get()) lock->SetActive(false);
    if (auto* image = m_FrameOfIcon.Get()) {
        if (icon) image->SetSprite(icon);
        else DrawCommonFrame(image);
    }
}

void ProfileFrameSlot::SetToggleGroup(engine::ToggleGroup* group, int index) {
    m_Index = index;
    if (auto* toggle = m_Toggle.Get()) {
        // Switched off silently before joining the group, so a reused slot that was still on
        // neither reports nor competes with the group's current choice.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
    }
}

void ProfileFrameSlot::UpdateSelected(bool isSelected) {
    if (auto* selected = m_ObjectOfSelected.Get()) selected->SetActive(isSelected);
}

// Reads the item rather than m_Index, which SetToggleGroup can overwrite.
int ProfileFrameSlot::FrameIndex() const { return m_IsDefaultSlot || !m_Data ? 0 : m_Data->Index; }

void ProfileFrameSlot::OnToggleSlot(bool isOn) {
    if (isOn && m_OnTouchFrameCallback) m_OnTouchFrameCallback(FrameIndex());
}

void ProfileFrameSlot::ForceToggleOn(bool notify) {
    auto* toggle = m_Toggle.Get();
    if (!toggle) return;
    if (notify) {
        // Already on, the toggle raises nothing; the choice must still be handed on.
        if (toggle->IsOn()) OnToggleSlot(true);
        else toggle->SetIsOn(true);
    } else {
        toggle->SetIsOnWithoutNotify(true);
    }
}
