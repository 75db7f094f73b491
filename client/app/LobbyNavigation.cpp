/*
 * Passes requests from other screens on to the lobby's screen through three settable hooks. Each
 * hook lives in a function-local static, built on first use, so a setter can run early without
 * depending on the order of static initialization. The open and hide calls fetch the hook at the
 * moment of the call and do nothing when Get returns null.
 */
#include "client/app/LobbyNavigation.h"

#include <utility>

#include "client/foundation/core/InstalledHook.h"

namespace {
InstalledHook<void()>& ShopOpener() {
    static InstalledHook<void()> hook("the lobby's shop button");
    return hook;
}
InstalledHook<void()>& CharactersOpener() {
    static InstalledHook<void()> hook("the lobby's characters button");
    return hook;
}
InstalledHook<void(engine::Event<>&)>& Hider() {
    static InstalledHook<void(engine::Event<>&)> hook("the lobby screen's stepping aside");
    return hook;
}
} // namespace

namespace LobbyNavigation {
void OpenShop() {
    if (const auto* open = ShopOpener().Get()) (*open)();
}
void OpenCharacters() {
    if (const auto* open = CharactersOpener().Get()) (*open)();
}
void HideUntil(engine::Event<>& closed) {
    if (const auto* hide = Hider().Get()) (*hide)(closed);
}
void SetShopOpener(std::function<void()> open) { ShopOpener().Set(std::move(open)); }
void SetCharactersOpener(std::function<void()> open) { CharactersOpener().Set(std::move(open)); }
void SetHideUntil(std::function<void(engine::Event<>&)> hide) { Hider().Set(std::move(hide)); }
} // namespace LobbyNavigation
