#pragma once
#include <string>
#include <vector>

#include "client/foundation/core/EnumNames.h"

// Marketing events of the app. This build builds each event and sends nothing;
// the names built are kept so that a caller's events can be checked.
class AppEventManager {
public:
    enum class kEVENT_TYPE { LOBBY_COIN = 16, LOBBY_CURRENCY_SUB = 17, LOBBY_CURRENCY_MAIN = 18 };

    static void AppEvent(kEVENT_TYPE name);
    static const std::vector<std::string>& BuiltEvents() { return s_BuiltEvents; }
    static void ClearBuiltEvents() { s_BuiltEvents.clear(); }

private:
    static inline std::vector<std::string> s_BuiltEvents;
};
BRACKWEN_ENUM_NAMES(AppEventManager::kEVENT_TYPE, LOBBY_COIN, LOBBY_CURRENCY_SUB, LOBBY_CURRENCY_MAIN)
