#pragma once
#include <string>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

struct BattlePurposeData;
class UIBattleRepeatSlot;

// A repeat count picked from a list that slides open under the button: the
// list's mask pads its top by the part still hidden.
class UIBattleRepeatButton : public SBehaviour, public engine::IDeselectHandler {
public:
    BRACKWEN_CLASS_NAME("UIBattleRepeatButton")
    // The button has no path of the shared table; its template lives beside its row's.
    static constexpr const char* kTEMPLATE_PATH = "Prefabs/UI/FullPopup/BattleReady/Subs/UIBattleRepeatButton";

    std::shared_ptr<const engine::Template> m_RepeatSlot;
    engine::Ref<engine::Transform> m_RepeatSlotRoot;
    engine::Ref<engine::RectMask2D> m_RepeatSlotMask;
    engine::Ref<engine::Text> m_RepeatLabel;
    std::string m_RepeatLabelFormat = "X{0}";
    engine::AnimationCurve m_SlotAniamtionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float m_SlotAniamtionEndTime = 0.3f;

    // One row per count from repeatMin to repeatMax, the list closed.
    void MakeRepeatSlots(int repeatMin, int repeatMax);
    // Handlers of the rows made by then, keyed by their owner.
    void AddOnSelectRepeatCount(const void* owner, std::function<void(int)> handler);
    void RemoveOnSelectRepeatCount(const void* owner);
    void OnTouch();
    // Opens or closes from where the list is, over the share of the full time left.
    void PlayAnimation(bool isShowing);
    // A frame later the list closes unless the selection went to one of its rows.
    void OnDeselect(engine::PointerEventData& eventData) override;
    void DisposeObject() override;

    bool IsShowing() const { return m_IsShowing; }
    bool IsAnimating() const { return static_cast<bool>(m_AnimationRoutine); }
    float TopPadding() const;
    const std::vector<UIBattleRepeatSlot*>& RepeatSlots() const { return m_RepeatSlots; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine SlotAnimationRoutine(float from, float to, float time);
    engine::Routine DeselectRoutine();
    void SetTopPadding(float top);
    void DisposeSlots();
    void StopAnimation();

    engine::RoutineHandle m_AnimationRoutine;
    std::vector<UIBattleRepeatSlot*> m_RepeatSlots;
    bool m_IsShowing = false;
};

// One count of the repeat selector.
class UIBattleRepeatSlot : public SBehaviour, public engine::IPointerDownHandler, public engine::ISelectHandler {
public:
    BRACKWEN_CLASS_NAME("UIBattleRepeatSlot")
    engine::Event<int> TouchCallback;
    engine::Ref<engine::Text> m_RepeatLabel;
    std::string m_RepeatLableFormat = "X{0}";

    void UpdateUI(int repeatCount);
    void OnTouch();
    int RepeatCount() const { return m_RepeatCount; }
    float Height() const { return GetTransform()->RectHeight(); }
    // Pressed, the row takes the selection, so that the button's list stays open for its touch.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnSelect(engine::PointerEventData&) override {}
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    int m_RepeatCount = 0;
};

// A stage goal as a line of text with its achieve mark.
class UIBattlePurposeSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattlePurposeSlot")
    static constexpr int kTEXT_EMPTY = 357028;
    engine::Ref<engine::Text> m_PurposeText;
    engine::Ref<engine::Image> m_AchieveIcon;

    void UpdatePurpose(const BattlePurposeData* purpose);
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }
};

// How many enemies of the stage are weak to an element.
class BattleReadyWeakness : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("BattleReadyWeakness")
    static constexpr const char* kTEMPLATE_PATH = "Prefabs/UI/FullPopup/BattleReady/Subs/BattleReadyWeakness";
    engine::Ref<engine::Image> m_ElementalIcon;
    engine::Ref<engine::Text> m_CountText;

    void UpdateInfo(kELEMENTAL elemental, int count);
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }
};

// An enemy's slot picture.
class UIEnemySlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIEnemySlot")
    engine::Ref<engine::Image> m_SlotImage;

    void UpdateSlot(const ActorData* actorData);
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }
};

// The templates of the five widgets, which no screen places yet.
void RegisterBattleReadySpareTemplates();
