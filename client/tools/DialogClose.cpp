/*
 * Plays a dialog's exit animations as one sequence and reports the end through a callback. The
 * caller owns the `running` handle, which both blocks a second close and lets the dialog stop the
 * first when it is destroyed.
 */
#include "client/tools/DialogClose.h"

#include <memory>

#include "engine/tween/TweenEngine.h"

namespace Brackwen::StageNodeTool {

bool IsClosing(const engine::SequencePtr& running) { return running && running->IsActive() && !running->IsComplete(); }

bool PlayCloseSequence(const std::vector<engine::Ref<engine::TweenAnimation>>& exiting, engine::SequencePtr& running,
                       std::function<void()> closed) {
    if (IsClosing(running)) return false;
    running.reset();
    engine::SequencePtr sequence;
    for (const auto& ref : exiting) {
        engine::TweenAnimation* animation = ref.Get();
        if (!animation) continue;
        animation->DOKill();
        engine::TweenPtr tween = animation->CreateTween(false);
        if (!tween) continue;
        // The sequence is created only for the first usable tween, so a null one here means
        // nothing to play and `closed` runs before this function returns.
        if (!sequence) sequence = engine::TweenEngine::CreateSequence();
        sequence->Join(tween);
    }
    if (!sequence) {
        closed();
        return true;
    }
    running = sequence;
    // Kept after it ends, so that it can be wound back: the hidden dialog
    // shows as it was laid out when it opens again.
    sequence->SetAutoKill(false);
    // The callback is stored in the sequence itself, so a strong pointer here would form a cycle
    // and keep it alive.
    std::weak_ptr<engine::Sequence> weak = sequence;
    sequence->OnComplete([closed = std::move(closed), weak] {
        closed();
        if (engine::SequencePtr ended = weak.lock()) {
            ended->Rewind();
            ended->Kill();
        }
    });
    sequence->Play();
    return true;
}

void KillCloseSequence(engine::SequencePtr& running) {
    if (running) running->Kill();
    running.reset();
}

} // namespace Brackwen::StageNodeTool
