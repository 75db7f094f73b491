#include "client/app/LoginFullPopup.h"

#include "client/foundation/ui/UIInstanceManager.h"

void LoginFullPopup::OnTouchClose() { UIInstanceManager::Instance()->Destroy<LoginFullPopup>(); }
