/*
 * Declares the event screen, its tabs and the state that ties them together. A tab is identified
 * by a category and a group id, and the same pair is used for the selection and for finding a
 * toggle. The screen also keeps a request to open at a certain tab, the clips for showing and
 * hiding, and one reference for each of the three kinds of page.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/features/events/AttendanceScreens.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class RedDotManualComponent;

// One tab of the event screen: a season pass group, a roulette board or an event board.
class EventTab : public SUI {
public:
    BRACKWEN_CLASS_NAME("EventTab")
    enum class EventCategory { SeasonPass = 0, Roulette = 1, Attendance = 2 };

    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Text> m_OffText;
    engine::Ref<engine::Text> m_OnText;
    engine::Ref<RedDotManualComponent> m_RedDot;

    EventCategory Category() const { return m_Category; }
    void SetCategory(EventCategory category) { m_Category = category; }
    int GroupId() const { return m_GroupId; }
    // Keeps the group and keys the badge with the event row's index.
    void Init(int groupId, int badgeId);
    void SetText(const std::string& label);
    // The look of a chosen tab.
    void ShowOn(bool on);

private:
    // SeasonPass is also the starting value, so a tab of another category needs SetCategory; a
    // forgotten call cannot be told from a season pass tab.
    EventCategory m_Category = EventCategory::SeasonPass;
    int m_GroupId = 0;
};

// Only references to these pages are held here, so declarations are enough; source files that work
// with the pages include the full types.
class SeasonPass_Base;
class Roulette;
class EventDailyReward;

// The running events in one screen: a column of tabs and the page of the selected one.
class EventUI : public SUI {
public:
    BRACKWEN_CLASS_NAME("EventUI")
    using EventCategory = EventTab::EventCategory;
    static constexpr int kTIP_LIST_PASS_INDEX = 343123;
    static constexpr int kTIP_LIST_ROULETTE_INDEX = 343124;
    static constexpr int kTIP_PAGE_INDEX = 0;
    static constexpr int kSOUND_TAB = 3;
    static constexpr int kSOUND_BACK = 7;
    // The template puts this name on an event at the end of the hide clip. It is spelled like the
    // method OnEndAnimation, so the two must be renamed together.
    static constexpr const char* kHIDE_END_ACTION = "OnEndAnimation";

    struct EventTabStruct {
        EventCategory Category = EventCategory::SeasonPass;
        int GroupId = 0;
        std::string Label;
    };
    struct ShortcutOnce {
        EventCategory Category = EventCategory::SeasonPass;
        // Empty when the request names a category but no particular group.
        std::optional<int> GroupId;
        bool Pending = false;
    };

    engine::Ref<engine::Transform> m_EventTabsRoot;
    std::shared_ptr<const engine::Template> m_TabPrefab;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    engine::Ref<engine::SceneObject> m_PassContentRoot;
    engine::Ref<engine::SceneObject> m_RouletteContentRoot;
    engine::Ref<engine::SceneObject> m_AttendanceContentRoot;
    engine::Ref<engine::Transform> m_Root;
    // Equals the number of children the template puts under m_Root: two frame bars and the click
    // block. Adding or removing one there means changing this value too.
    int m_FixedTop = 3;
    engine::Ref<engine::SceneObject> m_TipButton;
    engine::Ref<engine::SceneObject> m_ClickBlock;
    engine::Ref<engine::Animation> m_Animation;
    // The template names the clips from this member and the next, so the clip that is built and
    // the name kept for playing it agree.
    std::string m_Show = "UI_Event_Show";
    std::string m_Hide = "UI_Event_Hide";

    void Initialization() override;
    void Show() override;
    void Hide() override;
    void Open(EventCategory category, std::optional<int> groupId, bool mission);
    void ClickBlock(bool on);
    void OnTouchBack();
    void OnTouchHome();
    void OnTouchTip();
    void OnEndAnimation();
    void OnEscapeEvent() override;
    void SetSibling(engine::Transform* page);
    void RebuildEventTabs(int64_t nowKst);

    // The tabs in their order, and the selection.
    std::vector<EventTabStruct> Tabs() const;
    // Empty while nothing is selected, so a caller has to check it before reading the pair.
    std::optional<std::pair<EventCategory, int>> CurrentSelection() const { return m_CurrentSelection; }
    EventCategory CurrentCategory() const { return m_CurrentCategory; }
    bool IsInitialized() const { return m_IsInitialized; }

    // The entries a tab column is made of at that Korean time, in their order.
    static std::vector<EventTabStruct> CollectEventTabs(int64_t nowKst);

    static void RegisterTemplate();

protected:
    void OnEnable() override;

private:
    void CreateTab(const EventTabStruct& entry);
    void OnTabChanged(EventCategory category, int groupId, bool on);
    void EnsureFirstTab();
    bool SelectInternal(EventCategory category, std::optional<int> groupId);
    void SelectDeferred(EventCategory category, std::optional<int> groupId);
    // The arguments are taken by value because the routine goes on after its caller has returned;
    // references could dangle by then.
    engine::Routine SelectNextFrame(EventCategory category, std::optional<int> groupId);
    void UpdateTipButton();
    void LoadPage(EventCategory category, int groupId);
    // Has no body here, so it can be used only in a source file that sees the definition.
    template <typename T>
    T* TakePage();

    std::vector<engine::Ref<EventTab>> m_Tabs;
    std::map<EventCategory, engine::Ref<engine::Toggle>> m_DefaultToggleByCategory;
    std::vector<engine::Ref<engine::Toggle>> m_DefaultToggles;
    // Keyed by the pair, so that two categories may use the same group id without one toggle
    // replacing the other.
    std::map<std::pair<EventCategory, int>, engine::Ref<engine::Toggle>> m_ToggleMapByCategoryAndGroup;
    std::vector<engine::Ref<engine::Toggle>> m_GroupToggles;
    engine::Ref<engine::Toggle> m_DefaultSeasonPassToggle;
    engine::Ref<engine::Toggle> m_DefaultRouletteToggle;
    engine::Ref<engine::Toggle> m_DefaultAttendanceToggle;
    std::optional<std::pair<EventCategory, int>> m_CurrentSelection;
    // Holds SeasonPass from the start, even while m_CurrentSelection is empty, so it is no proof
    // that a tab is selected.
    EventCategory m_CurrentCategory = EventCategory::SeasonPass;
    // Two levels of optional: empty here means no request, while a request with an empty GroupId
    // names only a category.
    std::optional<ShortcutOnce> m_ShortcutOnce;
    bool m_OpenPassMissionOnce = false;
    bool m_IsInitialized = false;
    engine::Ref<SeasonPass_Base> m_SeasonPass;
    engine::Ref<Roulette> m_Roulette;
    engine::Ref<EventDailyReward> m_EventDailyReward;
};
