#pragma once
#include "client/data/tables/SkillTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Text.h"

// A skill entry of the enemy information screens and the battle's order
// information popup: its order number, the skill's name and its level.
class EnemySkillInformation : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("EnemySkillInformation")

    engine::Ref<engine::Text> m_TextOrder, m_TextName, m_TextLevel;
    int m_Level = 0;
    int m_Order = 0;
    const SkillData* m_SkillData = nullptr;

    // Level 0 shows no level.
    void UpdateSkillInfo(int level, int order, const SkillData* skill);
    // Back to its pool.
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }
};

// A buff of a skill entry; a touch asks its screen for the buff tooltip.
class EnemySkillInfoBuffSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("EnemySkillInfoBuffSlot")
    const BuffData* m_BuffData = nullptr;

protected:
    bool WantsUpdate() const override { return false; }
};
