/*
 * Passes clip names on to the object's animation component, which Awake looks up unless one is
 * already assigned. The plain calls go straight to the component and the Naturally ones through
 * AnimationExtension; without a component they do nothing.
 */
#include "client/foundation/ui/SimpleAnimationPlayer.h"

#include "client/foundation/ui/AnimationExtension.h"
#include "engine/scene/SceneObject.h"

void SimpleAnimationPlayer::Reset() { m_Animation = GetComponent<engine::Animation>(); }

void SimpleAnimationPlayer::Awake() {
    if (!m_Animation) Reset();
}

void SimpleAnimationPlayer::Play(const std::string& clipName) {
    if (m_Animation) m_Animation->Play(clipName);
}

void SimpleAnimationPlayer::PlayNaturally(const std::string& clipName) {
    if (m_Animation) AnimationExtension::PlayNaturally(*m_Animation, clipName);
}

void SimpleAnimationPlayer::Blend(const std::string& clipName) {
    if (m_Animation) m_Animation->Blend(clipName);
}

void SimpleAnimationPlayer::BlendNaturally(const std::string& clipName) {
    if (m_Animation) AnimationExtension::BlendNaturally(*m_Animation, clipName);
}
