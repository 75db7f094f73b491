/*
 * Registers the tips browser as a screen template, passing no builder.
 */
#include "client/features/tutorial/TipFullPopup.h"

#include "client/foundation/ui/ScreenTemplate.h"

void TipFullPopup::RegisterTemplate() { RegisterScreenTemplate<TipFullPopup>(); }
