/*
 * Appends each event's enumerator name to a shared in-memory list.
 */
#include "client/app/AppEventManager.h"

void AppEventManager::AppEvent(kEVENT_TYPE name) { s_BuiltEvents.push_back(EnumToString(name)); }
