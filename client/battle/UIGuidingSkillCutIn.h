#pragma once
#include <functional>

#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Image.h"

class GuideData;

// The full-screen cut-in of a guiding skill: the guide's cutscene track of the
// cut-in timeline, with two pictures of the guide. Each guiding skill makes a
// new one, so it removes itself when its timeline has played.
class UIGuidingSkillCutInTimeline : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIGuidingSkillCutInTimeline")
    static constexpr const char* kEFFECT_FOLDER = "Effect/Battle/Guiding";
    static constexpr const char* kEFFECT_NAME = "GuidingSkillCutIn";

    engine::Ref<engine::Image> m_ChargingImage1;
    engine::Ref<engine::Image> m_ChargingImage2;
    engine::Ref<engine::PlayableDirector> CutInTimeline;
    std::function<void()> onAnimationEndCallback;

    // Plays the guide's track once, places the first picture by the guide's cutscene row and
    // shows the guide's guiding-skill sprite in both.
    void SetChargingImage(const GuideData& guideData);

protected:
    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;

private:
    void WatchTimeline();

    engine::Ref<engine::PlayableDirector> m_Watched;
};

// An earlier cut-in driven by an animator state. Nothing in the client creates it.
class UIGuidingSkillCutIn : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIGuidingSkillCutIn")
    static constexpr float kSHORT_STATE = 0.05f;
    static constexpr float kSHORT_STATE_WAIT = 0.6f;
    static constexpr float kSTATE_TAIL = 0.5f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> m_ChargingImage;
    std::function<void()> onAnimationEndCallback;

    void SetChargingImage(const GuideData& guideData);
    void PlayWithCallback(std::function<void()> onComplete);

protected:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine PlayRoutine();
};
