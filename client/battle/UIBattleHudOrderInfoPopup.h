#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "client/battle/TouchEventButton.h"
#include "client/battle/UIBattleHudBuff.h"
#include "client/battle/UnitBaseData.h"
#include "client/data/tables/TableTypes.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class EnemySkillInfoBuffTooltip;
class EnemySkillInformation;

// One entry of the order information popup's column: the strip slot's
// portrait in a selected and an unselected look, darkened once it has acted.
class UIBattleHudOrderInfoSlot : public TouchEventButton {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudOrderInfoSlot")

    engine::Ref<engine::SceneObject> m_objOn, m_objOff;
    engine::Ref<engine::SceneObject> m_SpriteBlackBGOn, m_SpriteBlackBGOff;
    // Index 0 the selected look, 1 the unselected one.
    std::vector<engine::Ref<engine::Image>> m_OrderSlotFace, m_SpriteInnerLine;
    std::vector<engine::Ref<UIGradient>> m_OrderSlotBg;
    engine::Ref<engine::SceneObject> m_CurrentOrder;
    engine::Ref<engine::SceneObject> PlayerTargetIocn, EnemyTargetIocn;
    uint64_t m_suid = 0;
    UnitBaseData unitBase;
    bool m_HasEntry = false;
    std::function<void(UIBattleHudOrderInfoSlot*)> onClickSlot;

    void SetInitDat(const UnitBaseData& entry);
    void SetCurrentOrder(bool isView);
    void SetPlayTarget(bool isPlayer);
    bool IsCurrentOrder() const { return m_objOn && m_objOn->ActiveSelf(); }
    bool IsCovered() const { return m_SpriteBlackBGOn && m_SpriteBlackBGOn->ActiveSelf(); }

protected:
    void HandleClick() override;
    void HandlePress() override { TouchEventButton::HandlePress(); }
};

// The popup a touch on the turn-order strip opens: the round's acting order
// again as a column with the touched unit selected, and the selected unit's
// information page (picture, name, level, bars, weaknesses, live buffs) and
// skill page. The battle goes on underneath.
class UIBattleHudOrderInfoPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudOrderInfoPopup")
    enum class kNOTIFY { ShowBuffTooltip = 0, HideBuffTooltip = 1 };
    static constexpr int kTEXT_LEVEL = 300004;
    static constexpr int kSKILL_POOL_COUNT = 3;

    engine::Ref<engine::SceneObject> m_info, m_skill;
    engine::Ref<engine::Text> textName, textLV, textinfo;
    engine::Ref<engine::Transform> m_CurrentOrder;
    std::shared_ptr<const engine::Template> m_OrderSlot;
    engine::Ref<engine::Image> m_characterStanding;
    engine::Ref<engine::SceneObject> m_bpObj;
    engine::Ref<engine::Image> m_hpImage, m_bpImage;
    engine::Ref<UIGradient> m_hpGradient;
    engine::Ref<engine::Toggle> m_InfoToggle;
    engine::Ref<engine::ScrollRect> m_InfoScrollRect;
    engine::Ref<engine::Toggle> m_SkillInfoToggle;
    engine::Ref<engine::CanvasGroup> m_SkillInfoCanvasGroup;
    engine::Ref<engine::ScrollRect> m_SkillScrollRect;
    std::shared_ptr<const engine::Template> m_SkillInfoOrigin;
    engine::Ref<EnemySkillInfoBuffTooltip> m_BuffTooltip;
    engine::Ref<engine::SceneObject> m_EnemyWeaknessObj;
    engine::Ref<engine::Transform> m_EnemyWeaknessRoot;
    std::shared_ptr<const engine::Template> m_EnemyWeaknessOrigin;
    engine::Ref<engine::SceneObject> m_buffObj;
    std::shared_ptr<const engine::Template> m_BattleHudBuff;
    UIBattleHudBuff::IconList m_BattleHudBuffList;
    std::vector<engine::Ref<EnemySkillInformation>> m_SkillInfoList;
    std::map<kELEMENTAL, engine::Ref<engine::Image>> m_EnemyWeakenssDict;
    std::vector<engine::Ref<UIBattleHudOrderInfoSlot>> m_OrderSlotList;

    void Initialization() override;
    void InitData(const UnitBaseData& entry);
    void ClearOrderView();
    void SetInitOrderTurn(const std::vector<UnitBaseData>& entries, uint64_t suid);
    void UpdateSkillInfo(const UnitBaseData& entry);
    void UpdateInfo(const UnitBaseData& entry);
    void OnSlotClicked(UIBattleHudOrderInfoSlot* slot);
    void OnTouchInfoTab();
    void OnTouchSkillTab();
    void OnTouchEnd();
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;
    void DisposeObject() override;

protected:
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    void ShowPages();
    void ShowTooltip(SBehaviour* sender);
    // A notice of any enumeration, read by its name.
    static std::optional<kNOTIFY> NoticeOf(const std::any& notice);
};
