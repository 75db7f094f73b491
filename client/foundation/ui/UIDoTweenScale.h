#pragma once
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenEngine.h"

// Scales its object from or to set scales, as set on the template.
class UIDoTweenScale : public engine::Behaviour {
public:
    struct TweenInfo {
        // Jump to `scale` and tween back to the origin instead of tweening to `scale`.
        bool isFrom = false;
        engine::Vector3 scale{1, 1, 1};
        float duration = 0;
    };

    bool IsEnableStart = false;
    float Delay = 0;
    std::vector<TweenInfo> TweenInfos;
    engine::Vector3 OriginScale{1, 1, 1};
    engine::AnimationCurve TweenCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // Nothing for an index past the moves.
    void TweenScale(int index);
    engine::Vector3 GetTweenScale(int index) const;
    float GetTweenDuration(int index) const;

protected:
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    bool HasMove(int index) const { return index >= 0 && index < static_cast<int>(TweenInfos.size()); }
};
