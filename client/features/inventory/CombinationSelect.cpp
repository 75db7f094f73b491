#include "client/features/inventory/CombinationSelect.h"

#include "client/foundation/ui/ScreenTemplate.h"

void CombinationSelect::RegisterTemplate() { RegisterScreenTemplate<CombinationSelect>(); }
