#pragma once
#include <functional>

#include "client/foundation/core/TutorialKeys.h"

// What the layers below the tutorial ask of the tutorial runner, installed by
// the runner's wiring. Unset, no tutorial plays, none starts and there is
// nothing to dispose.
namespace TutorialHooks {
// false while there is no runner.
bool IsTutorialPlaying();
// The screens' check: the runner is brought up first where there is none yet,
// so that a later HasTutorialRunner() finds it.
bool IsRunnerPlaying();
bool HasTutorialRunner();
// One group, unless it is cleared (the runner is brought up first).
void StartTutorialGroup(TutorialKeys::kGROUP group);
// The title's start: the game-start tutorial (or its marking done).
void StartTutorial();
// The restart's disposal of the runner.
void DisposeTutorial();

void SetTutorialPlayingCheck(std::function<bool()> check);
void SetRunnerPlayingCheck(std::function<bool()> check);
void SetRunnerPresence(std::function<bool()> hasRunner);
void SetStartTutorialGroup(std::function<void(TutorialKeys::kGROUP)> start);
void SetStartTutorial(std::function<void()> start);
void SetDisposeTutorial(std::function<void()> dispose);
} // namespace TutorialHooks
