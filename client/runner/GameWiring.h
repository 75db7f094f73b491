#pragma once

// The game's layers never include a higher one. Where a lower layer must still
// reach up (a table row that opens a popup, the request client that opens a
// screen's answer popup, the app shell that builds the lobby), it offers a hook
// and this, the top of the client, fills every hook with the higher layer's
// behaviour. The runner, the tools and every client test program call it once
// before anything else; calling it again changes nothing.
void WireGame();

// One part of the wiring each, by the layers whose hooks they fill.
void WireFoundationAndData();
void WireRequestClient();
void WireRequestAnswersAndRender();
void WireWidgetsAndApp();
void WireScreens();
// The developer tools fill their own hooks (client/tools/WireDeveloperTools.cpp):
// they stand above the runner, which includes nothing of them.
void WireDeveloperTools();
