/*
 * Places the owner on a named bone: GetBone resolves component, skeleton and name afresh, and
 * Follow copies the bone's last computed world values, so the skeleton's world transforms must be
 * up to date before it runs.
 */
#include "engine/spine/BoneFollower.h"

#include "engine/scene/Transform.h"
#include "engine/spine/SkeletonPlayer.h"

namespace engine::spine {

void BoneFollower::SetSkeleton(Component* skeletonComponent) {
    m_Skeleton = dynamic_cast<SkeletonPlayer*>(skeletonComponent) ? skeletonComponent : nullptr;
}

SkeletonPlayer* BoneFollower::GetSkeleton() const { return dynamic_cast<SkeletonPlayer*>(m_Skeleton.Get()); }

bool BoneFollower::SetBone(std::string boneName) {
    m_BoneName = std::move(boneName);
    return IsValid();
}

bool BoneFollower::Initialize() { return IsValid(); }

Bone* BoneFollower::GetBone() const {
    SkeletonPlayer* player = GetSkeleton();
    if (!player || !player->Skeleton() || m_BoneName.empty()) return nullptr;
    return player->Skeleton()->FindBone(m_BoneName);
}

void BoneFollower::Follow() {
    Bone* bone = GetBone();
    if (!bone) return;
    Transform* skeletonTransform = m_Skeleton->GetTransform();
    Transform* own = GetTransform();
    if (m_FollowXYPosition) {
        Vector3 world = skeletonTransform->TransformPoint({bone->WorldX(), bone->WorldY(), 0});
        // A bone has only x and y, so the follower keeps its own depth.
        own->SetPosition({world.x, world.y, own->Position().z});
    }
    // The skeleton's rotation stands on the left so that the bone's angle, in degrees, turns
    // within the skeleton's frame.
    if (m_FollowBoneRotation)
        own->SetRotation(skeletonTransform->Rotation() * Quaternion::Euler({0, 0, bone->WorldRotationX()}));
}

} // namespace engine::spine
