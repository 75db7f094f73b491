#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/scene/Transform.h"

struct BuffData;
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
    // Shows the tooltip for the buff of the battle icon at `tr`.
    void InGameShow(engine::Transform* tr, const BuffData* buffData) {
        m_Anchor = tr;
        m_BuffData = buffData;
        Show();
    }
    const BuffData* ShownBuff() const { return m_BuffData; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Ref<engine::Transform> m_Anchor;
    const BuffData* m_BuffData = nullptr;
};
