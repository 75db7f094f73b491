#pragma once
#include <memory>
#include <vector>

#include "client/battle/SkillBuffData.h"
#include "client/battle/TouchEventButton.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EnemySkillInfoBuffTooltip;

// The icon of one buff on a HUD widget, with its remaining count. A long press
// asks the battle screen for the buff's tooltip; a later touch on no tooltip
// asks it to hide the tooltip again.
class UIBattleHudBuff : public TouchEventButton, public engine::IDeselectHandler {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudBuff")
    using IconList = std::vector<engine::Ref<UIBattleHudBuff>>;
    // The icon's own template; the icons placed on a host's template are copies of it.
    static constexpr const char* kTEMPLATE_PATH = "Prefabs/InGame/BattleHud/BattleHudBuff";

    ::Buff buff;
    const BuffData* buffTableData = nullptr;
    engine::Ref<EnemySkillInfoBuffTooltip> m_BuffTooltip;
    engine::Ref<engine::SceneObject> m_buffObj;
    engine::Ref<engine::Image> m_buffIconImage;
    engine::Ref<engine::Text> m_buffCount;
    engine::Ref<engine::SceneObject> m_deBuffObj;
    engine::Ref<engine::Image> m_debuffIconImage;
    engine::Ref<engine::Text> m_debuffCount;
    engine::Ref<TouchEventButton> BtnOnTouchBuff, BtnOnTouchdBuff;
    std::shared_ptr<SkillBuffData> m_buffData;

    // Keeps the record only when its buff shows an effect.
    void InitData(const std::shared_ptr<SkillBuffData>& record);
    // The entry and row alone (the skill tooltip's icons carry no record).
    void SetEntry(const ::Buff& entry, const BuffData* row);
    void SetBuff(bool isView);
    void SetDeBuff(bool isView);
    void SetBuffCount(int count);
    void SetdeBufftCount(int count);
    void SetBerserk();
    void OnInGameTouch();
    void OnInGameDeselect(engine::PointerEventData& eventData);
    void OnDeselect(engine::PointerEventData& eventData) override { OnInGameDeselect(eventData); }
    // Asks the battle screen to hide the buff tooltip unless the pointer is on one.
    static void HideTooltipUnlessPointedAt();

    // ---- The icon row of a host widget (character slot, HP bar, boss panel, tooltip) ----
    // Copies the template into the row for the record: none when the record's
    // buff shows no effect, or (destroyed, with `missingLog` logged when set)
    // when the copy has no icon. The host decides on berserk looks and the row.
    static UIBattleHudBuff* AddToRow(engine::SceneObject* row, const engine::Template* iconTemplate, IconList& list,
                                     const std::shared_ptr<SkillBuffData>& record, const char* missingLog);
    // The icon of the buff id leaves the list; null when there is none.
    static engine::Ref<UIBattleHudBuff> TakeFromRow(IconList& list, int buffId);
    // The count of the buff id's icon: buffs on the buff look, debuffs on the debuff look.
    static void CountInRow(const IconList& list, int buffIndex, int buffCount);
    static void ShowRow(engine::SceneObject* row, const IconList& list);
    // Buffs take the buff look, debuffs the debuff look, berserk rows neither.
    void ApplyLook(kBuffType type);

protected:
    void Start() override;
};

// The skill tooltip the battle screen opens for a skill button: the skill's
// name, kind and description at the acting esper's level, and its buffs.
class UIToolTip : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIToolTip")
    static constexpr int kTEXT_NORMAL = 310009;
    static constexpr int kTEXT_ACTIVE = 310010;
    static constexpr int kTEXT_SPECIAL = 310011;
    static constexpr int kTEXT_GUIDING = 310021;

    engine::Ref<engine::Text> textName, textType, textInfo;
    engine::Ref<engine::SceneObject> lineObj, m_buffObj;
    std::shared_ptr<const engine::Template> m_BattleHudBuff;
    UIBattleHudBuff::IconList m_BattleHudBuffList;

    void InitToolTip(bool isView);
    void SetSkillInfo(const SkillData& skill);
    void OnTouchEnd() { Hide(); }

protected:
    bool WantsUpdate() const override { return false; }
};
