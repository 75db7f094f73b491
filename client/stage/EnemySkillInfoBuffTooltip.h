#pragma once
#include "client/foundation/ui/SUI.h"

class EnemySkillInfoBuffSlot;

// The buff tooltip of the enemy information and battle screens. Here only its
// type, which battle widgets test a touch against, and its showing for a buff
// slot of a skill entry.
class EnemySkillInfoBuffTooltip : public SUI {
public:
    BRACKWEN_CLASS_NAME("EnemySkillInfoBuffTooltip")

    // The slot shown for; none when the sender was not a buff slot.
    engine::Ref<EnemySkillInfoBuffSlot> m_Slot;

    using SUI::Show;
    void Show(EnemySkillInfoBuffSlot* slot);

protected:
    bool WantsUpdate() const override { return false; }
};
