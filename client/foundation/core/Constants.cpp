#include "client/foundation/core/Constants.h"

#include "client/app/SettingManager.h"

bool Constants::IsCensored() { return SettingManager::Settings()->IsSubwayMode; }
