#pragma once
#include "client/foundation/ui/SUI.h"

// The popup where the player equips titles. Here only what the profile calls:
// its redraw, counted, and closing.
class UserTitleChangePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UserTitleChangePopup")
    void UpdateUI() { ++m_Updates; }
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    int Updates() const { return m_Updates; }

private:
    int m_Updates = 0;
};
