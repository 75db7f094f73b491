#pragma once
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class DOTweenAnimationArray;
class ExplorationRewardItem;

// One item to choose as the target of a sweep; turning it on reports its id.
class AutoModeItemSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AutoModeItemSlot")
    static inline engine::Event<int> OnSelectItem;

    engine::Ref<ExplorationRewardItem> m_ItemSlot;
    engine::Ref<engine::Text> m_ItemName;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationSelect;

    void UpdateItemSlot(int itemID, engine::ToggleGroup* toggleGroup);
    void OnToggle(bool isOn);
    // Off, in its unselected look, and back to the pool.
    void DisposeObject() override;

    int ItemID() const { return m_ItemID; }

private:
    void PoseUnselected();

    int m_ItemID = 0;
};

// The choice of a target-mode sweep's item among the stage's normal-clear
// rewards. Closing it, by a choice or the back key, reports the chosen id
// (0 for none) through OnSelectItem once.
class AutoModeItemSelectPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AutoModeItemSelectPopup")
    enum class kARROW_ACTIVE { Active = 0, Inactive = 1 };
    // The animation an arrow plays when it enters `State`.
    struct ArrowTween {
        kARROW_ACTIVE State = kARROW_ACTIVE::Active;
        engine::Ref<DOTweenAnimationArray> Animation;
    };
    static constexpr int kPOOL_SIZE = 3;
    static constexpr float kCLOSE_DELAY = 0.1f;
    static inline engine::Event<int> OnSelectItem;

    engine::Ref<engine::ScrollRect> m_ItemScroll;
    engine::Ref<engine::ToggleGroup> m_ItemToggleGroup;
    engine::Ref<DOTweenAnimationArray> m_BeginTween;
    engine::Ref<DOTweenAnimationArray> m_EndTween;
    engine::Ref<DOTweenAnimationArray> m_OnSelectTween;
    std::vector<ArrowTween> m_ArrowTweenRight;
    std::vector<ArrowTween> m_ArrowTweenLeft;

    void Initialization() override;
    void Show() override;
    void OnEscapeEvent() override;
    void DisposeObject() override;

    // One slot per id, in order; whether the row scrolls is settled a frame
    // later, once the row has its width.
    void UpdateSelectPopup(const std::vector<int>& itemIDs);
    void OnSelectedItem(int itemID);
    void OnScrolled(engine::Vector2 scroll);

    std::vector<int> ItemIDs() const;
    std::vector<AutoModeItemSlot*> ItemSlots() const;
    int SelectItemID() const { return m_SelectItemID; }
    kARROW_ACTIVE RightArrowState() const { return m_RightArrowState; }
    kARROW_ACTIVE LeftArrowState() const { return m_LeftArrowState; }
    bool IsScrollable() const;

private:
    engine::Routine UpdateScrollActive();
    static void EnterState(std::vector<ArrowTween>& arrow, kARROW_ACTIVE& current, kARROW_ACTIVE state);
    void DisposeSlots();

    int m_SelectItemID = 0;
    kARROW_ACTIVE m_RightArrowState = kARROW_ACTIVE::Inactive;
    kARROW_ACTIVE m_LeftArrowState = kARROW_ACTIVE::Inactive;
    std::vector<engine::Ref<AutoModeItemSlot>> m_ItemSlots;
    engine::SequencePtr m_CloseSequence;
    bool m_Closing = false;
};
