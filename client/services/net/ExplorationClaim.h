#pragma once
#include <memory>

#include "client/data/player/UserData.h"

// What a reward claim's observer may still read of the areas it claimed.
class ExplorationClaim {
public:
    // The area's record as it stood before the claim's answer was merged (the
    // merge may empty its team). Only while the claim's reward observer runs;
    // null for an area the claim did not list, and at any other time.
    static std::shared_ptr<const UserExplorationData> RecordBeforeMerge(int step);
};
