#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"

// Fades its image when enabled, as set on the template.
class UIDoTweenAlpha : public engine::Behaviour {
public:
    enum class ePlayStyle { Once = 0, Loop = 1, PingPong = 2 };

    bool isCache = false;
    engine::Ref<engine::Image> imageText;
    bool IsEnableStart = false;
    float FromValue = 0;
    float ToValue = 1;
    float Delay = 0;
    float EnableDuration = 1;
    engine::AnimationCurve tweenCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    ePlayStyle PlayStyle = ePlayStyle::Once;
    engine::TweenerPtr tweener;

    // From the image's alpha now to ToValue (active) or FromValue (inactive).
    void TweenAlpha(bool isActive);
    int GetLoopCount() const { return PlayStyle == ePlayStyle::Once ? 1 : -1; }
    engine::kLOOP_TYPE GetLoopType() const {
        return PlayStyle == ePlayStyle::PingPong ? engine::kLOOP_TYPE::Yoyo : engine::kLOOP_TYPE::Restart;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
};
