#pragma once
#include "client/foundation/ui/SUI.h"

// The settings screen. The lobby only opens and raises it.
class SettingFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("SettingFullPopup")
};
