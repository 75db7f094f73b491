#pragma once
#include "client/foundation/ui/SUI.h"

// The inventory screen, opened with the lobby and kept for its tabs. Created
// hidden, so that the lobby stays the top screen; it appears on Show.
class Inventory : public SUI {
public:
    static void RegisterTemplate();
    void Initialization() override;
};
