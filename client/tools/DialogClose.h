#pragma once
#include <functional>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenAnimation.h"

namespace Brackwen::StageNodeTool {

// A dialog's close: a fresh tween of each of its exit animations, joined in
// one sequence kept in `running`; `closed` runs when the sequence completes, or
// at once when the dialog has no exit animation. False, with nothing done,
// while an earlier close sequence still plays.
bool PlayCloseSequence(const std::vector<engine::Ref<engine::TweenAnimation>>& exiting, engine::SequencePtr& running,
                       std::function<void()> closed);
// Whether `running` is a close sequence still playing.
bool IsClosing(const engine::SequencePtr& running);
// Stops a close sequence without its callback (the dialog goes away).
void KillCloseSequence(engine::SequencePtr& running);

} // namespace Brackwen::StageNodeTool
