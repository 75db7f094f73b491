#pragma once
#include <utility>
#include <vector>

class ActorData;

// What every exploration screen shares. The request client checks a claim's
// rewards against the holding limits with it too, so it sits with the tables.
class ExplorationUtil {
public:
    // The expected rewards of an area as (item id, quantity), one pair per basic
    // reward row: each quantity times the duration's multiplier and the bonus
    // the formation earns (1 + bonus / 10000, written to conditionBuff). A
    // formation slot may be null (empty). No area row: nothing, buff 1.
    static std::vector<std::pair<int, int>> CalcExploreReward(int exploreIndex, int timeIndex,
                                                              const std::vector<const ActorData*>& formation,
                                                              float& conditionBuff);
};
