#pragma once

namespace engine {

class AnimationCurve;

// The easing curves. Custom means the tween's own AnimationCurve.
enum class kEASE {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
    Custom,
};

// Overshoot of Back, amplitude of Elastic; the usual constant.
constexpr float kDEFAULT_EASE_OVERSHOOT = 1.70158f;

class EaseManager {
public:
    // The eased fraction at `time` of `duration`: 0 at the start, 1 at the end
    // (Back and Elastic overshoot in between). For Back the overshoot sets how far
    // it goes past; for Elastic it is the amplitude and `period` the oscillation
    // period (0: 0.3 of the duration). For the Flash family the overshoot is the
    // number of flashes (odd ends on 1, even back on 0) and `period` in [-1, 1]
    // fades them out (positive) or in (negative).
    static float Evaluate(kEASE ease, float time, float duration, float overshootOrAmplitude = kDEFAULT_EASE_OVERSHOOT,
                          float period = 0);
    // A custom curve read at time / duration.
    static float Evaluate(const AnimationCurve& curve, float time, float duration);
};

} // namespace engine
