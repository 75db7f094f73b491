#include "client/features/character/CharacterInformation.h"

#include "client/foundation/ui/ScreenTemplate.h"

void CharacterInformation::RegisterTemplate() { RegisterScreenTemplate<CharacterInformation>(); }
