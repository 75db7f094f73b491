#pragma once
#include "client/foundation/ui/SUI.h"

// The tips browser. The lobby only opens, raises and shows it.
class TipFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("TipFullPopup")
    static void RegisterTemplate();
};
