#pragma once
#include <deque>
#include <string>

#include "client/data/tables/MissionTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The attendance boards of the day, shown one after another; closing the last
// closes the popup.
class DailyRewardFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("DailyRewardFullPopup")

    engine::Ref<engine::Text> m_TextOfTitle;

    void UpdateUI(std::deque<const AttendanceGroupData*> boards);
    using SUI::UpdateUI;
    // Plays the check-in of the board shown.
    void ShowRewardAnimation();
    void OnEscapeEvent() override;

    // The board shown; none once every board was closed.
    const AttendanceGroupData* Current() const { return m_QueueOfData.empty() ? nullptr : m_QueueOfData.front(); }
    int RewardAnimations() const { return m_RewardAnimations; }

    static void RegisterTemplate();

private:
    void DrawCurrent();
    std::deque<const AttendanceGroupData*> m_QueueOfData;
    int m_RewardAnimations = 0;
};
