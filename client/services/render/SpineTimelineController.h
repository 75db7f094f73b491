/*
 * Holds the references, track names and settings for a skeleton driven by a timeline; it has no
 * logic of its own and declines updates, so other code must read and apply the values.
 */
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/timeline/PlayableDirector.h"

// What a timeline that drives a skeleton needs, set on its template.
class SpineTimelineController : public engine::Behaviour {
public:
    engine::Ref<engine::PlayableDirector> playableDirector;
    engine::Ref<engine::spine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::SceneObject> skeletonObject;
    std::string spineTrackName = "Spine AnimationState Track";
    std::string animationTrackName = "Animation Track";
    int trackIndex = 1;
    bool unscaledTime = true;

protected:
    bool WantsUpdate() const override { return false; }
};
