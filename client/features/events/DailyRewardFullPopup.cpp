/*
 * Shows a queue of attendance boards one at a time. UpdateUI puts up the first board, and a
 * separate call to ShowRewardAnimation stamps it. The FinishSlotAnimation notice then brings up
 * the next day and the exit button. OnEscapeEvent moves to the next board or destroys the popup,
 * but only while the exit button is active, so that button's state is what keeps a board open
 * until its stamp is done.
 */
#include "client/features/events/DailyRewardFullPopup.h"

#include "client/data/player/DataManager.h"
#include "client/foundation/ui/UIInstanceManager.h"

void DailyRewardFullPopup::Initialization() {
    SUI::Initialization();
    AttendancePopup::CreatePools();
}

void DailyRewardFullPopup::ShowExitButton(bool on) {
    if (engine::SceneObject* exit = m_RootOfExitButton.Get()) exit->SetActive(on);
}

void DailyRewardFullPopup::UpdateUI(std::deque<const AttendanceGroupData*> boards) {
    // Nulls are taken out here because OnEscapeEvent dereferences the queued pointers without a
    // check.
    std::erase(boards, nullptr);
    m_QueueOfGroupDatas = std::move(boards);
    ShowExitButton(false);
    m_CurrentGroupData = nullptr;
    if (!m_QueueOfGroupDatas.empty()) {
        m_CurrentGroupData = m_QueueOfGroupDatas.front();
        m_QueueOfGroupDatas.pop_front();
    }
    if (!m_CurrentGroupData || !DataManager::Instance()->GetAttendanceData(m_CurrentGroupData->Index)) {
        // With no current board, a ShowRewardAnimation or Notify that still arrives returns early.
        m_CurrentGroupData = nullptr;
        UIInstanceManager::Instance()->Destroy<DailyRewardFullPopup>();
        return;
    }
    m_Popup.UpdatePopup(*m_CurrentGroupData);
}

void DailyRewardFullPopup::ShowRewardAnimation() {
    if (!m_CurrentGroupData) return;
    // A board without a slot for its day has nothing to stamp: it must not hold the exit back.
    if (!m_Popup.ShowRewardAnimation()) Notify(kNOTIFY::FinishSlotAnimation);
}

void DailyRewardFullPopup::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for a notice of another type instead of throwing, so
    // foreign notices are ignored.
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (!kind || *kind != kNOTIFY::FinishSlotAnimation || !m_CurrentGroupData) return;
    m_Popup.ShowNextDayAnimation();
    ShowExitButton(true);
}

void DailyRewardFullPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    // A missing exit button counts as a hidden one: the escape goes no further.
    if (engine::SceneObject* exit = m_RootOfExitButton.Get(); !exit || !exit->ActiveSelf()) return;
    // A queued board the player has no record of is passed over.
    while (!m_QueueOfGroupDatas.empty()) {
        const AttendanceGroupData* next = m_QueueOfGroupDatas.front();
        m_QueueOfGroupDatas.pop_front();
        if (!DataManager::Instance()->GetAttendanceData(next->Index)) continue;
        m_CurrentGroupData = next;
        // Hidden before the new stamp starts, because ShowRewardAnimation may show it again at
        // once when there is nothing to stamp.
        ShowExitButton(false);
        m_Popup.UpdatePopup(*next);
        ShowRewardAnimation();
        return;
    }
    m_CurrentGroupData = nullptr;
    UIInstanceManager::Instance()->Destroy<DailyRewardFullPopup>();
}

void DailyRewardFullPopup::FixedUpdate() {
    if (m_Popup.IsActiveRemainTime()) m_Popup.UpdateRemainTime();
}

void DailyRewardFullPopup::DisposeObject() {
    m_QueueOfGroupDatas.clear();
    m_CurrentGroupData = nullptr;
    m_Popup.DisposePopup();
    SUI::DisposeObject();
}
