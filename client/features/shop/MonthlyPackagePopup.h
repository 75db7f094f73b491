#pragma once
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "client/foundation/ui/SUI.h"

// The monthly package popup: the package's attendance board and the day's
// claim animation.
class MonthlyPackagePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("MonthlyPackagePopup")

    void OnEscapeEvent() override;
    static void RegisterTemplate();

    void ShowRewardAnimation(int groupId) { m_AnimatedGroups.push_back(groupId); }
    // The groups whose claim animation was played, in order.
    const std::vector<int>& AnimatedGroups() const { return m_AnimatedGroups; }

    std::vector<const AttendanceGroupData*> m_ListOfRewardDatas;

private:
    std::vector<int> m_AnimatedGroups;
};
