// The developer tools' hooks: the cheat console in the title scene, and what
// a restart does to it.
#include "client/app/AppScenes.h"
#include "client/app/Initializer.h"
#include "client/runner/GameWiring.h"
#include "client/tools/CheatConsole.h"

void WireDeveloperTools() {
    // A live build's console removes itself in its first frame.
    SetTitleSceneTools([] {
        if (!CheatConsole::Instance()) CheatConsole::Place();
    });
    Initializer::SetCheatConsoleDisposal([] {
        if (CheatConsole* console = CheatConsole::Instance()) console->DisposeObject();
    });
}
