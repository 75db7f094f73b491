#pragma once
#include <memory>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/battle/TouchEventButton.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Resources.h"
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
    // The buff icon; a plain one when the row's template names none.
    std::shared_ptr<const engine::Template> m_BuffSlotOrigin;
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

// A buff of a skill entry. A touch asks the enemy information screen for the
// buff tooltip, a long press the battle's order information popup; losing the
// selection hides that tooltip unless the touch went to it.
class EnemySkillInfoBuffSlot : public TouchEventButton, public engine::IDeselectHandler {
public:
    BRACKWEN_CLASS_NAME("EnemySkillInfoBuffSlot")
    engine::Ref<engine::Image> m_BuffIcon;
    // The touch button whose long press opens the battle's tooltip; the icon's own when unset.
    engine::Ref<TouchEventButton> BtnOnTouchBuff;
    ::Buff m_Buff;
    const BuffData* m_BuffData = nullptr;

    const ::Buff& Buff() const { return m_Buff; }
    void UpdateSlot(const ::Buff& buff);
    void OnTouch();
    void OnInGameTouch();
    void OnInGameDeselect(engine::PointerEventData& eventData);
    // Both screens' deselect: each notice reaches only a screen that is open.
    void OnDeselect(engine::PointerEventData& eventData) override;
    // Whether a buff tooltip lies under the pointer, on any canvas.
    static bool IsTooltipUnderPointer();
    void DisposeObject() override;

protected:
    void Start() override;
};
