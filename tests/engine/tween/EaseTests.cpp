/*
 * Checks the easing formulas and the keyframe curves as pure functions of time, with no frames
 * stepped. One table pairs each ease and fraction with a reference value, and the tests around it
 * cover end points, flash counts, and the elastic and back parameters. AnimationCurve is tested
 * both as an ease, where elapsed time is first divided by the duration, and alone, where the time
 * goes straight to its keys.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// T is a fraction of the duration from 0 to 1, so the same row serves for a tween of any length.
struct EaseCase {
    kEASE Ease;
    float T;
    float Expected;
};

// Reference values of the standard curves (overshoot 1.70158, elastic period 0.3).
const EaseCase kCASES[] = {
    {kEASE::Linear, 0.3f, 0.3f},
    {kEASE::InSine, 0.5f, 0.2928932f},
    {kEASE::OutSine, 0.5f, 0.7071068f},
    {kEASE::InOutSine, 0.25f, 0.1464466f},
    {kEASE::InQuad, 0.5f, 0.25f},
    {kEASE::OutQuad, 0.5f, 0.75f},
    {kEASE::InOutQuad, 0.25f, 0.125f},
    {kEASE::InOutQuad, 0.75f, 0.875f},
    {kEASE::InCubic, 0.5f, 0.125f},
    {kEASE::OutCubic, 0.5f, 0.875f},
    {kEASE::InOutCubic, 0.25f, 0.0625f},
    {kEASE::InQuart, 0.5f, 0.0625f},
    {kEASE::OutQuart, 0.5f, 0.9375f},
    {kEASE::InOutQuart, 0.75f, 0.96875f},
    {kEASE::InQuint, 0.5f, 0.03125f},
    {kEASE::OutQuint, 0.5f, 0.96875f},
    {kEASE::InOutQuint, 0.25f, 0.015625f},
    {kEASE::InExpo, 0.5f, 0.03125f},
    {kEASE::OutExpo, 0.5f, 0.96875f},
    {kEASE::InOutExpo, 0.25f, 0.015625f},
    {kEASE::InCirc, 0.5f, 0.1339746f},
    {kEASE::OutCirc, 0.5f, 0.8660254f},
    {kEASE::InOutCirc, 0.25f, 0.0669873f},
    {kEASE::InElastic, 0.75f, -0.1223789f},
    {kEASE::OutElastic, 0.25f, 0.7008444f},
    {kEASE::InBack, 0.5f, -0.0876975f},
    {kEASE::OutBack, 0.5f, 1.0876975f},
    {kEASE::InOutBack, 0.25f, -0.0996818f},
    {kEASE::InBounce, 0.5f, 0.234375f},
    {kEASE::OutBounce, 0.5f, 0.765625f},
    {kEASE::OutBounce, 0.8f, 0.94f},
    {kEASE::InOutBounce, 0.25f, 0.1171875f},
    {kEASE::Flash, 0.25f, 0.5f},
    {kEASE::Flash, 0.75f, 0.5f},
};

} // namespace

TEST(EaseTest, StandardCurvesAtKnownPoints) {
    for (const auto& c : kCASES) {
        // Failures show the enum's number, since the rows have no names.
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.Ease) << " at " << c.T);
        // The same fraction of a longer duration gives the same value.
        EXPECT_NEAR(EaseManager::Evaluate(c.Ease, c.T, 1.0f, kDEFAULT_EASE_OVERSHOOT, 0), c.Expected, 1e-5f);
        // Multiplying by 4 is exact in binary floating point, so a difference here comes from the
        // division by the duration and not from the test's own rounding.
        EXPECT_NEAR(EaseManager::Evaluate(c.Ease, c.T * 4, 4.0f, kDEFAULT_EASE_OVERSHOOT, 0), c.Expected, 1e-5f);
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on the enum values from Linear to InOutBounce being contiguous. Flash has
    // its own test because an even count brings it back to 0 at the end.
    for (int e = static_cast<int>(kEASE::Linear); e <= static_cast<int>(kEASE::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseManager::Evaluate(static_cast<kEASE>(e), 0, 2), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseManager::Evaluate(static_cast<kEASE>(e), 2, 2), 1.0f, 1e-5f);
    }
}

TEST(EaseTest, FlashCountDecidesWhereItEnds) {
    // Three flashes: up, down, up; two: up and back down.
    EXPECT_NEAR(EaseManager::Evaluate(kEASE::Flash, 1, 1, 3, 0), 1.0f, 1e-6f);
    // With three flashes each lasts a third, so 0.5 is the middle of the second one, on its way
    // down.
    EXPECT_NEAR(EaseManager::Evaluate(kEASE::Flash, 0.5f, 1, 3, 0), 0.5f, 1e-5f);
    EXPECT_NEAR(EaseManager::Evaluate(kEASE::Flash, 1, 1, 2, 0), 0.0f, 1e-6f);
    // With two flashes 0.5 is the end of the first, the peak.
    EXPECT_NEAR(EaseManager::Evaluate(kEASE::Flash, 0.5f, 1, 2, 0), 1.0f, 1e-5f);
    // A positive period fades the later flashes.
    EXPECT_LT(EaseManager::Evaluate(kEASE::Flash, 0.75f, 1, 2, 1), EaseManager::Evaluate(kEASE::Flash, 0.25f, 1, 2, 1));
    EXPECT_LT(EaseManager::Evaluate(kEASE::InFlash, 0.25f, 1, 2, 0), EaseManager::Evaluate(kEASE::OutFlash, 0.25f, 1, 2, 0));
}

TEST(EaseTest, ElasticPeriodAndBackOvershootAreHonoured) {
    // Only the last argument, the period, differs between the two calls; the test asks that it
    // changes the result, not by how much.
    EXPECT_NE(EaseManager::Evaluate(kEASE::OutElastic, 0.25f, 1, 1, 0.3f),
              EaseManager::Evaluate(kEASE::OutElastic, 0.25f, 1, 1, 0.6f));
    // No overshoot makes Back a cubic.
    EXPECT_NEAR(EaseManager::Evaluate(kEASE::InBack, 0.5f, 1, 0, 0), 0.125f, 1e-6f);
}

TEST(EaseTest, CustomCurveIsReadAtTheFraction) {
    AnimationCurve smooth({Keyframe(0, 0), Keyframe(1, 1)}); // flat tangents: 3t^2 - 2t^3
    // 0.5 of 2 is the fraction 0.25, and 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(EaseManager::Evaluate(smooth, 0.5f, 2), 0.15625f, 1e-6f);
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_NEAR(EaseManager::Evaluate(line, 0.7f, 1), 0.7f, 1e-6f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndClampedOutside) {
    AnimationCurve c({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)});
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(c.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f);
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 1);

    // Tangents shape the segment: slope 2 leaving the first key.
    AnimationCurve steep({Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)});
    // The slope is measured over a short step. The segment works out to 2t - t^2, which gives
    // 1.999 here, hence the wide tolerance.
    EXPECT_NEAR((steep.Evaluate(0.001f) - steep.Evaluate(0)) / 0.001f, 2.0f, 0.01f);

    // An infinite tangent holds the value until the next key.
    AnimationCurve step({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurveTest, KeysStaySortedAndWrapModesRepeat) {
    AnimationCurve c;
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    // AddKey returns the index after sorting: time 1 lands between the keys at 0 and 2.
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.Length(), 3);
    EXPECT_FLOAT_EQ(c[0].Time, 0);
    EXPECT_FLOAT_EQ(c[2].Time, 2);
    c.AddKey(1, 12); // same time replaces
    EXPECT_EQ(c.Length(), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 12);

    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    line.SetPostWrapMode(kWRAP_MODE::Loop);
    // 1.25 is a quarter into the second pass: Loop reads it at 0.25, PingPong below runs back from
    // 1 to 0.75.
    EXPECT_NEAR(line.Evaluate(1.25f), 0.25f, 1e-5f);
    line.SetPostWrapMode(kWRAP_MODE::PingPong);
    EXPECT_NEAR(line.Evaluate(1.25f), 0.75f, 1e-5f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}
