#pragma once
#include "client/foundation/core/EnumNames.h"

// What a reward, a mail attachment or a reward row hands out.
enum class kREWARD_TYPE { Actor = 1, Guide = 2, Item = 3, Chipset = 4 };
BRACKWEN_ENUM_NAMES(kREWARD_TYPE, Actor, Guide, Item, Chipset)

// How the player signed in; the lower-case names appear in linked accounts' access types.
enum class kLOGIN_TYPE { None = 0, Guest = 1, Google = 2, Apple = 3, Vantrel = 4, Steam = 5 };
BRACKWEN_ENUM_NAMES(kLOGIN_TYPE, None, Guest, Google, Apple, Vantrel, Steam)

// Reset period of purchase limits and missions.
enum class kRESET_TYPE { None = 0, Daily = 1, Weekly = 2, Monthly = 3, Custom = 4 };
BRACKWEN_ENUM_NAMES(kRESET_TYPE, None, Daily, Weekly, Monthly, Custom)
