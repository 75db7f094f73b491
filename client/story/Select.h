#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "client/story/StoryData.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace Brackwen::StoryMode {

class Select;

// One offered branch: a button showing the branch's line, with a normal and a
// selected look and its appear, hide and selected clips.
class SelectSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StoryMode.SelectSlot")
    // Told the step at which the story continues.
    using OnSelectHandler = std::function<void(int nextIndex)>;
    // Actions the clips call.
    static constexpr const char* kHIDE_OTHER_SLOTS_ACTION = "HideOtherSlots";
    static constexpr const char* kEND_SELECT_ACTION = "OnEndSelectAnimation";
    static constexpr const char* kEND_HIDE_ACTION = "OnEndHideAnimation";

    engine::Event<int> OnSelected;
    engine::Ref<engine::Text> m_SlotTextOn;
    engine::Ref<engine::Text> m_SlotTextDefault;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow = "SelectSlot_Show";
    std::string m_AnimationHide = "SelectSlot_Hide";
    std::string m_AnimationSelected = "SelectSlot_Selected";
    engine::Ref<engine::SceneObject> m_SelectRootOn;
    engine::Ref<engine::SceneObject> m_SelectRootDefult;

    // The choice row's Index; -1 without a row.
    int StoryIndex() const { return m_StoryData ? m_StoryData->Index : -1; }
    const std::optional<StoryData>& Data() const { return m_StoryData; }
    bool IsInPool() const { return m_IsInPool; }

    void UpdateSlot(const StoryData& storyData, engine::Transform* parent);
    // The normal look, the hide clip at its end, the appear clip from its start.
    void Show() override;
    void OnTouch();
    void HideOtherSlots();
    void PlayHidingAnimation();
    // Stops the clip and shows its last frame.
    void FinishAnimation(const std::string& name);
    // The chosen button's end: the listeners are told the step after its row.
    void OnEndSelectAnimation();
    // A button that was not chosen only leaves: the story goes on once, from the chosen one.
    void OnEndHideAnimation();
    // Drops the listeners and the row; back to the pool once per use.
    void DisposeObject() override;
    // Taken out of the pool for a new use.
    void MarkTaken() { m_IsInPool = false; }

protected:
    void Awake() override;

private:
    std::optional<StoryData> m_StoryData;
    bool m_IsInPool = false;
};

// The choice screen of a choice point: it prepares the branches' buttons
// hidden, reveals them one by one, and reports the step the chosen branch
// continues at.
class Select : public SUI {
public:
    BRACKWEN_CLASS_NAME("StoryMode.Select")
    enum class kNOTIFY { HideOtherSlots = 0, DisableInteractable = 1 };

    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::CanvasGroup> m_SlotsRoot;
    engine::Ref<engine::VerticalLayoutGroup> m_SelectSlotLayoutGroup;
    // Values of the template.
    float m_IntervalSlotShowing = 0.2f;
    float m_IntervalSlotHiding = 0.1f;
    std::vector<engine::Ref<SelectSlot>> m_SelectSlots;

    // Choices are offered and none has been made.
    bool IsEnableSelect() const { return m_IsEnableSelect; }
    std::vector<SelectSlot*> Slots() const;

    // No back key, never the top screen; the panel hidden.
    void Initialization() override;
    using SUI::UpdateUI;
    // Hidden buttons for the rows, in their order.
    void UpdateUI(const std::vector<StoryData>& selectDatas);
    // With buttons only: they take touches and appear one by one.
    void Show() override;
    // A listener for every current button's choice.
    void AddOnSelect(const void* owner, SelectSlot::OnSelectHandler handler);
    void RemoveOnSelect(const void* owner);
    void OnSelectSlot(int nextIndex);
    void Notify(const std::any& notice) override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;
    // Every button back to the pool, then the screen's own disposal.
    void DisposeObject() override;

private:
    engine::Routine ShowSlots();
    engine::Routine HideOtherSlots(engine::Ref<SelectSlot> chosen);
    void SetTouchable(bool touchable);

    bool m_IsEnableSelect = false;
    engine::RoutineHandle m_ShowRoutine;
};

} // namespace Brackwen::StoryMode
