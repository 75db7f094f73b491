#pragma once
#include "client/foundation/ui/SUI.h"

// The mailbox. Here only the tab it is shown on.
class Mail : public SUI {
public:
    BRACKWEN_CLASS_NAME("Mail")
    // A mail of type Character is on the Character tab, every other on Normal.
    enum class kTAB_TYPE { Normal = 0, Character = 3 };

    void UpdateUI(kTAB_TYPE tabType) {
        m_TabType = tabType;
        ++m_Updates;
    }
    using SUI::UpdateUI;
    kTAB_TYPE TabType() const { return m_TabType; }
    int Updates() const { return m_Updates; }

private:
    kTAB_TYPE m_TabType = kTAB_TYPE::Normal;
    int m_Updates = 0;
};
