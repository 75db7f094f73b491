#pragma once
#include "client/foundation/core/EnumNames.h"

// The game's scenes by build index.
enum class kSCENE { Title = 0, Lobby = 1, Story = 2, InGame = 3, Gacha_Cam = 4 };
BRACKWEN_ENUM_NAMES(kSCENE, Title, Lobby, Story, InGame, Gacha_Cam)
