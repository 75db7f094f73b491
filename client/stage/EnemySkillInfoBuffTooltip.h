#pragma once
#include "client/foundation/ui/SUI.h"

// The buff tooltip of the enemy information and battle screens. Here only its
// type: battle widgets test whether a touch landed on it.
class EnemySkillInfoBuffTooltip : public SUI {
public:
    BRACKWEN_CLASS_NAME("EnemySkillInfoBuffTooltip")

protected:
    bool WantsUpdate() const override { return false; }
};
