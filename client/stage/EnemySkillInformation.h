#pragma once
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EnemySkillInfoBuffSlot;

// A skill entry of the enemy information screens and the battle's order
// information popup: its order number, the skill's name, type, description at
// the level and the buffs it attaches, on a background alternating by order.
class EnemySkillInformation : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("EnemySkillInformation")
    static constexpr int kTEXT_TITLE_FALLBACK = 357026;
    static constexpr int kTEXT_DESC_FALLBACK = 357027;

    engine::Ref<engine::Text> m_TextOrder, m_TextName, m_TextLevel;
    engine::Ref<engine::Text> m_TitleText, m_DescText, m_TypeText;
    engine::Color m_OddBackground{1, 1, 1, 1};
    engine::Color m_EvenBackground{0, 0, 0, 1};
    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::Transform> m_BuffSlotLayout;
    int m_Level = 0;
    int m_Order = 0;
    const SkillData* m_SkillData = nullptr;

    // Level 0 shows no level.
    void UpdateSkillInfo(int level, int order, const SkillData* skill);
    // The icons of the skill's buffs with an index; the layout shows while the
    // skill lists any buff at all.
    void UpdateSkillBuff(const SkillData* skill);
    const std::vector<EnemySkillInfoBuffSlot*>& BuffSlots() const { return m_BuffSlots; }
    // The type's text: normal, active, special and the two passives; 0 otherwise.
    static int TypeTextIndex(kSkillType type);
    // Back to its pool.
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    void ClearBuffSlots();
    std::vector<EnemySkillInfoBuffSlot*> m_BuffSlots;
};

// A buff of a skill entry; a touch asks its screen for the buff tooltip.
class EnemySkillInfoBuffSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("EnemySkillInfoBuffSlot")
    const BuffData* m_BuffData = nullptr;

protected:
    bool WantsUpdate() const override { return false; }
};
