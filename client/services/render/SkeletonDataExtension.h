#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/spine/Skeleton.h"

class SkeletonDataExtension {
public:
    // The bone's setup position relative to the skeleton's root: each bone's
    // setup offset turned by the setup rotations of its ancestors, scale and
    // shear ignored, the current pose not consulted. (0, 0) for an unknown bone.
    static engine::Vector2 BoneWorldPosition(const engine::spine::Skeleton& skeleton, std::string_view boneName);
};
