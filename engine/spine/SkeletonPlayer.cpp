/*
 * Runs one skeleton from its data through animation to a posed mesh box. Advance moves the state
 * on, ApplyPose puts it on the skeleton and notes that the skeleton now holds the box, and
 * MeshBounds reads from there. Every step does nothing until Initialize has built the skeleton.
 */
#include "engine/spine/SkeletonPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::spine {

void SkeletonPlayer::Initialize(bool overwrite) {
    if (IsValid() && !overwrite) return;
    if (!m_DataAsset) {
        Log::Error("A skeleton component has no skeleton data to initialise from");
        return;
    }
    m_State.reset();
    // Read before the old skeleton is replaced, because its kept box goes with it; with the flag
    // lowered, MeshBounds answers from this copy until ApplyPose.
    m_MeshBounds = MeshBounds();
    m_BoundsKept = false;
    m_Skeleton = std::make_shared<spine::Skeleton>(m_DataAsset);
    m_State = std::make_shared<spine::AnimationState>(m_DataAsset);
    if (!m_InitialSkinName.empty() && m_Skeleton->SetSkin(m_InitialSkinName)) m_Skeleton->SetSlotsToSetupPose();
    if (!m_StartingAnimation.empty()) m_State->SetAnimation(0, m_StartingAnimation, m_Loop);
    ApplyPose();
    m_OnRebuild.Invoke(*this);
}

void SkeletonPlayer::ClearState() {
    if (m_State) m_State->ClearTracks();
}

void SkeletonPlayer::Advance(float deltaSeconds) {
    if (!IsValid()) return;
    // This copy keeps the state alive through its own Update if a listener calls Initialize(true)
    // there.
    std::shared_ptr<spine::AnimationState> running = m_State;
    running->Update(deltaSeconds * m_TimeScale);
    // A listener may have rebuilt or dropped the skeleton.
    if (!IsValid()) return;
    ApplyPose();
    m_UpdateComplete.Invoke(*this);
}

void SkeletonPlayer::ApplyPose() {
    if (!IsValid()) return;
    m_State->Apply(*m_Skeleton);
    // Posing and boxing in one step: nothing can read the box in between.
    m_Skeleton->UpdateWorldTransformAndKeepBounds();
    m_BoundsKept = true;
    OnMeshRefreshed();
}

void SkeletonPlayer::RefreshMesh() {
    if (!IsValid()) {
        m_MeshBounds = {};
        m_BoundsKept = false;
        return;
    }
    m_Skeleton->KeepBounds();
    m_BoundsKept = true;
    OnMeshRefreshed();
}

Rect SkeletonPlayer::MeshBounds() const { return m_BoundsKept ? m_Skeleton->KeptBounds() : m_MeshBounds; }

void SkeletonPlayer::AdvanceFrame() {
    if (!IsValid() || m_Freeze) return;
    Advance(m_UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

} // namespace engine::spine
