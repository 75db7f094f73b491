#include "client/lobby/LobbyTemplates.h"

#include "client/foundation/ui/ScreenTemplate.h"
#include "client/lobby/LobbyGuidingStory.h"
#include "client/lobby/LobbyUI.h"

void RegisterLobbyTemplates() {
    RegisterScreenTemplate<LobbyUI>();
    RegisterScreenTemplate<LobbyGuidingStory>();
}
