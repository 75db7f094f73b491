#pragma once

// The templates of the lobby's screens.
void RegisterLobbyTemplates();
