#pragma once
#include <any>

#include "client/foundation/ui/SUI.h"

// The season pass screen, as far as the reward popups and the event screen reach
// it: a level-up that arrived while a reward popup covered it is shown once the
// popup closes; the event screen builds it for one pass group and may open its
// missions page.
class SeasonPass_Base : public SUI {
public:
    BRACKWEN_CLASS_NAME("SeasonPass_Base")
    enum class kNOTIFY { LevelUp = 0 };

    // The pass screen learns of a level-up while a reward popup is up.
    void SetPendingLevelUp(bool pending) { m_IsPendingLevelUp = pending; }
    bool IsPendingLevelUp() const { return m_IsPendingLevelUp; }
    // How many pending level-ups were shown.
    int ShownLevelUpCount() const { return m_ShownLevelUpCount; }

    void Notify(const std::any& notice) override;

    void BuildByEventUI(int groupId) { m_GroupId = groupId; }
    void OnTouchMissionTab() { m_IsMissionTab = true; }
    // The pass group built; 0 before the first build.
    int GroupId() const { return m_GroupId; }
    bool IsMissionTab() const { return m_IsMissionTab; }

    static void RegisterTemplate();

private:
    bool m_IsPendingLevelUp = false;
    int m_ShownLevelUpCount = 0;
    int m_GroupId = 0;
    bool m_IsMissionTab = false;
};
