/*
 * Registers both screens' templates without giving them a layout callback.
 */
#include "client/features/shop/EventScreens.h"

#include "client/foundation/ui/ScreenTemplate.h"

void EventUI::RegisterTemplate() { RegisterScreenTemplate<EventUI>(); }

void DailyReward::RegisterTemplate() { RegisterScreenTemplate<DailyReward>(); }
