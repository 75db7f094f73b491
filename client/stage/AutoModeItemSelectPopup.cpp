#include "client/stage/AutoModeItemSelectPopup.h"

#include "client/foundation/ui/UIInstanceManager.h"

void AutoModeItemSelectPopup::UpdateSelectPopup(const std::vector<int>& itemIDs) { m_ItemIDs = itemIDs; }

void AutoModeItemSelectPopup::OnSelectedItem(int itemID) {
    m_SelectItemID = itemID;
    OnEscapeEvent();
}

void AutoModeItemSelectPopup::OnEscapeEvent() {
    if (m_Closing) return;
    m_Closing = true;
    UpdateUI(false, false);
    OnSelectItem.Invoke(m_SelectItemID);
    UIInstanceManager::Instance()->Destroy<AutoModeItemSelectPopup>();
}
