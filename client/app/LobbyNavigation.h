#pragma once
#include <functional>

#include "engine/core/Event.h"

// What the screens below the lobby ask of the lobby's own screen, which stands
// above them, installed by the runner's wiring. Where no lobby screen is open
// (or nothing is installed) nothing happens.
namespace LobbyNavigation {
// The lobby's shop button.
void OpenShop();
// The lobby's characters button.
void OpenCharacters();
// The lobby screen hides until `closed` fires, then shows again (one handler,
// keyed by the lobby screen).
void HideUntil(engine::Event<>& closed);

void SetShopOpener(std::function<void()> open);
void SetCharactersOpener(std::function<void()> open);
void SetHideUntil(std::function<void(engine::Event<>&)> hide);
} // namespace LobbyNavigation
