/*
 * Declares a screen that shows attendance boards and monthly packages behind a column of tabs. The
 * screen holds one view and one root object for each of the two kinds of content, the list of
 * boards and the current board. The column keeps its tabs and the shared pool they come from,
 * while a tab has only a weak link back to that pool. Board rows are passed around and stored as
 * raw pointers, so the rows must stay in place for as long as a tab or the screen refers to them.
 */
#pragma once
#include <any>
#include <memory>
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "client/features/events/AttendancePopup.h"
#include "client/features/events/MonthlyPopup.h"
#include "client/foundation/ui/SUI.h"
#include "client/foundation/ui/SimplePool.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// One board's tab on the attendance screen.
class DailyRewardTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("DailyRewardTab")
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Text> m_TextOfTitleOff;
    engine::Ref<engine::Text> m_TextOfTitleOn;

    const AttendanceGroupData* GroupData() const { return m_GroupData; }
    bool IsOn() const { return m_Toggle && m_Toggle->IsOn(); }
    // Does nothing when the toggle is gone. The wanted state is not remembered, and IsOn then
    // answers false.
    void SetIsOn(bool on) {
        if (engine::Toggle* t = m_Toggle.Get()) t->SetIsOn(on);
    }
    // Gives null when there is no toggle, so a caller has to check the result before using the
    // group.
    engine::ToggleGroup* Group() const { return m_Toggle ? m_Toggle->Group() : nullptr; }
    void SetGroup(engine::ToggleGroup* group) {
        if (engine::Toggle* t = m_Toggle.Get()) t->SetGroup(group);
    }

    void UpdateTab(const AttendanceGroupData& board);
    // The look of the chosen tab.
    void ShowOn(bool on);
    void OnToggle(bool on);
    void DisposeObject() override;
    // Where the tab goes back to once disposed.
    void SetPool(std::shared_ptr<SimplePool<DailyRewardTab>> pool) { m_Pool = std::move(pool); }

    static void RegisterTemplate();

private:
    // Not owned. Null on a new tab, so GroupData() must be checked before use.
    const AttendanceGroupData* m_GroupData = nullptr;
    // Weak, so that a tab does not keep the pool alive; it has to be locked and checked before the
    // tab can be handed back.
    std::weak_ptr<SimplePool<DailyRewardTab>> m_Pool;
};

// The column of board tabs.
class DailyRewardLeftTab : public SBehaviour {
public:
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    std::vector<engine::Ref<DailyRewardTab>> m_Toggles;

    void CreateToggleTabs(const std::vector<const AttendanceGroupData*>& boards);
    void SelectTab(const AttendanceGroupData& board);
    void ToggleOffAll();
    void DisposeObject() override;
    // Whether the tabs were built for the boards of the last opening.
    bool IsToggleCreated() const { return m_IsToggleCreated; }

private:
    void DisposeTabs();
    bool m_IsToggleCreated = false;
    // Shared ownership of the pool. Once the last shared pointer is gone, the weak links in the
    // tabs no longer lock.
    std::shared_ptr<SimplePool<DailyRewardTab>> m_Pool;
};

// The attendance screen: the permanent boards and the monthly packages, one tab each.
class DailyReward : public SUI {
public:
    BRACKWEN_CLASS_NAME("DailyReward")
    enum class kRECEIVE { UpdateTab = 0 };
    enum class kNOTIFY { OnTouchHome = 0 };
    static constexpr int kSOUND_ESCAPE = 7;

    AttendancePopup m_DailyPopup;
    engine::Ref<engine::SceneObject> m_RootOfDaily;
    MonthlyPopup m_MonthlyPopup;
    engine::Ref<engine::SceneObject> m_RootOfMonthly;
    engine::Ref<DailyRewardLeftTab> m_LeftTab;

    void Initialization() override;
    void Initialize();
    void Show() override;
    void Hide() override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;
    void Notify(const std::any& notice) override;
    void OnEscapeEvent() override;
    void OnTouchHome();
    void DisposeObject() override;

    const AttendanceGroupData* Current() const { return m_Data; }
    const std::vector<const AttendanceGroupData*>& Boards() const { return m_ListOfAttendanceData; }

    static void RegisterTemplate();

protected:
    void FixedUpdate() override;

private:
    std::vector<const AttendanceGroupData*> m_ListOfAttendanceData;
    // Not owned, and null until a board is chosen; readers of Current() must allow for that.
    const AttendanceGroupData* m_Data = nullptr;
};
