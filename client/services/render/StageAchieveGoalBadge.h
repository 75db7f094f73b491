#pragma once
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/foundation/core/SBehaviour.h"

namespace engine {
class Image;
}
class StageGroupData;

// The goal badges of a stage group: one row for its normal stage and one for
// its hard stage, one badge per battle goal. Its kinds name the clear-mark
// sprites that ResourcesLoad sets, so it sits below the stage screens.
class StageAchieveGoalBadge : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StageAchieveGoalBadge")
    enum class kBADGE { NormalClear = 1, HardClear = 2, Fail = 3 };
    // The contents whose unlock opens hard mode.
    static constexpr int kHARD_UNLOCK_INDEX = 1020102;

    std::vector<engine::Ref<engine::Image>> m_StageBadgeNormal;
    std::vector<engine::Ref<engine::Image>> m_StageBadgeHard;
    engine::Ref<engine::SceneObject> m_BadgeRootNormal;
    engine::Ref<engine::SceneObject> m_BadgeRootHard;

    void UpdateBadge(const StageGroupData& stageGroupData);
    // Image i shows while i is below `full`: the active badge when the record
    // holds goal i as achieved, else Fail. No record counts as nothing achieved.
    static void UpdateBadgeSprite(int full, const UserStageDataNew::stageInfo* stageData, kBADGE activeBadge,
                                  const std::vector<engine::Ref<engine::Image>>& badges);
    // The goals of a stage: its purposes that are not 0.
    static int GoalCount(int stageIndex);
};
