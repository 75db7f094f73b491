#pragma once
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Transform.h"

// Marks an element of a screen that a tutorial step points at by its key.
class TutorialRect : public SBehaviour {
public:
    std::string Key;
    engine::Ref<engine::Transform> Rect;
};
