#pragma once
#include "client/foundation/ui/SUI.h"

// The inventory screen, opened with the lobby and kept for its tabs.
class Inventory : public SUI {
public:
    static void RegisterTemplate();
};
