/*
 * Fills and runs the attendance page of the event screen. BuildByEventUI finds the screen among
 * the page's parents, looks up the board and shows it with its next day. A FinishSlotAnimation
 * notice sets m_IsFinishAnimation, and OnEscapeEvent goes past the base handling only when that
 * flag is set.
 */
#include "client/features/events/EventDailyReward.h"

#include "client/data/tables/MissionTables.h"
#include "client/features/events/EventScreens.h"
#include "client/foundation/ui/UIInstanceManager.h"

void EventDailyReward::Initialization() {
    SUI::Initialization();
    AttendancePopup::CreatePools();
}

void EventDailyReward::BuildByEventUI(int groupId) {
    // Zero means no group here; the page keeps what it had.
    if (groupId == 0) return;
    m_GroupId = groupId;
    m_EventUI = nullptr;
    // Climbs from the direct parent and takes the nearest EventUI. The page must already hang
    // under the screen at this point, or m_EventUI stays empty.
    for (engine::Transform* t = CacheTransform()->Parent(); t; t = t->Parent()) {
        if (auto* screen = t->GetSceneObject()->GetComponent<EventUI>()) {
            m_EventUI = screen;
            break;
        }
    }
    const AttendanceGroupData* board = TableManager::Instance()->GetAttendanceGroup(groupId);
    m_CurrentGroupData = board;
    // For an unknown group the id is kept but the current board is null, and the popup is not
    // updated.
    if (!board) return;
    m_Popup.UpdatePopup(*board);
    m_Popup.ShowNextDayAnimation();
}

void EventDailyReward::Notify(const std::any& notice) {
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (!kind || *kind != kNOTIFY::FinishSlotAnimation) return;
    m_Popup.ShowNextDayAnimation();
    m_IsFinishAnimation = true;
}

void EventDailyReward::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    if (!m_IsFinishAnimation) return;
    if (!m_QueueOfGroupDatas.empty()) {
        m_CurrentGroupData = m_QueueOfGroupDatas.front();
        m_QueueOfGroupDatas.pop_front();
        // Reset before the stamp starts, since the Notify below may set it again at once for a
        // board with nothing to stamp.
        m_IsFinishAnimation = false;
        m_Popup.UpdatePopup(*m_CurrentGroupData);
        if (!m_Popup.ShowRewardAnimation()) Notify(kNOTIFY::FinishSlotAnimation);
        return;
    }
    UIInstanceManager::Instance()->Destroy<EventDailyReward>();
}

void EventDailyReward::FixedUpdate() {
    if (m_Popup.IsActiveRemainTime()) m_Popup.UpdateRemainTime();
}

void EventDailyReward::DisposeObject() {
    m_QueueOfGroupDatas.clear();
    m_CurrentGroupData = nullptr;
    m_Popup.DisposePopup();
    SUI::DisposeObject();
}
