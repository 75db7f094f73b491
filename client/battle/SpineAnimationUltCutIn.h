#pragma once
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/timeline/PlayableBehaviour.h"

// The ultimate's HUD cut-in, a clip of the track kind "SpineAnimationUltCutInTrack":
// while it plays the battle HUD is hidden and the cut-in's UI skeleton plays the
// clip's animation once; the HUD comes back when 0.1 s of the clip remain, once
// per play. The clip's settings, read when a director builds it:
//   "animationReference" the animation's name, "boneName" (default "root"), and
//   "obj", "skeletonGraphic", "effectPrefab", "HudObj": names of the director's
//   reference values (SetReferenceValue).
class SpineAnimationUltCutIn : public engine::PlayableBehaviour {
public:
    static constexpr const char* kTRACK_KIND = "SpineAnimationUltCutInTrack";
    static constexpr double kHUD_RETURN_TIME = 0.1;

    engine::Ref<engine::SceneObject> obj;
    engine::Ref<engine::spine::SkeletonGraphic> skeletonGraphic;
    std::string animationReference;
    engine::Ref<engine::SceneObject> effectPrefab;
    std::string boneName = "root";
    engine::Ref<engine::SceneObject> HudObj;
    bool hasExecuted = false;
    engine::Ref<engine::SceneObject> effectInstance;
    const engine::spine::Bone* trackedBone = nullptr;

    // The clip's behaviour, re-targeted at the acting unit while a battle runs.
    static std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(const engine::ClipCreateContext& context);
    // Registers the track kind; calling again is harmless.
    static void RegisterTrackKind();

    void OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) override;
    void ProcessFrame(const engine::Playable& playable, const engine::FrameData& info, engine::Object* playerData) override;
    // The effect goes to the tracked bone's world point, offset (-3, 5).
    void UpdateEffectPosition();
};
