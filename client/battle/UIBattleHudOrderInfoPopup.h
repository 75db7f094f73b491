#pragma once
#include "client/battle/UnitBaseData.h"
#include "client/foundation/ui/SUI.h"

// The information popup of one entry of the turn-order strip.
class UIBattleHudOrderInfoPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudOrderInfoPopup")

    // Fills the popup for the entry.
    void InitData(const UnitBaseData& entry) { m_Entry = entry; }
    const UnitBaseData& Entry() const { return m_Entry; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    UnitBaseData m_Entry;
};
