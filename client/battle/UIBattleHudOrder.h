#pragma once
#include "client/foundation/core/SBehaviour.h"

// The HUD's turn-order strip.
class UIBattleHudOrder : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudOrder")

    // Places the slots; the slots come with the strip's own widgets, so there is nothing to place yet.
    void UpdateSlotLayout() {}

protected:
    bool WantsUpdate() const override { return false; }
};
