/*
 * Fits a touch zone to one slot of the character's skeleton and tests points against it.
 * RefreshBounding is to be called with each new skeleton: it deactivates the zone if the slot is
 * missing and otherwise sets up the followers a frame later.
 */
#include "client/lobby/LobbyCharacterBoundingBox.h"

#include "engine/spine/Skeleton.h"

void LobbyCharacterBoundingBox::RefreshBounding(const std::shared_ptr<const engine::spine::SkeletonData>& data) {
    if (!data || !data->FindSlot(m_SlotName)) {
        if (m_DelayInitialization) StopRoutine(m_DelayInitialization);
        m_DelayInitialization.reset();
        CacheGameObject()->SetActive(false);
        return;
    }
    CacheGameObject()->SetActive(true);
    // A newer refresh replaces one still waiting, so the setup is not run twice.
    if (m_DelayInitialization) StopRoutine(m_DelayInitialization);
    m_DelayInitialization = StartRoutine(DelayInitialization());
}

engine::Routine LobbyCharacterBoundingBox::DelayInitialization() {
    // The figure takes its new skeleton during this frame.
    co_await engine::NextFrame();
    if (auto* box = m_BoundingBox.Get()) {
        box->SetSkeleton(m_SkeletonComponent.Get());
        box->SetSlotName(m_SlotName);
        box->Initialize();
        // The box is initialised first because the bone's name comes from the slot it has found.
        if (auto* bone = m_BoneFollower.Get()) {
            bone->SetSkeleton(m_SkeletonComponent.Get());
            if (const engine::spine::Slot* slot = box->GetSlot()) bone->SetBone(slot->GetBone().Name());
            bone->Initialize();
        }
    }
    m_DelayInitialization.reset();
}

bool LobbyCharacterBoundingBox::IsOverlap(engine::Vector3 worldPosition) {
    if (!CacheGameObject()->ActiveInHierarchy()) return false;
    auto* box = m_BoundingBox.Get();
    // Depth is ignored, and without a current collider nothing overlaps.
    return box && box->HasCurrentCollider() && box->ContainsPoint({worldPosition.x, worldPosition.y});
}
