#pragma once
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "client/services/render/StageAchieveGoalBadge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One battle goal of a stage: its badge and its text. Pooled.
class StageAchieveGoalElement : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StageAchieveGoalElement")

    engine::Ref<engine::Image> m_BadgeImage;
    engine::Ref<engine::Text> m_GoalText;
    engine::Color m_AchievedColor{1, 1, 1, 1};
    engine::Color m_NotAchievedColor{0.5f, 0.5f, 0.5f, 1};

    void UpdateGoal(int stageIndex, int purposeIndex, int purposeId, bool isHardStage);
    StageAchieveGoalBadge::kBADGE Badge() const { return m_Badge; }
    void DisposeObject() override;

    // The goal's text: plain while its value is below 1, else formatted with it.
    static std::string GoalText(int purposeId);

private:
    StageAchieveGoalBadge::kBADGE m_Badge = StageAchieveGoalBadge::kBADGE::Fail;
};
