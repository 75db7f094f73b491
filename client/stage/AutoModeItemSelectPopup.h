#pragma once
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"

// The choice of a target-mode sweep's item among the stage's normal-clear
// rewards. Closing it, by a choice or the back key, reports the chosen id
// (0 for none) through OnSelectItem once.
class AutoModeItemSelectPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AutoModeItemSelectPopup")
    static inline engine::Event<int> OnSelectItem;

    void UpdateSelectPopup(const std::vector<int>& itemIDs);
    void OnSelectedItem(int itemID);
    void OnEscapeEvent() override;

    const std::vector<int>& ItemIDs() const { return m_ItemIDs; }
    int SelectItemID() const { return m_SelectItemID; }

private:
    std::vector<int> m_ItemIDs;
    int m_SelectItemID = 0;
    bool m_Closing = false;
};
