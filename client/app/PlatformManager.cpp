#include "client/app/PlatformManager.h"

#include "client/app/LoginFullPopup.h"
#include "client/foundation/ui/PrefabCreator.h"

void PlatformManager::OpenSignIn() {
    ++m_OpenSignInCount;
    PrefabCreator::CreateOrGetSUI<LoginFullPopup>([](LoginFullPopup* popup) { popup->Show(); });
}
