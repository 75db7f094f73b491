#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/MissionTables.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/MissionListSlot.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

class AchievementLeftTab;

// One achievement row: the current step of a line with its progress, rewards
// and the button of its state (in progress, claim, claimed).
class AchievementListSlot : public MissionTableSlot {
public:
    BRACKWEN_CLASS_NAME("AchievementListSlot")
    enum class kBUTTON_STATE { InProgress = 0, Receive = 1, Received = 2 };
    struct ButtonsState {
        MissionData::kMISSION_STATE State = MissionData::kMISSION_STATE::InProgress;
        engine::Ref<engine::SceneObject> Root;
    };
    static constexpr int kTEXT_PROGRESS = 318100;
    static constexpr int kTEXT_RECEIVED = 317105;

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_DescText;
    engine::Ref<engine::Text> m_ProgressText;
    std::vector<ButtonsState> m_Buttons;
    engine::Ref<engine::Transform> m_RewardSlotContent;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationShow;

    void UpdateUI(const MissionData& data);
    void UpdateButtonState(MissionData::kMISSION_STATE state);
    void OnTouchReceive();
    void OnTouchReceived();
    // Shows the row and plays its entrance from the start (one still playing ends first).
    void ShowAnimation();

    MissionData::kMISSION_STATE ButtonState() const { return m_ButtonState; }

protected:
    engine::Transform* RewardSlotParent() override { return m_RewardSlotContent.Get(); }

private:
    MissionData::kMISSION_STATE m_ButtonState = MissionData::kMISSION_STATE::InProgress;
};

// The achievement screen: the current steps of one category's lines, the
// category tabs on the left, claim-all, help, back and home.
class AchievementMain : public SUI {
public:
    BRACKWEN_CLASS_NAME("AchievementMain")
    enum class kNOTIFY { ReceivedReward = 0 };
    using kCATEGORY = AchievementsData::kCATEGORY;
    using kCONTENTS_TYPE = MissionData::kCONTENTS_TYPE;
    static constexpr int kTIP_LIST_INDEX = 343121;
    static constexpr int kTIP_PAGE_INDEX = 0;
    static constexpr int kSOUND_ESCAPE = 7;

    // Run once when the screen is left with back, then cleared.
    std::function<void()> OnEscaped;

    engine::Ref<AchievementLeftTab> m_LeftTab;
    engine::Ref<engine::RecyclingScrollList> m_Scroll;
    std::string m_ScrollSlot;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;
    // Touches wait while the rows come in.
    engine::Ref<engine::CanvasGroup> m_AnimationCanvasGroup;
    // Between two rows' entrances, in sixtieths of a second.
    float m_ListSlotAnimDelay = 3;

    static kCONTENTS_TYPE ContentsType(kCATEGORY category);
    kCONTENTS_TYPE ContentsType() const { return ContentsType(m_Category); }
    // The rows of the steps the player is at: the record's step, else the first.
    static std::vector<const MissionData*> CurrentStepMissionDatas(kCONTENTS_TYPE contentsType);

    void Awake() override;
    void Initialization() override;
    void Initialize(kCATEGORY category);
    void UpdateCategory(kCATEGORY category);
    void Notify(const std::any& notice) override;
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;

    void OnTouchReceiveAll();
    void OnTouchHelp();
    void OnTouchBack();
    void OnTouchHome();

    // The show clip and its events.
    void ShowAnimation();
    void ShowLeftTabAnimation();
    void ShowSlotAnimation();
    void OnAnimationStart();
    void OnAnimationEnd();

    kCATEGORY Category() const { return m_Category; }
    const std::vector<const MissionData*>& Missions() const { return m_Missions; }
    std::vector<AchievementListSlot*> VisibleSlots() const;

private:
    NoticeLog<kNOTIFY> m_Notices;
    kCATEGORY m_Category = kCATEGORY::User;
    std::vector<const MissionData*> m_Missions;
};
