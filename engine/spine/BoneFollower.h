#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::spine {

class Bone;
class SkeletonPlayer;

// Keeps its object on a bone of a skeleton component (scene or UI), in LateUpdate, after the
// skeleton was posed. The bone is looked up by name every time, so a rebuilt skeleton is
// followed as well.
class BoneFollower : public Behaviour {
public:
    // A SkeletonAnimation or SkeletonGraphic; any other component (or null) clears the skeleton.
    void SetSkeleton(Component* skeletonComponent);
    SkeletonPlayer* GetSkeleton() const;

    const std::string& BoneName() const { return m_BoneName; }
    // Sets the bone name and looks it up; false when the skeleton has no such bone (the name is
    // kept, the follower then stays where it is).
    bool SetBone(std::string boneName);
    // Looks the bone up again; false when the skeleton or the bone is missing.
    bool Initialize();
    // The skeleton is initialised and has the bone.
    bool IsValid() const { return GetBone() != nullptr; }
    Bone* GetBone() const;

    bool FollowXYPosition() const { return m_FollowXYPosition; }
    void SetFollowXYPosition(bool follow) { m_FollowXYPosition = follow; }
    bool FollowBoneRotation() const { return m_FollowBoneRotation; }
    void SetFollowBoneRotation(bool follow) { m_FollowBoneRotation = follow; }

    // Moves the object onto the bone now.
    void Follow();

protected:
    void LateUpdate() override { Follow(); }

private:
    Ref<Component> m_Skeleton;
    std::string m_BoneName;
    bool m_FollowXYPosition = true;
    bool m_FollowBoneRotation = true;
};

} // namespace engine::spine
