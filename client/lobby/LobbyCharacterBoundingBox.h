#pragma once
#include <memory>
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/spine/BoneFollower.h"
#include "engine/spine/BoundingBoxFollower.h"
#include "engine/spine/SkeletonData.h"

// A touch zone of a lobby character: the bounding box of one skeleton slot.
class LobbyCharacterBoundingBox : public SBehaviour {
public:
    engine::Ref<engine::spine::BoundingBoxFollower> m_BoundingBox;
    engine::Ref<engine::spine::BoneFollower> m_BoneFollower;
    // The component the followers read the skeleton from.
    engine::Ref<engine::Component> m_SkeletonComponent;
    std::string m_SlotName;

    void RefreshBounding(const std::shared_ptr<const engine::spine::SkeletonData>& data);
    bool IsOverlap(engine::Vector3 worldPosition);

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine DelayInitialization();

    engine::RoutineHandle m_DelayInitialization;
};
