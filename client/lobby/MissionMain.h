#pragma once
#include <string>
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Toggle.h"

class MissionListSlot;

// The mission screen: the daily or weekly missions with their progress and
// rewards, the bonus mission (finish N of them) apart from the list, and the
// claims. Progress and the claimed flags are the player's achievement records.
class MissionMain : public SUI {
public:
    BRACKWEN_CLASS_NAME("MissionMain")
    enum class kNOTIFY { ReceivedReward = 0 };
    using kCONTENTS_TYPE = MissionData::kCONTENTS_TYPE;
    struct ToggleTab {
        kCONTENTS_TYPE Tab = kCONTENTS_TYPE::None;
        engine::Ref<engine::Toggle> Toggle;
    };
    static constexpr int kTIP_LIST_INDEX = 343120;
    static constexpr int kTIP_PAGE_INDEX = 0;
    static constexpr int kSOUND_ESCAPE = 7;

    engine::Ref<engine::RecyclingScrollList> m_ScrollOfMission;
    std::string m_ObjectOfMissionSlot;
    engine::Ref<MissionListSlot> m_BonusMissionSlot;
    std::vector<ToggleTab> m_ToggleTabs;
    // Touches wait while the rows are revealed.
    std::vector<engine::Ref<engine::CanvasGroup>> m_ArrayOfCanvasGroup;
    // Between two rows' reveals, in sixtieths of a second.
    float m_ListSlotAnimDelay = 3;
    // The show clip reveals the rows through its events; the hide clip ends by hiding the screen.
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;
    static constexpr const char* kHIDE_END_ACTION = "OnHideAnimationEnd";

    void Initialization() override;
    void Notify(const std::any& notice) override;
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

    void UpdateUI(kCONTENTS_TYPE contentsType);
    using SUI::UpdateUI;
    void Show() override;
    void Hide() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    void OnTouchHome();
    void OnTouchHelp();
    void OnTouchDailyMission(bool isOn);
    void OnTouchWeeklyMission(bool isOn);
    void OnTouchReceiveAll();
    // The show clip's events: rows hidden, then shown one after another.
    void OnAnimationStart();
    void UpdateSlotAnimation();
    void OnAnimationEnd();

    kCONTENTS_TYPE ContentsType() const { return m_ContentsType; }
    const MissionData* BonusMissionData() const { return m_BonusMissionData; }
    const std::vector<const MissionData*>& Missions() const { return m_Missions; }
    // The bonus mission of a contents type: class keys (Mission, Daily or
    // Weekly mission complete, All); none for other types.
    static const MissionData* BonusMission(kCONTENTS_TYPE contentsType);

private:
    void OnChangedTopShow(SUI* top);
    void RefreshFromServer(bool keepScroll);
    void UpdateBonusMission();
    // Each tab is on exactly when it shows the current contents type.
    void UpdateTabs();

    NoticeLog<kNOTIFY> m_Notices;
    kCONTENTS_TYPE m_ContentsType = kCONTENTS_TYPE::None;
    const MissionData* m_BonusMissionData = nullptr;
    std::vector<const MissionData*> m_Missions;
    bool m_IsSubscribed = false;
};
