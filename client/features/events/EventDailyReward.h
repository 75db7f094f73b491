/*
 * Declares the attendance page that lives inside the event screen and drives one AttendancePopup.
 * BuildByEventUI picks the board, and Notify records that a stamp has finished, which
 * OnEscapeEvent waits for.
 */
#pragma once
#include <any>
#include <deque>

#include "client/data/tables/MissionTables.h"
#include "client/features/events/AttendancePopup.h"
#include "client/foundation/ui/SUI.h"

class EventUI;

// The attendance page of the event screen: one event board with its next day.
class EventDailyReward : public SUI {
public:
    BRACKWEN_CLASS_NAME("EventDailyReward")
    enum class kNOTIFY { FinishSlotAnimation = 0 };

    AttendancePopup m_Popup;

    void Initialization() override;
    void BuildByEventUI(int groupId);
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    void DisposeObject() override;

    int GroupId() const { return m_GroupId; }
    // Null when no EventUI was found above the page.
    EventUI* Holder() const { return m_EventUI.Get(); }
    bool IsFinishAnimation() const { return m_IsFinishAnimation; }

    static void RegisterTemplate();

protected:
    void FixedUpdate() override;

private:
    int m_GroupId = 0;
    engine::Ref<EventUI> m_EventUI;
    const AttendanceGroupData* m_CurrentGroupData = nullptr;
    std::deque<const AttendanceGroupData*> m_QueueOfGroupDatas;
    // Starts false, so an escape neither changes the board nor closes the page before the first
    // FinishSlotAnimation notice.
    bool m_IsFinishAnimation = false;
};
