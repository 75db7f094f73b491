#pragma once
#include <any>
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "client/features/events/MonthlyPopup.h"
#include "client/foundation/ui/SUI.h"

// The monthly packages granted today: their stamps, then one reward popup with
// every package's reward.
class MonthlyPackagePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("MonthlyPackagePopup")
    enum class kNOTIFY { FinishSlotAnimation = 0 };

    MonthlyPopup m_Popup;
    // The boards granted today.
    std::vector<const AttendanceGroupData*> m_ListOfRewardDatas;

    void Initialization() override;
    void ShowRewardAnimation(int groupId);
    void UpdateRewardData(std::vector<const AttendanceGroupData*> boards) { m_ListOfRewardDatas = std::move(boards); }
    void Notify(const std::any& notice) override;
    void OnEscapeEvent() override;
    bool IsFinishAnimation() const { return m_IsFinishAnimation; }

    static void RegisterTemplate();

private:
    bool m_IsFinishAnimation = false;
};
