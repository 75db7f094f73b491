#pragma once
#include <any>
#include <deque>

#include "client/data/tables/MissionTables.h"
#include "client/features/events/AttendancePopup.h"
#include "client/foundation/ui/SUI.h"

// The attendance boards of the day on entering the lobby, one after another:
// the day's stamp, its rewards, then the exit that moves to the next board.
class DailyRewardFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("DailyRewardFullPopup")
    enum class kNOTIFY { FinishSlotAnimation = 0 };

    AttendancePopup m_Popup;
    engine::Ref<engine::SceneObject> m_RootOfExitButton;

    void Initialization() override;
    void UpdateUI(std::deque<const AttendanceGroupData*> boards);
    using SUI::UpdateUI;
    // Stamps the day just taken on the board shown.
    void ShowRewardAnimation();
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    void DisposeObject() override;

    // The board shown; null once none is.
    const AttendanceGroupData* Current() const { return m_CurrentGroupData; }

    static void RegisterTemplate();

protected:
    void FixedUpdate() override;

private:
    void ShowExitButton(bool on);
    const AttendanceGroupData* m_CurrentGroupData = nullptr;
    std::deque<const AttendanceGroupData*> m_QueueOfGroupDatas;
};
