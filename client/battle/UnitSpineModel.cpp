#include "client/battle/UnitSpineModel.h"

#include "client/battle/UnitBase.h"
#include "engine/scene/Transform.h"

void UnitSpineModel::Init(UnitBase* unit) { m_Unit = unit; }

engine::spine::SkeletonAnimation* UnitSpineModel::GetSkeletonAnimation() const {
    return GetComponent<engine::spine::SkeletonAnimation>();
}

engine::spine::Bone* UnitSpineModel::FindBone(std::string_view name) const {
    engine::spine::SkeletonAnimation* animation = GetSkeletonAnimation();
    if (!animation || !animation->IsValid()) return nullptr;
    return animation->Skeleton()->FindBone(name);
}

engine::Vector3 UnitSpineModel::BoneWorldPosition(const engine::spine::Bone& bone) const {
    return GetTransform()->TransformPoint(engine::Vector3(bone.WorldX(), bone.WorldY(), 0));
}

// Models load no skeleton data of their own yet, so nothing is cached.
void UnitSpineModel::ClearSkeletonCache() {}

// Models play no animations of their own yet.
void UnitSpineModel::SetFaceAnimation(kLDUnitState face, int characterNumber) {}
