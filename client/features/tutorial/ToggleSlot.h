#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A list slot that recolours its icon and text when its toggle changes.
class ToggleSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ToggleSlot")

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_Text;
    engine::Color m_OnColor{1, 1, 1, 1};
    engine::Color m_DefaultColor{1, 1, 1, 1};

    // The slot's toggle calls it.
    void OnToggle(bool isOn);
};
