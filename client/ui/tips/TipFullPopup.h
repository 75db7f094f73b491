#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/tables/LoadingTables.h"
#include "client/ui/tips/TipWidgets.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The tips browser: three categories, a list of topics, one tip per page.
class TipFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("TipFullPopup")

    static constexpr int kTOTAL = 300027;
    static constexpr int kBATTLE = 343000;
    static constexpr int kSYSTEM = 343001;
    static constexpr int kDEFAULT_TAB = -2147483647 - 1;
    static constexpr const char* kLIST_SLOT_PATH = "Prefabs/Tip/TipListSlot";
    static constexpr const char* kPAGE_INDICATOR_PATH = "Prefabs/Tip/TipPageIndicator";

    // Category controls.
    engine::Ref<engine::Button> m_AllButton;
    engine::Ref<engine::Button> BattleButton;
    engine::Ref<engine::Button> SystemButton;
    engine::Ref<engine::Transform> m_GroupContainer;
    std::vector<engine::Ref<engine::SceneObject>> m_GroupButtons;
    engine::Ref<TipLeftTab> m_LeftTab;
    engine::Ref<engine::Text> m_TitleText;
    // Topic list.
    engine::Ref<engine::ToggleGroup> m_ListToggle;
    engine::Ref<engine::ScrollRect> m_ListScroll;
    std::shared_ptr<const engine::Template> m_TipListSlotPrefab;
    // Page content.
    engine::Ref<engine::Text> m_DetailText;
    engine::Ref<TipImage> m_TipImage;
    engine::Ref<engine::CanvasGroup> m_Page;
    engine::Ref<engine::CanvasGroup> m_TipImageGroup;
    engine::Ref<engine::Text> m_TextTip;
    std::shared_ptr<const engine::Template> m_PageIndicatorPrefab;
    engine::Ref<engine::Transform> m_PageIndicatorParent;
    // Clips.
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;
    std::string m_ListChange;
    std::string m_ContentChange;
    engine::Ref<engine::Animation> m_NextButtonAnimation;
    engine::Ref<engine::Animation> m_PrevButtonAnimation;
    std::string m_ButtonPageClip = "Button_Tip_Page";
    float m_InputDelay = 0.5f;

    // Category All, its first topic, page 0.
    void Show() override;
    // Category All with `listGroupDesc` selected at `pageIndex` (clamped to its pages).
    void OpenAt(int listGroupDesc, int pageIndex);
    // The category `groupId` (0 All, 1 Battle, 2 System) with its first topic.
    void OpenGroup(int groupId) { UpdateUI(groupId, std::nullopt, std::nullopt, 0, true, true); }
    // The topic of the tip with this `Index`, on that tip's page; All, first topic, page 0
    // when no tip has it.
    void OpenByTipIndex(int tipIndex);
    // A tip index names its topic and page (its position among the topic's rows, hidden
    // ones counted); otherwise `listGroupDesc` and `pageIndex` do.
    void UpdateUI(int groupId, std::optional<int> tipIndex, std::optional<int> listGroupDesc, int pageIndex,
                  bool ensureShown, bool playShowAnim);
    using SUI::UpdateUI;

    void OnClickGroupButton(int groupId);
    void OnClickNextPage();
    void OnClickPrevPage();
    void OnTouchBack() { OnEscapeEvent(); }
    void OnTouchHome();
    void OnEscapeEvent() override;
    void OnEndAnimation();
    void PlayAnimation(const std::string& anim, std::function<void()> callback);

    // The topic slots' calls.
    void ListSwitchAnim(TipListSlot* slot, bool isOn);
    void OnSelectListGroup(int listGroupDesc);
    void SelectListByIndex(int index, bool gotoFirstPage, bool gotoLastPage);

    // Text of a paragraph whose text needs a configuration value.
    static std::string FormatSpecial(int id);
    static bool IsSpecialTip(int id);

    // What the browser shows.
    int CurrentGroup() const { return m_CurrentGroup; }
    int CurrentPage() const { return m_CurrentPage; }
    int PageCount() const { return static_cast<int>(m_PagedTips.size()); }
    std::vector<int> ListGroupDescs() const;
    // The topic of the slot whose toggle is on; nullopt when none is.
    std::optional<int> SelectedListGroupDesc() const;
    const TipListData* CurrentTip() const;
    std::vector<TipListSlot*> ListSlots() const;
    int IndicatorCount() const { return static_cast<int>(m_PageIndicators.size()); }
    engine::Toggle* Indicator(int i) const;
    bool IsGroupSwitching() const { return m_IsGroupSwitching; }
    bool IsInputLocked() const { return m_IsInputLocked; }
    bool IsHiddenIndex(int index) const;

    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    engine::Routine GroupSwitchFlow(int next);
    engine::Routine PageButtonFlow(engine::Animation* button, bool next);
    engine::Routine ListSwitchFlow(engine::Ref<TipListSlot> next);
    engine::Routine InputCoolDown();
    engine::Routine ShowGroupsFlow();
    engine::Routine DestroyLater();
    // Whether the browser takes touches (its root fade group); off while it closes.
    void SetBlocksTouches(bool blocks);
    void StartInputCoolDown();
    void PlayContentChange(int tipGroupId);
    void PrepareTipPages(int listGroupDesc);
    void ShowCurrentPageText();
    void RebuildIndicators(int count);
    void UpdateIndicators();
    void UpdateTipImageByCurrentTip();
    void NextPageAction();
    void PrevPageAction();
    void InitPlatformLock();
    void SetGroupButtonsInteractable(bool on);
    void HideContent();
    void ShowContent();
    void PlayClip(const std::string& clip);
    int OnSlotIndex() const;

    int m_CurrentGroup = kDEFAULT_TAB;
    bool m_IsGroupSwitching = false;
    std::optional<int> m_PendingGroupId;
    engine::RoutineHandle m_GroupSwitchRoutine;
    int m_GroupSwitchVersion = 0;
    std::vector<engine::Ref<TipListSlot>> m_ListSlots;
    engine::Ref<TipListSlot> m_CurrentOnSlot;
    std::vector<std::vector<const TipListData*>> m_PagedTips;
    int m_CurrentPage = 0;
    std::vector<engine::Ref<engine::Toggle>> m_PageIndicators;
    std::optional<int> m_PendingListGroupDesc;
    int m_PendingPageIndex = 0;
    bool m_FirstInitialized = false;
    std::function<void()> m_OnEndAnimation;
    bool m_IsTransitioning = false;
    bool m_IsAnimSequencing = false;
    bool m_IsInputLocked = false;
    engine::RoutineHandle m_InputRoutine;
    bool m_Closing = false;
    engine::RoutineHandle m_DestroyRoutine;
    // The range of tip indices this platform hides, read at every opening.
    bool m_PlatformLockInited = false;
    int m_LockMin = 2147483647;
    int m_LockMax = -2147483647 - 1;
};
