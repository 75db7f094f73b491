/*
 * Sums setup offsets from the root bone down to the named one.
 */
#include "client/services/render/SkeletonDataExtension.h"

#include <vector>

#include "client/foundation/core/Utility.h"

engine::Vector2 SkeletonDataExtension::BoneWorldPosition(const engine::spine::Skeleton& skeleton, std::string_view boneName) {
    const engine::spine::Bone* bone = skeleton.FindBone(boneName);
    if (!bone) return {0, 0};
    std::vector<const engine::spine::Bone*> chain;
    // Collected from bone to root, then walked in reverse, because a bone's angle needs its
    // ancestors' rotations first.
    for (; bone; bone = bone->Parent()) chain.push_back(bone);
    float angle = 0;
    engine::Vector2 position{0, 0};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const engine::spine::BoneData& data = (*it)->Data();
        // With rotations of 30 for the root and 20 for its child, a grandchild's offset is turned
        // by 50.
        if (const engine::spine::Bone* parent = (*it)->Parent()) angle += parent->Data().Rotation;
        engine::Vector2 offset = Utility::RotatedPoint(data.X, data.Y, angle);
        position = position + offset;
    }
    return position;
}
