#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RewardItem;

// A grade point of the result gauge with that grade's reward. Pooled.
class ChallengeGradePointRewardSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ChallengeGradePointRewardSlot")
    static constexpr float kDECO_ALPHA = 0.2f;
    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    engine::Ref<engine::SceneObject> m_ObjectOfOff;
    engine::Ref<RewardItem> m_RewardItem;

    void UpdateUI(int grade, const ChallengeBossData::RewardItemData* rewardItem);
    void UpdateRewarded(bool isOn);
    int Grade() const { return m_Grade; }
    bool IsRewarded() const { return m_ObjectOfOn && m_ObjectOfOn->ActiveSelf(); }
    void DisposeObject() override;

private:
    int m_Grade = 0;
};

// The challenge boss's result after a challenge battle: the won or lost
// banner, then a count-up of this battle's damage along the grade gauge that
// marks the grades it newly reached and totals their rewards, and the way
// back to the lobby's challenge page.
class ChallengeRewardPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChallengeRewardPopup")
    static constexpr int kTEXT_PERCENT_COUNTING = 324034;
    static constexpr int kTEXT_PERCENT = 324035;
    static constexpr int kTEXT_REWARD_COUNT = 324036;

    engine::Ref<engine::SceneObject> m_WinObj, m_LoseObj, m_NoRewardObj;
    std::vector<engine::Ref<engine::Image>> m_ImageOfBG;
    engine::Ref<engine::Image> m_ImageOfGrade;
    engine::Ref<engine::Image> m_ImageOfGradeBlur;
    engine::Ref<engine::Text> m_TextOfPercent;
    engine::Ref<engine::Image> m_ImageOfGauge;
    engine::Ref<engine::Transform> m_ObjectOfPointContent;
    std::string m_ObjectOfPointRewardSlot = "Prefabs/Challenge/ChallengeGradePointRewardSlot";
    engine::Ref<engine::Image> m_ImageOfReward;
    engine::Ref<engine::Text> m_TextOfRewardCount;
    float m_TweenDuration = 3.0f;
    engine::kEASE m_TweenEase = engine::kEASE::OutSine;
    float m_TweenInterval = 0.2f;

    bool m_IsWin = false;
    bool m_IsEnd = false;
    // An exit has begun: the lobby is loading.
    bool m_IsStartedSceneLoading = false;
    std::shared_ptr<ClearData> m_ClearData;
    std::shared_ptr<UserChallengeInfo> m_BeforeChallengeInfo;

    void DisposeObject() override;
    void OnEscapeEvent() override;
    void Initialization() override;

    // A missing clear record or earlier season record shows no rewards.
    void InitData(bool isWin, bool isEnd, std::shared_ptr<ClearData> clearData,
                  std::shared_ptr<UserChallengeInfo> beforeChallengeInfo);
    // The count-up of this battle's damage, from an empty gauge.
    void UpdateUI(std::shared_ptr<ClearData> clearData, std::shared_ptr<UserChallengeInfo> beforeChallengeInfo);
    using SUI::UpdateUI;
    // The banner: after a give-up (not the end of the battle) it leaves at once.
    void OnTouchWinLose();
    // The leave button.
    void OnTouchGameEnd();
    // Tears the battle down and loads the lobby on its challenge page; acts once.
    void LoadStageMap();
    void GameResultClear();
    static double Lerp(double a, double b, double t);

    float TweenProgress() const { return m_TweenProgress; }
    int ShownGrade() const { return m_ShownGrade; }
    const std::vector<engine::Ref<ChallengeGradePointRewardSlot>>& PointSlots() const { return m_ListOfPointSlot; }

private:
    void Step(float t);
    void Complete();
    void ShowGrade(int grade);
    void DisposePoints();
    ChallengeGradePointRewardSlot* Point(int grade) const;

    std::vector<engine::Ref<ChallengeGradePointRewardSlot>> m_ListOfPointSlot;
    std::function<void()> m_OnTouchCallback;
    float m_TweenProgress = 0;
    engine::SequencePtr m_Sequence;
    // The count-up's run: the boss row, this battle's damaged share, the share
    // left before it, the next threshold to pass and the grade on show.
    const ChallengeBossData* m_Table = nullptr;
    double m_Damaged = 0;
    double m_BeforeRemain = 100;
    std::optional<double> m_Next;
    int m_ShownGrade = 0;
};
