#pragma once
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"

// The tween animations of an object played together: those that play once run
// side by side in one sequence, the looping ones beside it. The looping tweens
// are killed when the component is disabled or destroyed, so they cannot run on
// a hidden object for ever.
class DOTweenAnimationArray : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::TweenAnimation>> Animations;

    // Authoring hook: every tween animation of this object, in order.
    void Reset();

    engine::SequencePtr CreateAndPlay();
    void CreateAndPlayVOID();
    // Completes the looping tweens and forgets them; completes the sequence, its
    // inner callbacks only when asked; forgets it.
    void DOComplete(bool withCallbacks);
    // Completes the looping tweens (kept in the list) and the sequence without
    // its completion callback; forgets the sequence.
    void DOCompleteWithOutCallback();
    // Kills the looping tweens (kept in the list) and the sequence, completing them first when asked.
    void DOKill(bool complete);
    bool IsPlaying() const;

    const engine::SequencePtr& Sequence() const { return m_Sequence; }
    const std::vector<engine::TweenPtr>& LoopTweens() const { return m_LoopTweens; }

protected:
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void KillLoopTweens();

    engine::SequencePtr m_Sequence;
    std::vector<engine::TweenPtr> m_LoopTweens;
};
