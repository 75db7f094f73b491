#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "client/battle/TouchEventButton.h"
#include "client/battle/UnitBaseData.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/services/render/UIGradient.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

// One portrait of the turn-order strip.
class UIBattleHudOrderSlot : public TouchEventButton {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudOrderSlot")
    static constexpr const char* kTEMPLATE_PATH = "Prefabs/InGame/BattleHud/BattleHudOrderSlot";
    static constexpr const char* kCLIP_CURRENT = "BattleHud_OrderSlot_Current";
    static constexpr const char* kCLIP_REORDER = "BattleHud_OrderSlot_Reorder";
    static constexpr const char* kCLIP_REMOVE = "BattleHud_OrderSlot_Remove";
    static constexpr const char* kCLIP_DEAD = "BattleHud_OrderSlot_Dead";

    engine::Ref<engine::Image> m_OrderSlotFace, m_SpriteInnerLine, m_TextureCharacter, m_DoubleMask;
    engine::Ref<UIGradient> m_OrderSlotBg;
    engine::Ref<engine::SceneObject> m_CurrentOrder;
    engine::Ref<engine::SceneObject> PlayerTargetIocn, EnemyTargetIocn;
    engine::Ref<engine::Animation> m_Animation;
    uint64_t m_suid = 0;
    UnitBaseData unitBase;

    void SetInitDat(const UnitBaseData& entry);
    void SetCurrentOrder(bool isView);
    void SetCurrent();
    void SetReorder();
    void SetRemove();
    void SetRemoveDead();
    void SetPlayTarget(bool isPlayer);
    void OnButtonClick();
    engine::Transform* GetRectTransform(engine::SceneObject* obj) const;
    void SetRectTransformSize(engine::Transform* rect, float width, float height) const;
    // The portrait's sprite name of a turn-list entry.
    static std::string FaceName(const UnitBaseData& entry, bool isChallenge);

protected:
    void Start() override;
    void HandleClick() override { TouchEventButton::HandleClick(); }
    void HandlePress() override { TouchEventButton::HandlePress(); }

private:
    // Plays the clip; at its end the clip player stops and the first child is back in place.
    void PlaySettling(const char* clip);
};

// The current round's acting order as a vertical strip of portraits, the
// acting unit first. Slot positions are captured at the battle's first layout.
class UIBattleHudOrder : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudOrder")
    static constexpr float kSLOT_SPACING = 67;
    static constexpr float kDEAD_DURATION = 0.5f;
    static constexpr float kREMOVE_DURATION = 0.5f;
    static constexpr float kREORDER_DURATION = 0.5f;
    static constexpr float kCURRENT_DURATION = 0.5f;
    // 16 frames at 60 per second.
    static constexpr float kDEAD_RELAYOUT_DELAY = 0.26666668f;
    static constexpr int kEXTENDED_POSITIONS = 9;
    static constexpr int kEXTEND_UP_TO = 7;

    engine::Ref<engine::Transform> m_CurrentOrder;
    engine::Ref<engine::CanvasGroup> m_OrderCanvasGroup;
    std::shared_ptr<const engine::Template> m_OrderSlot;
    engine::Ref<engine::VerticalLayoutGroup> m_LayoutGroup;
    std::vector<engine::Ref<UIBattleHudOrderSlot>> m_OrderSlotList;
    std::vector<engine::Vector2> m_ListOfSlotPos;

    void SetAlpha(float alpha);
    void SetInitOrderTurn(const std::vector<UnitBaseData>& entries);
    void UpdateSlotLayout();
    void RemoveFirstSlot();
    void RemoveSlot(uint64_t suid);
    void ClearOrderView();
    void WaitAndInvoke(float seconds, std::function<void()> callback);

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine hi(float seconds, std::function<void()> callback);
    void DropDestroyed();
    // The first slot rises into the acting place, the others move to their places.
    void Relayout(float firstDuration);
};

// An element icon of the result screen's recommendation list.
class UIBattleHudRecommendElementalSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudRecommendElementalSlot")
    engine::Ref<engine::Image> m_ImageOfElemental;

    void UpdateUI(kELEMENTAL elemental);

protected:
    bool WantsUpdate() const override { return false; }
};
