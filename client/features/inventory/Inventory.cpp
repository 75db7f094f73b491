#include "client/features/inventory/Inventory.h"

#include "client/foundation/ui/ScreenTemplate.h"

void Inventory::RegisterTemplate() { RegisterScreenTemplate<Inventory>(); }

void Inventory::Initialization() {
    SUI::Initialization();
    Hide();
}
