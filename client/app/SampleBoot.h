#pragma once
#include <string>

// Start-up from the sample content: opens the built packs found in `packDir`
// (one file per pack kind, named by the kind in lower case) into the resource
// manager, takes `resourceDir` as the built-in resource folder, loads the
// built-in and pack tables and logs how many rows each table group holds.
// Returns the number of packs opened; a pack that does not open is logged and
// left out.
int BootSampleContent(const std::string& packDir, const std::string& resourceDir);
// The part without packs: the built-in resource folder and the built-in tables
// (packs then come through the pack check).
void BootSampleResources(const std::string& resourceDir);

// Makes `saveFolder` the application's save folder and opens the preference
// store in it; the engine saves the store when the client leaves the
// foreground or quits.
void OpenSaveFolder(const std::string& saveFolder);

// Makes the publisher SDK stand-in's login answer with the local server's
// sample account, the pair its publisher ledger holds ("vt-user-0001").
void UseSamplePublisherAccount();
