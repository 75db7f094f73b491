#include "client/lobby/LobbyGuidingStory.h"

void LobbyGuidingStory::Initialization() {
    SUI::Initialization();
    Hide();
}
