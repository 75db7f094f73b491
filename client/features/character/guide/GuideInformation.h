#pragma once
#include <functional>

#include "client/foundation/ui/SUI.h"

// The guide information screen. Its pages join with the guide screen's own
// work; it keeps the view it was last asked for and closes on escape.
class GuideInformation : public SUI {
public:
    BRACKWEN_CLASS_NAME("GuideInformation")

    // The equip view for the esper of the table id; `disposeCallback` runs when the screen goes.
    void UpdateEquipUI(int esperIndex, std::function<void()> disposeCallback);
    using SUI::UpdateUI;
    void OnEscapeEvent() override;

    int EquipEsperIndex() const { return m_EquipEsperIndex; }
    int EquipViews() const { return m_EquipViews; }

    static void RegisterTemplate();

private:
    int m_EquipEsperIndex = 0;
    int m_EquipViews = 0;
};
