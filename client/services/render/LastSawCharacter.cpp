/*
 * Overwrites one shared pair, so only the latest character is kept.
 */
#include "client/services/render/LastSawCharacter.h"

void LastSawCharacter::Remember(UserCharacterData::kCLASS charType, int charIndex) {
    Type = charType;
    Index = charIndex;
}
