#pragma once
#include "client/foundation/core/SBehaviour.h"

// One episode row of an esper's guiding-story screen; the row's own button plays it.
class GuidingStorySlot : public SBehaviour {
public:
    struct Data {
        // The episode's place in the esper's order of guiding stories.
        int Index = 0;
    };
    Data m_Data;
};
