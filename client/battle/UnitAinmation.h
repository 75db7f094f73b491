#pragma once
#include <memory>
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Resources.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

// A developer test: plays a timeline of the built-in resources on a spawned
// copy of a template. Nothing in the game starts it.
class UnitAinmation : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UnitAinmation")
    static constexpr const char* kANIMATION_TRACK = "Animation Track";
    // The test character's ultimate skeleton track.
    static constexpr const char* kULTIMATE_TRACK = "Spine Track";
    static constexpr int kSORTING_ORDER = 10;

    engine::Ref<engine::PlayableDirector> playableDirector;
    std::shared_ptr<engine::TimelineAsset> newTimeline;
    std::shared_ptr<const engine::Template> objPrefab;
    std::shared_ptr<engine::TimelineAsset> timelineAsset;
    engine::Ref<engine::SceneObject> obj;
    std::string timelinePath = "Effect/Test/UnitAnimationTest";

    void TimeStart();

protected:
    bool WantsUpdate() const override { return false; }
};
