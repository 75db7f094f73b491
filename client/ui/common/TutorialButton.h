#pragma once
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Button.h"

// Names a button so that a tutorial step can point at it and press it.
class TutorialButton : public SBehaviour {
public:
    std::string Key;
    engine::Ref<engine::Button> Button;
};
