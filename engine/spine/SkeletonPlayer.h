#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonData.h"

namespace engine::spine {

// What the scene skeleton (SkeletonAnimation) and the UI skeleton (SkeletonGraphic) share: the
// skeleton data, the posed skeleton built from it, its animation state and the per-frame advance.
// Components find either kind through GetComponent<SkeletonPlayer>().
class SkeletonPlayer {
public:
    using UpdateHandler = engine::Event<SkeletonPlayer&>;

    virtual ~SkeletonPlayer() = default;

    const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return m_DataAsset; }
    // Used from the next Initialize on.
    void SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data) { m_DataAsset = std::move(data); }
    // The skin set when the skeleton is initialised; empty keeps the default skin.
    const std::string& InitialSkinName() const { return m_InitialSkinName; }
    void SetInitialSkinName(std::string name) { m_InitialSkinName = std::move(name); }
    // The animation started on track 0 when the skeleton is initialised, and whether it loops.
    const std::string& StartingAnimation() const { return m_StartingAnimation; }
    void SetStartingAnimation(std::string name) { m_StartingAnimation = std::move(name); }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    // Advance by unscaled frame time instead of game time.
    bool UnscaledTime() const { return m_UnscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }
    // A frozen skeleton neither advances nor refreshes its mesh.
    bool Freeze() const { return m_Freeze; }
    void SetFreeze(bool freeze) { m_Freeze = freeze; }

    // Builds the skeleton and a fresh animation state from the data, sets the initial skin and the
    // starting animation, and poses it. Nothing when already valid unless `overwrite`. Without
    // data, one error and the component stays invalid.
    void Initialize(bool overwrite);
    bool IsValid() const { return m_Skeleton != nullptr; }
    // Null until initialised.
    spine::Skeleton* Skeleton() const { return m_Skeleton.get(); }
    spine::AnimationState* AnimationState() const { return m_State.get(); }
    // Clears every track of the animation state.
    void ClearState();

    // Advances the animation state by the seconds (times TimeScale), poses the skeleton and
    // refreshes the mesh. The components call it every frame with the frame time.
    void Advance(float deltaSeconds);
    // Poses the skeleton from the animation state as it is now and refreshes the mesh.
    void ApplyPose();
    // Recomputes the mesh bounds from the skeleton's current pose.
    void RefreshMesh();
    // The box around what the skeleton shows, in the component's local space, as of the last
    // refresh; an empty box at the origin when nothing shows.
    Rect MeshBounds() const;

    // After the skeleton was posed this frame (followers read bones then).
    UpdateHandler& UpdateComplete() { return m_UpdateComplete; }
    // After Initialize built a new skeleton.
    UpdateHandler& OnRebuild() { return m_OnRebuild; }

protected:
    // The per-frame step of the components: nothing when invalid or frozen.
    void AdvanceFrame();
    virtual void OnMeshRefreshed() {}

private:
    std::shared_ptr<const SkeletonData> m_DataAsset;
    std::string m_InitialSkinName;
    std::string m_StartingAnimation;
    bool m_Loop = false;
    float m_TimeScale = 1;
    bool m_UnscaledTime = false;
    bool m_Freeze = false;
    // Shared so that a listener that rebuilds the skeleton mid-update leaves the running state intact.
    std::shared_ptr<spine::Skeleton> m_Skeleton;
    std::shared_ptr<spine::AnimationState> m_State;
    // Without the skeleton's kept box (which is worked out when read): the box itself.
    Rect m_MeshBounds;
    bool m_BoundsKept = false;
    UpdateHandler m_UpdateComplete;
    UpdateHandler m_OnRebuild;
};

} // namespace engine::spine
