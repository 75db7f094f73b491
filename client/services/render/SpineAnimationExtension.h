#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/ui/SpriteRenderer.h"

// The conventions every screen shares over the skeletal animation runtime:
// a face on track 0 and a body on track 1, guiding cross-fades that stack
// tracks, monster bodies, the default skin, covering the camera's view, and
// the silhouette and cut-in cover slots of the censored presentation.
class SpineAnimationExtension {
public:
    static constexpr int kBODY_TRACK_INDEX = 1;
    static constexpr const char* kBODY_TRACK_DEFAULT = "Idle";
    static constexpr const char* kSILHOUETTE_BONE_NAME = "_Prevent";
    static constexpr const char* kCUTIN_SLOT_NAME = "Cut_Prevent";
    // Guiding cross-fades fold their faded tracks back once this many are in use.
    static constexpr int kGUIDING_TRACK_LIMIT = 8;

    // "Face_" and the number, at least two digits.
    static std::string FaceName(int face);

    static void PlayLDAnimation(engine::spine::SkeletonAnimation& skeleton, int face, const std::string& body,
                                bool preventTrackTime, bool loop);
    static void PlayLDAnimation(engine::spine::SkeletonGraphic& skeleton, int face, const std::string& body,
                                bool preventTrackTime, bool loop);
    static void PlayLDAnimation(engine::spine::SkeletonGraphic& skeleton, const std::string& face, const std::string& body,
                                bool preventTrackTime, bool loop);
    // An empty face clears track 0; an empty body keeps track 1's animation (or starts
    // "Idle"). A changed track switches at once, and then both restart together
    // unless `preventTrackTime`.
    static void PlayLDAnimation(engine::spine::AnimationState& state, const std::string& face, const std::string& body,
                                bool preventTrackTime, bool loop);
    static bool HasFaceAnmation(const engine::spine::SkeletonData& data, int face);

    // Fades every track out and the animation in on a new track above them.
    static void PlayGuidingAnimation(engine::spine::SkeletonAnimation& skeleton, const std::string& animation,
                                     float transition, bool loop);
    static void PlayGuidingAnimation(engine::spine::SkeletonGraphic& skeleton, const std::string& animation,
                                     float transition, bool loop);
    // `link`: the fades die with this object (the state's owner); without one the
    // caller keeps the state alive for the transition.
    static void PlayGuidingAnimation(engine::spine::AnimationState& state, const std::string& animation, float transition,
                                     bool loop, engine::Object* link = nullptr);

    // Track 0 loops `body` ("Idle" when empty) unless it already plays it.
    static void PlayMonsterAnimation(engine::spine::AnimationState& state, const std::string& body);

    // "cos_000", else "default", else the first skin; null without skins.
    static const engine::spine::Skin* GetDefaultSkin(const engine::spine::SkeletonData& data);
    // The default skin's name (empty without skins); the character takes no part.
    static std::string GetSkinFromUserSetting(const engine::spine::SkeletonData& data, int characterId);
    // Sets the skin the component takes when it next initialises its skeleton.
    static void SetSkinFromUserSetting(engine::spine::SkeletonPlayer& skeleton, int characterId);

    // The mesh bounds' size and where the skeleton's origin sits inside them (0..1).
    static void GetBounds(engine::spine::SkeletonAnimation& skeleton, engine::Vector2& size, engine::Vector2& pivot);
    // Scales the transform so that the bounds cover the camera's view (the main
    // camera when none is given) and centres them on the parent's origin. Nothing
    // for an empty size or without a camera.
    static void MakeFullScreen(engine::Transform& transform, engine::Vector2 size, engine::Vector2 pivot,
                               float toWorldScale, engine::Camera* camera);
    static void MakeFullScreen(engine::spine::SkeletonAnimation& skeleton, float toWorldScale, engine::Camera* camera);
    static void MakeFullScreenImmediately(engine::spine::SkeletonGraphic& skeleton, engine::Camera* camera);
    // Reads the rectangle now and fits one frame later; run it on the caller's component.
    static engine::Routine MakeFullScreen(engine::spine::SkeletonGraphic* skeleton, engine::Camera* camera);
    static void MakeFullScreen(engine::SpriteRenderer& sprite, engine::Camera* camera);

    // Slots on the bones marked "_Prevent" and their descendants. Valid while the skeleton lives.
    static std::vector<engine::spine::Slot*> SilhouetteSlots(const engine::spine::Skeleton& skeleton);
    // Slots whose name holds "Cut_Prevent".
    static std::vector<engine::spine::Slot*> CutsceneSlots(const engine::spine::Skeleton& skeleton);
    // Black when censored, white otherwise.
    static void SetSilhouette(const std::vector<engine::spine::Slot*>& slots, bool makeCensored);
    // The cover shows when censored and is invisible otherwise.
    static void SetCutscene(const std::vector<engine::spine::Slot*>& slots, bool makeCensored);

private:
    static void FoldGuidingTracks(engine::spine::AnimationState& state);
};
