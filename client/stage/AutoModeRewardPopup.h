#pragma once
#include <cstdint>

#include "client/data/player/UserInfoData.h"
#include "client/stage/AutoModePopup.h"
#include "client/ui/common/UIRewardPopup.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The rewards of a sweep with its cost and the account experience gained,
// the gauge running from the level before the sweep to the level after it.
class AutoModeRewardPopup : public UIRewardPopup {
public:
    BRACKWEN_CLASS_NAME("AutoModeRewardPopup")
    static constexpr const char* kREWARD_EXP_FORMAT = "+{0}";
    static constexpr int kTEXT_LEVEL = 319001;
    static constexpr int kTEXT_CONSUME_TITLE = 329009;
    static constexpr int kTEXT_REPEAT_COUNT = 329010;
    static constexpr int kTEXT_CONSUME_AMOUNT = 329011;

    engine::Ref<engine::Text> m_SweepRepeatCount;
    engine::Ref<engine::Text> m_SweepConsumeAmount;
    engine::Ref<engine::Text> m_SweepConsumeItemTitle;
    engine::Ref<engine::Image> m_SweepConsumeItem;
    engine::Ref<engine::Text> m_Level;
    engine::Ref<engine::Text> m_RewardExp;
    engine::Ref<engine::Text> m_NeedLevelupExp;
    engine::Ref<engine::Image> m_ExpGauge;
    float m_TweenDuration = 1.0f;
    engine::kEASE m_TweenEase = engine::kEASE::OutSine;
    float m_TweenInterval = 0.2f;
    float m_TweenProgress = 0;

    void UpdatePopup(const StageSeqData* stageSeqData, const AutoModePopup::SweepResponse& sweepResponse,
                     const UserInfoData& beforeSnapshot);
    using UIRewardPopup::UpdatePopup;
    // One step of the animation, t from 0 to 1: the fill and the need move between their
    // two ends; the first fill that reaches 1 wraps once to the final level and its exp.
    void ShowExpProgress(float t);
    int ShownLevel() const { return m_ShownLevel; }
    bool IsWrapped() const { return m_IsWrapped; }

private:
    void ShowExpStart();
    void OnExpTweenEnd();

    UserInfoData m_Before;
    int m_GetExp = 0;
    int m_AfterLevel = 0;
    int64_t m_AfterExp = 0;
    int m_ShownLevel = 0;
    double m_FillFrom = 0, m_FillTo = 0;
    double m_NeedFrom = 0, m_NeedTo = 0;
    bool m_IsWrapped = false;
};
