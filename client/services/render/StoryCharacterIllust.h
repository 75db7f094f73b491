#pragma once
#include "client/foundation/core/SBehaviour.h"

// Marks the root of a guiding-story illustration template ("Prefabs/Story/GuidingIllust/...").
// ResourcesLoad finds it on the templates it loads, so it sits beside it.
class StoryCharacterIllust : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StoryCharacterIllust")

protected:
    bool WantsUpdate() const override { return false; }
};
