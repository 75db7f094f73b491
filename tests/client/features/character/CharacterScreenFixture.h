#pragma once
#include "client/features/character/CharacterInformation.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/ui/common/CharacterGridListPopup.h"

// What the character screen opens on its way: itself, the esper picker, the tips and
// the guiding story, so that every test of it finds the same templates.
inline void RegisterCharacterScreens() {
    CharacterInformation::RegisterTemplate();
    CharacterGridListPopup::RegisterTemplate();
    TipPopup::RegisterTemplate();
    RegisterScreenTemplate<GuidingStory>();
}
