/*
 * Forwards tutorial questions and commands to functions installed at run time, so callers need no
 * link to the tutorial runner itself. Each hook lives in its own accessor; a Set function fills
 * it, and the matching public function fetches it and calls it if present. Questions answer false
 * and commands do nothing until their hook is installed.
 */
#include "client/foundation/core/TutorialHooks.h"

#include <utility>

#include "client/foundation/core/InstalledHook.h"

namespace {
// A function-local static is built on first use, so a hook can be installed during static
// initialisation of another file without depending on the order of files.
InstalledHook<bool()>& PlayingCheck() {
    static InstalledHook<bool()> hook("the tutorial's playing check");
    return hook;
}
InstalledHook<bool()>& RunnerPlayingCheck() {
    static InstalledHook<bool()> hook("the tutorial runner's playing check");
    return hook;
}
InstalledHook<bool()>& RunnerPresence() {
    static InstalledHook<bool()> hook("the tutorial runner's presence");
    return hook;
}
InstalledHook<void(TutorialKeys::kGROUP)>& StartGroup() {
    static InstalledHook<void(TutorialKeys::kGROUP)> hook("the tutorial group's start");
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
    // Get() yields a pointer that may be null, so it is tested before the call.
    const auto* check = PlayingCheck().Get();
    return check && (*check)();
}
bool IsRunnerPlaying() {
    const auto* check = RunnerPlayingCheck().Get();
    return check && (*check)();
}
bool HasTutorialRunner() {
    const auto* presence = RunnerPresence().Get();
    return presence && (*presence)();
}
void StartTutorialGroup(TutorialKeys::kGROUP group) {
    // Without a hook the request is dropped, not queued: installing one later does not start this
    // group.
    if (const auto* start = StartGroup().Get()) (*start)(group);
}
void StartTutorial() {
    if (const auto* start = Start().Get()) (*start)();
}
void DisposeTutorial() {
    if (const auto* dispose = Dispose().Get()) (*dispose)();
}
void SetTutorialPlayingCheck(std::function<bool()> check) { PlayingCheck().Set(std::move(check)); }
void SetRunnerPlayingCheck(std::function<bool()> check) { RunnerPlayingCheck().Set(std::move(check)); }
void SetRunnerPresence(std::function<bool()> hasRunner) { RunnerPresence().Set(std::move(hasRunner)); }
void SetStartTutorialGroup(std::function<void(TutorialKeys::kGROUP)> start) { StartGroup().Set(std::move(start)); }
void SetStartTutorial(std::function<void()> start) { Start().Set(std::move(start)); }
void SetDisposeTutorial(std::function<void()> dispose) { Dispose().Set(std::move(dispose)); }
} // namespace TutorialHooks
