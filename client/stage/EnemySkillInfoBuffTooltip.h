#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/scene/Transform.h"

struct BuffData;

// The buff tooltip of the enemy information and battle screens.
class EnemySkillInfoBuffTooltip : public SUI {
public:
    BRACKWEN_CLASS_NAME("EnemySkillInfoBuffTooltip")

    // Shows the tooltip for the buff of the icon at `tr`.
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
