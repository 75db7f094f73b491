/*
 * Turns a time within a duration into an eased fraction, by a closed formula per curve or by
 * reading an AnimationCurve. Evaluate divides time by duration once and switches on the ease; the
 * bounce, elastic and flash families share the helpers above it. Nothing is stored between calls,
 * so times may be asked for in any order. The fraction is not clamped up front: Linear at time 3
 * of 2 gives 1.5, and curves that need exact ends test for them.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kHALF_PI = kPI * 0.5f;
constexpr float kTWO_PI = kPI * 2.0f;

// Four parabolas of the same steepness, each shifted to its own lowest point and raised. Since
// 7.5625 is 2.75 squared, they meet at 1: the first reaches 1 at t = 1 / 2.75, and the second
// starts there at 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return k * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return k * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

// Elastic phase shift for an amplitude and a period (both in fractions of the duration).
float ElasticShift(float& amplitude, float period) {
    // asin takes nothing above 1, so a smaller amplitude is raised to 1, through the reference so
    // that the caller's wave uses it too. A quarter period is what the formula below gives for
    // amplitude 1.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / kTWO_PI * std::asin(1 / amplitude);
}

// A run of flashes: the value climbs to 1 and falls back to 0 in turn, one
// half-cycle per flash; `shape` eases inside each half-cycle.
float FlashCurve(float t, float flashes, float period, int shape) {
    // Rounded to a whole number, at least 1: the default overshoot 1.70158 gives 2 flashes, which
    // end on 0.
    int count = std::max(1, static_cast<int>(std::lround(flashes)));
    if (t >= 1) return count % 2 == 1 ? 1.0f : 0.0f;
    float scaled = t * count;
    // With 4 flashes, t = 0.625 scales to 2.5: step 2, halfway through it. Even steps climb and
    // odd ones fall.
    int step = std::min(count - 1, static_cast<int>(std::floor(scaled)));
    float u = scaled - step;
    switch (shape) {
    case 1: u = u * u; break;
    case 2: u = 1 - (1 - u) * (1 - u); break;
    case 3: u = u * u * (3 - 2 * u); break;
    default: break;
    }
    float v = step % 2 == 0 ? u : 1 - u;
    float p = std::clamp(period, -1.0f, 1.0f);
    // Continuing that example with shape 0, v is 0.5. A period of 0.5 scales it by 1 - 0.5 * 2 / 4
    // to 0.375; -0.5 scales it by 1 - 0.5 * 1 / 4 to 0.4375.
    if (p > 0) v *= 1 - p * static_cast<float>(step) / count;
    else if (p < 0) v *= 1 + p * static_cast<float>(count - 1 - step) / count;
    return v;
}

} // namespace

float EaseManager::Evaluate(kEASE ease, float time, float duration, float s, float period) {
    // No length counts as finished, whatever the ease, and the division below never sees 0.
    if (duration <= 0) return 1;
    float t = time / duration;
    switch (ease) {
    case kEASE::Unset:
    case kEASE::Linear:
    case kEASE::Custom: return t;
    case kEASE::InSine: return 1 - std::cos(t * kHALF_PI);
    case kEASE::OutSine: return std::sin(t * kHALF_PI);
    case kEASE::InOutSine: return -0.5f * (std::cos(kPI * t) - 1);
    case kEASE::InQuad: return t * t;
    case kEASE::OutQuad: return -t * (t - 2);
    // The InOut power curves double t and use one formula per half, meeting at 0.5. Here t = 0.75
    // becomes 1.5, then 0.5, and gives 0.875.
    case kEASE::InOutQuad:
        t *= 2;
        if (t < 1) return 0.5f * t * t;
        t -= 1;
        return -0.5f * (t * (t - 2) - 1);
    case kEASE::InCubic: return t * t * t;
    case kEASE::OutCubic: t -= 1; return t * t * t + 1;
    case kEASE::InOutCubic:
        t *= 2;
        if (t < 1) return 0.5f * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t + 2);
    case kEASE::InQuart: return t * t * t * t;
    case kEASE::OutQuart: t -= 1; return -(t * t * t * t - 1);
    case kEASE::InOutQuart:
        t *= 2;
        if (t < 1) return 0.5f * t * t * t * t;
        t -= 2;
        return -0.5f * (t * t * t * t - 2);
    case kEASE::InQuint: return t * t * t * t * t;
    case kEASE::OutQuint: t -= 1; return t * t * t * t * t + 1;
    case kEASE::InOutQuint:
        t *= 2;
        if (t < 1) return 0.5f * t * t * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t * t * t + 2);
    // The power alone would give 2^-10 at the start, about 0.001, so 0 is returned outright;
    // OutExpo does likewise at its end.
    case kEASE::InExpo: return time <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
    case kEASE::OutExpo: return time >= duration ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case kEASE::InOutExpo:
        if (time <= 0) return 0;
        if (time >= duration) return 1;
        t *= 2;
        if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
    // The max keeps the square root's argument from going negative when t passes 1.
    case kEASE::InCirc: return -(std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
    case kEASE::OutCirc: t -= 1; return std::sqrt(std::max(0.0f, 1 - t * t));
    case kEASE::InOutCirc:
        t *= 2;
        if (t < 1) return -0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
        t -= 2;
        return 0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1);
    case kEASE::InElastic: {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        // The period comes in the same unit as duration and becomes a fraction of it: 0.5 of 2 is
        // 0.25.
        float p = period > 0 ? period / duration : 0.3f;
        float a = s;
        float shift = ElasticShift(a, p);
        t -= 1;
        return -(a * std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTWO_PI / p));
    }
    case kEASE::OutElastic: {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        float p = period > 0 ? period / duration : 0.3f;
        float a = s;
        float shift = ElasticShift(a, p);
        return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTWO_PI / p) + 1;
    }
    case kEASE::InOutElastic: {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        float p = period > 0 ? period / duration : 0.45f;
        float a = s;
        float shift = ElasticShift(a, p);
        // Maps t to -1 to 1; the swing grows up to the middle, where both halves give 0.5, and
        // then dies away.
        t = t * 2 - 1;
        if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTWO_PI / p));
        return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTWO_PI / p) * 0.5f + 1;
    }
    // Below 0 until t reaches s / (s + 1), about 0.63 for the default overshoot.
    case kEASE::InBack: return t * t * ((s + 1) * t - s);
    case kEASE::OutBack: t -= 1; return t * t * ((s + 1) * t + s) + 1;
    case kEASE::InOutBack: {
        float k = s * 1.525f;
        t *= 2;
        if (t < 1) return 0.5f * (t * t * ((k + 1) * t - k));
        t -= 2;
        return 0.5f * (t * t * ((k + 1) * t + k) + 2);
    }
    case kEASE::InBounce: return 1 - OutBounce(1 - t);
    case kEASE::OutBounce: return OutBounce(t);
    case kEASE::InOutBounce:
        if (t < 0.5f) return (1 - OutBounce(1 - t * 2)) * 0.5f;
        return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
    case kEASE::Flash: return FlashCurve(t, s, period, 0);
    case kEASE::InFlash: return FlashCurve(t, s, period, 1);
    case kEASE::OutFlash: return FlashCurve(t, s, period, 2);
    case kEASE::InOutFlash: return FlashCurve(t, s, period, 3);
    }
    // Reached only by a value that is none of the enumerators; it is then treated as linear.
    return t;
}

float EaseManager::Evaluate(const AnimationCurve& curve, float time, float duration) {
    // With no length to divide by, the curve's last point is the result, which need not be 1.
    if (duration <= 0) return curve.Evaluate(curve.EndTime());
    return curve.Evaluate(time / duration);
}

} // namespace engine
