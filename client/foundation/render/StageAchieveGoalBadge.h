#pragma once

// The clear mark of a stage slot. Its kinds name the clear-mark sprites that
// ResourcesLoad sets, so it sits below the stage screens.
class StageAchieveGoalBadge {
public:
    enum class kBADGE { NormalClear = 1, HardClear = 2, Fail = 3 };
};
