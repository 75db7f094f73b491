#pragma once
#include <string_view>

#include "client/battle/BattleTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/spine/SkeletonAnimation.h"

class UnitBase;

// A monster's skeleton on the battle field: the skeleton animation on the
// model object and the unit it belongs to. The shared skeleton-data cache
// outlives one battle and is emptied when the battle is left.
class UnitSpineModel : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UnitSpineModel")

    void Init(UnitBase* unit);
    UnitBase* GetUnit() const { return m_Unit.Get(); }
    // The skeleton animation of the model object, or null.
    engine::spine::SkeletonAnimation* GetSkeletonAnimation() const;
    // The posed skeleton's bone, or null without a valid skeleton or bone.
    engine::spine::Bone* FindBone(std::string_view name) const;
    // World position of a bone: the skeleton object's transform applied to the bone's world point.
    engine::Vector3 BoneWorldPosition(const engine::spine::Bone& bone) const;

    // The face track of a large character view; `characterNumber` names the character's face set.
    void SetFaceAnimation(kLDUnitState face, int characterNumber);

    // Empties the skeleton-data cache shared by every model.
    static void ClearSkeletonCache();

private:
    engine::Ref<UnitBase> m_Unit;
};
