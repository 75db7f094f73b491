#pragma once

// The clear mark of a stage slot.
class StageAchieveGoalBadge {
public:
    enum class kBADGE { NormalClear = 1, HardClear = 2, Fail = 3 };
};
