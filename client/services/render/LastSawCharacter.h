#pragma once
#include "client/data/tables/CharacterTables.h"

// The character last looked at, read by the sweep narration (random names while
// Type is None).
class LastSawCharacter {
public:
    static inline int Index = 0;
    static inline UserCharacterData::kCLASS Type = UserCharacterData::kCLASS::None;

    static void Remember(UserCharacterData::kCLASS charType, int charIndex);
};
