/*
 * Declares the popup with its two tabs and the pooled rows of the reward tab. A tier row owns the
 * reward slots it has popped, and the popup owns the tier rows and gauge points. UpdateUI is the
 * way in: it stores the record, the boss row and the tab, and the other update methods read those
 * members.
 */
#pragma once
#include <memory>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

// Only Refs to these two types appear here; the source file includes their full definitions.
class ChallengeGradePointSlot;
class RewardItem;

// One reward of a grade's tier, marked once the grade is reached. Pooled.
class ChallengeRewardSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ChallengeRewardSlot")
    static constexpr float kDECO_ALPHA = 0.2f;
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::Text> m_TextOfQty;
    engine::Ref<engine::SceneObject> m_ObjectOfCurrent;

    void UpdateUI(const ChallengeBossData::RewardItemData& rewardData, bool isClear);
    void DisposeObject() override;
};

// One grade's tier row: its icon, the rewards, and a mark on the player's grade. Pooled.
class ChallengeGradeRewardSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ChallengeGradeRewardSlot")
    engine::Ref<engine::Image> m_ImageOfGrade;
    engine::Ref<engine::SceneObject> m_ObjectOfCurrent;
    engine::Ref<engine::Transform> m_Scroll;

    // grade counts from 1 in the popup's tier list. reward may be null, and is only read during
    // the call.
    void UpdateUI(int grade, const std::vector<ChallengeBossData::RewardItemData>* reward, bool isRewarded, bool isCurrent);
    int Grade() const { return m_Grade; }
    const std::vector<engine::Ref<ChallengeRewardSlot>>& Rewards() const { return m_Rewards; }
    void DisposeObject() override;

private:
    // Private, as it leaves the row without rewards; UpdateUI and DisposeObject call it at the
    // points where that is wanted.
    void DisposeRewards();
    int m_Grade = 0;
    std::vector<engine::Ref<ChallengeRewardSlot>> m_Rewards;
};

// The challenge's grade rewards (the gauge, what is earned, each tier) and its
// season missions with a claim-all.
class ChallengeInformationPopup : public SUI {
public:
    // ReceivedReward makes an open mission tab rebuild its list.
    BRACKWEN_CLASS_NAME("ChallengeInformationPopup")
    enum class kNOTIFY { ReceivedReward = 0 };
    // Starts at 1, so a zero is neither tab, and UpdateUI would then hide both halves.
    enum class kTAB_TYPE { Reward = 1, Mission = 2 };
    static constexpr int kTEXT_PERCENT = 324035;
    static constexpr int kTEXT_REWARDED = 324036;

    engine::Ref<engine::SceneObject> m_ObjectOfReward;
    engine::Ref<engine::Image> m_ImageOfGrade;
    engine::Ref<engine::Image> m_ImageOfGradeBlur;
    engine::Ref<engine::Text> m_TextOfPercent;
    engine::Ref<engine::Image> m_ImageOfGauge;
    engine::Ref<engine::Transform> m_ObjectOfPointContent;
    engine::Ref<engine::Transform> m_ObjectOfRewardContent;
    engine::Ref<engine::Image> m_ImageOfRewardedItem;
    engine::Ref<engine::Text> m_TextOfRewardedItem;
    engine::Ref<engine::SceneObject> m_ObjectOfMission;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfMission;
    // Resource path of the cell template, loaded once in Initialization; a later change has no
    // effect on a list already set up.
    std::string m_ObjectOfMissionSlot = "Prefabs/Mission/MissionListSlot";

    void DisposeObject() override;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    void Initialization() override;

    // userData may be null. Can be called again on an open popup, as a tab switch does, and
    // replaces what was shown.
    void UpdateUI(std::shared_ptr<UserChallengeInfo> userData, kTAB_TYPE tabType);
    using SUI::UpdateUI;
    // These three expect UpdateUI to have set the boss row. The first two show the reward tab
    // between them, the third the mission tab.
    void UpdateReward();
    void UpdateRewardSlots();
    void UpdateMissionRewardSlots();
    // Same path as the escape key: the popup is destroyed, so nothing of it should be used
    // afterwards.
    void OnTouchExit() { OnEscapeEvent(); }
    // Keeps the record the popup was opened with; only the boss row and the contents are renewed.
    void OnTouchTab(kTAB_TYPE tabType) { UpdateUI(m_UserData, tabType); }
    void OnTouchRewardAll();

    // The season's challenge missions, in table order.
    static std::vector<const MissionData*> SeasonMissions(const ChallengeBossData* boss);
    // Text 324035's number: the damaged percentage cut to two decimals.
    static double PercentValue(double damagedFraction);

    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }
    kTAB_TYPE TabType() const { return m_TabType; }
    // The rows behind the mission list, with each cell's index pointing into it; empty until the
    // mission tab has been shown.
    const std::vector<const MissionData*>& Missions() const { return m_Missions; }
    const std::vector<engine::Ref<ChallengeGradePointSlot>>& PointSlots() const { return m_ListOfPointSlot; }
    const std::vector<engine::Ref<ChallengeGradeRewardSlot>>& RewardSlots() const { return m_ListOfRewardSlot; }

private:
    // Both return the slots to their pools and empty the list, so calling them twice does no harm.
    void DisposePoints();
    void DisposeRewardSlots();

    NoticeLog<kNOTIFY> m_Notices;
    // A table row, not owned; null when no season runs.
    const ChallengeBossData* m_TableData = nullptr;
    std::shared_ptr<UserChallengeInfo> m_UserData;
    // Decides whether a reward notice rebuilds the mission list.
    kTAB_TYPE m_TabType = kTAB_TYPE::Reward;
    std::vector<const MissionData*> m_Missions;
    std::vector<engine::Ref<ChallengeGradePointSlot>> m_ListOfPointSlot;
    // Tier rows in use, with grade i + 1 at index i.
    std::vector<engine::Ref<ChallengeGradeRewardSlot>> m_ListOfRewardSlot;
};
