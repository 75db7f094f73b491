/*
 * Plays a skeleton's animations on track 0, either a single one or a queued sequence, both picked
 * by index from animationNames. Start fetches the component that the other methods work on, and
 * CanPlay turns playback calls away while it, its state or the names are missing. PlayerStart
 * clears the tracks and hands over to PlayerReStart, which restores the time scale and calls
 * PlaySelectedAnimations. That method loops by calling itself from a completion handler.
 */
#include "client/services/render/SpineAnimController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

void SpineAnimController::Start() {
    isPlaying = true;
    m_skeletonAnimation = GetComponent<spine::SkeletonAnimation>();
    trackEntries.assign(selectedAnimationIndices.size(), nullptr);
    animationDurations.assign(selectedAnimationIndices.size(), 0.0f);
    skeletonRenderTexture = GetSceneObject()->AddComponent<spine::SkeletonRenderTexture>();
    skeletonRenderTextureFadeout = GetSceneObject()->AddComponent<spine::SkeletonRenderTextureFadeout>();
    // Needs the skeleton reference fetched above; this applies the opacity preset in alphaValue.
    SetSkeletonAlpha(alphaValue);
    SetRenderAndFadeoutActive(false);
}

bool SpineAnimController::CanPlay() const {
    return m_skeletonAnimation && m_skeletonAnimation->AnimationState() && !animationNames.empty();
}

void SpineAnimController::SetSkeletonAlpha(float alpha) {
    // Stored before the skeleton check, so the value is kept even when there is nothing to color
    // yet. An input of 1.5 becomes 1.
    alphaValue = std::clamp(alpha, 0.0f, 1.0f);
    spine::SkeletonAnimation* skeleton = m_skeletonAnimation.Get();
    if (!skeleton || !skeleton->Skeleton()) return;
    Color c{1, 1, 1, alphaValue};
    skeleton->Skeleton()->SetColor(c);
    // Red, green and blue are written as 1 too, so a tint set on a slot is replaced.
    for (const auto& slot : skeleton->Skeleton()->Slots()) slot->SetColor(c);
    skeleton->RefreshMesh();
}

void SpineAnimController::SetRenderAndFadeoutActive(bool active) {
    if (skeletonRenderTexture) skeletonRenderTexture->SetEnabled(active);
    if (skeletonRenderTextureFadeout) skeletonRenderTextureFadeout->SetEnabled(active);
}

void SpineAnimController::ToggleRenderAndFadeout() {
    isRenderActive = !isRenderActive;
    SetRenderAndFadeoutActive(isRenderActive);
}

void SpineAnimController::PlayerStart() {
    if (!CanPlay()) return;
    m_skeletonAnimation->AnimationState()->ClearTracks();
    PlayerReStart();
}

void SpineAnimController::PlayerReStart() {
    if (!CanPlay()) return;
    m_skeletonAnimation->SetTimeScale(1);
    isPlaying = true;
    PlaySelectedAnimations(m_skeletonAnimation.Get());
}

// Freezes the pose through a time scale of 0 and leaves the tracks in place. PlayerReStart sets
// the scale back to 1 but begins the sequence again from its first animation.
void SpineAnimController::StopAnimation() {
    if (!m_skeletonAnimation || !isPlaying) return;
    m_skeletonAnimation->SetTimeScale(0);
    isPlaying = false;
}

void SpineAnimController::PlaySelectedAnimation() {
    if (!CanPlay()) return;
    if (selectedAnimationIndex < 0 || selectedAnimationIndex >= static_cast<int>(animationNames.size())) return;
    m_skeletonAnimation->AnimationState()->SetAnimation(0, animationNames[selectedAnimationIndex], false);
    isPlaying = true;
    m_skeletonAnimation->SetTimeScale(1);
}

void SpineAnimController::PlaySelectedAnimations(spine::SkeletonAnimation* skeleton) {
    if (!skeleton || !skeleton->AnimationState() || animationNames.empty() || selectedAnimationIndices.empty()) return;
    // All indices are checked before the track is touched, so one bad index cancels the whole
    // sequence instead of playing part of it.
    for (int index : selectedAnimationIndices)
        if (index < 0 || index >= static_cast<int>(animationNames.size())) {
            Log::Warning("SpineAnimController: no animation at index " + std::to_string(index));
            return;
        }
    spine::AnimationState* state = skeleton->AnimationState();
    size_t count = selectedAnimationIndices.size();
    trackEntries.assign(count, nullptr);
    animationDurations.assign(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = animationNames[static_cast<size_t>(selectedAnimationIndices[i])];
        // The first animation replaces what track 0 holds and the others queue behind it. Indices
        // {2, 0} set animationNames[2] and then add animationNames[0].
        trackEntries[i] = i == 0 ? state->SetAnimation(0, name, false) : state->AddAnimation(0, name, false, 0);
        if (trackEntries[i]) animationDurations[i] = trackEntries[i]->AnimationDuration();
    }
    if (!loopFirstTwoAnimations || count < 2 || !trackEntries.back()) return;
    Ref<SpineAnimController> self = this;
    Ref<spine::SkeletonAnimation> target = skeleton;
    // The handler belongs to this run's last entry, so each replay attaches a new one. It holds
    // Refs and tests them, since either component may be gone when the animation completes.
    trackEntries.back()->Complete().Add([self, target](spine::TrackEntry&) {
        if (self && target) self->PlaySelectedAnimations(target.Get());
    });
}
