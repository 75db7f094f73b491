#include "client/features/shop/Shop.h"

#include "client/foundation/ui/ScreenTemplate.h"

void Shop::RegisterTemplate() { RegisterScreenTemplate<Shop>(); }
