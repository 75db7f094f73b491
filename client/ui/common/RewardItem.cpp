#include "client/ui/common/RewardItem.h"

#include "client/foundation/ui/ScreenTemplate.h"

void RewardItem::RegisterTemplate() { RegisterScreenTemplate<RewardItem>(); }
