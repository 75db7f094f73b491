/*
 * Creates tweens from the listed animations and splits them between one sequence and a list of
 * looping tweens. Completing or killing has to act on both, since the sequence does not own the
 * looping ones. Once the sequence is forgotten, a further complete or kill skips it until the next
 * CreateAndPlay.
 */
#include "client/foundation/ui/DOTweenAnimationArray.h"

void DOTweenAnimationArray::Reset() {
    Animations.clear();
    for (engine::TweenAnimation* a : GetSceneObject()->GetComponents<engine::TweenAnimation>()) Animations.emplace_back(a);
}

engine::SequencePtr DOTweenAnimationArray::CreateAndPlay() {
    CreateAndPlayVOID();
    return m_Sequence;
}

void DOTweenAnimationArray::CreateAndPlayVOID() {
    m_Sequence = engine::TweenEngine::CreateSequence();
    for (auto& ref : Animations) {
        engine::TweenAnimation* animation = ref.Get();
        if (!animation) continue;
        engine::TweenPtr tween = animation->CreateTween(true);
        if (!tween) continue;
        tween->Play();
        // Other loop counts stay out of the sequence, so its end does not wait for them.
        if (tween->Loops() == 1)
            m_Sequence->Join(tween);
        else
            m_LoopTweens.push_back(tween);
    }
    m_Sequence->Play();
}

void DOTweenAnimationArray::DOComplete(bool withCallbacks) {
    for (auto& t : m_LoopTweens) t->Complete(false);
    m_LoopTweens.clear();
    if (m_Sequence) m_Sequence->Complete(withCallbacks);
    m_Sequence = nullptr;
}

void DOTweenAnimationArray::DOCompleteWithOutCallback() {
    for (auto& t : m_LoopTweens) t->Complete(false);
    if (m_Sequence) {
        // Cleared before completing, because completing could otherwise run the callback.
        m_Sequence->OnComplete(nullptr);
        m_Sequence->Complete(false);
    }
    m_Sequence = nullptr;
}

void DOTweenAnimationArray::DOKill(bool complete) {
    for (auto& t : m_LoopTweens) t->Kill(complete);
    if (m_Sequence) m_Sequence->Kill(complete);
    m_Sequence = nullptr;
}

bool DOTweenAnimationArray::IsPlaying() const {
    // Either half is enough: a loop still running counts as playing after the sequence has ended.
    if (m_Sequence && m_Sequence->IsPlaying()) return true;
    for (auto& t : m_LoopTweens)
        if (t->IsPlaying()) return true;
    return false;
}

void DOTweenAnimationArray::KillLoopTweens() {
    for (auto& t : m_LoopTweens) t->Kill(false);
    m_LoopTweens.clear();
}

// Only the looping tweens are stopped here; the sequence is left as it is.
void DOTweenAnimationArray::OnDisable() { KillLoopTweens(); }

void DOTweenAnimationArray::OnDestroy() { KillLoopTweens(); }
