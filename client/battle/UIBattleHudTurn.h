#pragma once
#include "client/foundation/core/SBehaviour.h"

// The round label's component of the battle screen's template; the screen writes the label itself.
class UIBattleHudTurn : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudTurn")

protected:
    bool WantsUpdate() const override { return false; }
};
