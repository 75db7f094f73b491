/*
 * Lets the battle-ready popup be opened, and its templates registered, through installed
 * functions, so callers need no dependency on the popup itself.
 */
#include "client/stage/BattleReadyHooks.h"

#include <utility>

#include "client/foundation/core/InstalledHook.h"

namespace {
InstalledHook<void(const StageSeqData*)>& Opener() {
    // Being local to the function, the hook is constructed on first use, whichever of the setter
    // or the caller comes first.
    static InstalledHook<void(const StageSeqData*)> hook("the battle-ready popup");
    return hook;
}
InstalledHook<void()>& TemplateRegistrar() {
    static InstalledHook<void()> hook("the battle-ready popup's templates");
    return hook;
}
} // namespace

namespace BattleReadyHooks {
void OpenBattleReady(const StageSeqData* stage) {
    // Does nothing while no opener is installed.
    if (const auto* open = Opener().Get()) (*open)(stage);
}
void RegisterBattleReadyTemplates() {
    if (const auto* registrar = TemplateRegistrar().Get()) (*registrar)();
}
void SetBattleReadyOpener(std::function<void(const StageSeqData*)> opener) { Opener().Set(std::move(opener)); }
void SetBattleReadyTemplateRegistrar(std::function<void()> registrar) { TemplateRegistrar().Set(std::move(registrar)); }
} // namespace BattleReadyHooks
