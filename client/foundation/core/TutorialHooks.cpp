#include "client/foundation/core/TutorialHooks.h"

#include <utility>

#include "client/foundation/core/InstalledHook.h"

namespace {
InstalledHook<bool()>& PlayingCheck() {
    static InstalledHook<bool()> hook("the tutorial's playing check");
    return hook;
}
InstalledHook<void()>& Start() {
    static InstalledHook<void()> hook("the game-start tutorial");
    return hook;
}
InstalledHook<void()>& Dispose() {
    static InstalledHook<void()> hook("the tutorial's disposal");
    return hook;
}
} // namespace

namespace TutorialHooks {
bool IsTutorialPlaying() {
    const auto* check = PlayingCheck().Get();
    return check && (*check)();
}
void StartTutorial() {
    if (const auto* start = Start().Get()) (*start)();
}
void DisposeTutorial() {
    if (const auto* dispose = Dispose().Get()) (*dispose)();
}
void SetTutorialPlayingCheck(std::function<bool()> check) { PlayingCheck().Set(std::move(check)); }
void SetStartTutorial(std::function<void()> start) { Start().Set(std::move(start)); }
void SetDisposeTutorial(std::function<void()> dispose) { Dispose().Set(std::move(dispose)); }
} // namespace TutorialHooks
