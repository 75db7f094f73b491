/*
 * Runs the wiring parts one after another, developer tools last.
 */
#include "client/runner/GameWiring.h"

void WireGame() {
    WireFoundationAndData();
    WireRequestClient();
    WireRequestAnswersAndRender();
    WireWidgetsAndApp();
    WireScreens();
    WireDeveloperTools();
}
