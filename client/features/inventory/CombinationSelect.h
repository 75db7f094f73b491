#pragma once
#include "client/foundation/ui/SUI.h"

// The crafting selection screen. Here only the category it is opened on.
class CombinationSelect : public SUI {
public:
    BRACKWEN_CLASS_NAME("CombinationSelect")
    // 0 opens the default main category group.
    void UpdateUI(int mainCategoryGroup) {
        m_MainCategoryGroup = mainCategoryGroup;
        ++m_Updates;
    }
    using SUI::UpdateUI;
    int MainCategoryGroup() const { return m_MainCategoryGroup; }
    int Updates() const { return m_Updates; }

    static void RegisterTemplate();

private:
    int m_MainCategoryGroup = -1;
    int m_Updates = 0;
};
