/*
 * Closes the title popup on escape by destroying its instance.
 */
#include "client/features/exploration/UserTitleChangePopup.h"

#include "client/foundation/ui/UIInstanceManager.h"

void UserTitleChangePopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<UserTitleChangePopup>(); }
