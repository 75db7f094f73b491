#pragma once
#include <functional>

// What the layers below the screens ask of the tutorial runner, installed by
// the runner's wiring. Unset, no tutorial plays, none starts and there is
// nothing to dispose.
namespace TutorialHooks {
bool IsTutorialPlaying();
// The title's start: the game-start tutorial (or its marking done).
void StartTutorial();
// The restart's disposal of the runner.
void DisposeTutorial();

void SetTutorialPlayingCheck(std::function<bool()> check);
void SetStartTutorial(std::function<void()> start);
void SetDisposeTutorial(std::function<void()> dispose);
} // namespace TutorialHooks
