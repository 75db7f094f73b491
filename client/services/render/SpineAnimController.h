/*
 * Holds the animation choice, the playback state and the references to the skeleton animation and
 * its two render components. The vectors are tied by position: selectedAnimationIndices picks from
 * animationNames, while trackEntries and animationDurations carry one result for each pick. Start
 * fills the component references, so callers of the accessors should expect null before it has
 * run.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonRenderTexture.h"

// Plays a chosen sequence of a skeleton's animations from controls on its
// template, with an opacity and render-to-texture companions.
class SpineAnimController : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::spine::TrackEntry>> trackEntries;
    std::vector<std::string> animationNames;
    // Positions in animationNames, in play order; a repeated index plays that animation again.
    std::vector<int> selectedAnimationIndices;
    // Stays 0 for a pick that yielded no track entry.
    std::vector<float> animationDurations;
    // Read by PlaySelectedAnimation alone; an index out of range makes that call do nothing.
    int selectedAnimationIndex = 0;
    // A sequence of two or more animations starts again when its last one completes.
    bool loopFirstTwoAnimations = true;
    bool isPlaying = false;
    bool isRenderActive = false;
    // SetSkeletonAlpha clamps it to 0 through 1.
    float alphaValue = 1;

    void SetSkeletonAlpha(float alpha);
    void SetRenderAndFadeoutActive(bool active);
    void ToggleRenderAndFadeout();
    void PlayerStart();
    void PlayerReStart();
    void StopAnimation();
    void PlaySelectedAnimation();
    void PlaySelectedAnimations(engine::spine::SkeletonAnimation* skeleton);

    engine::spine::SkeletonAnimation* SkeletonAnimation() const { return m_skeletonAnimation.Get(); }
    engine::spine::SkeletonRenderTexture* RenderTexture() const { return skeletonRenderTexture.Get(); }
    engine::spine::SkeletonRenderTextureFadeout* RenderTextureFadeout() const { return skeletonRenderTextureFadeout.Get(); }

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    bool CanPlay() const;

    engine::Ref<engine::spine::SkeletonAnimation> m_skeletonAnimation;
    engine::Ref<engine::spine::SkeletonRenderTexture> skeletonRenderTexture;
    engine::Ref<engine::spine::SkeletonRenderTextureFadeout> skeletonRenderTextureFadeout;
};
