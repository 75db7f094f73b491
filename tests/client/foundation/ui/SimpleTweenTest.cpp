/*
 * Checks how a tween turns elapsed time into applied values: start delay, curve, exact end values,
 * pass styles and restart on enabling. Make builds an inactive object with a reset tween, the test
 * sets its fields, and Run activates the object, which starts the tween. Time then moves in
 * quarter-second frames, so a pass of one second takes four. The later tests cover how the
 * concrete tweens pick their target and apply the value.
 */
#include <vector>

#include "client/foundation/ui/TweenBase.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace Brackwen::SimpleTween;

namespace {

// Records every tween value applied, in order.
class RecordingTween : public TweenBase<Transform> {
public:
    std::vector<float> Applied;
    void UpdateTween(float tweenValue) override { Applied.push_back(tweenValue); }
};

// Quarter-second frames add up exactly.
constexpr float kFRAME = 0.25f;

// ASSERT_EQ leaves this helper but not the test that called it. A caller that indexes into the
// list afterwards has to check the size again itself.
void ExpectApplied(const std::vector<float>& applied, const std::vector<float>& expected) {
    ASSERT_EQ(applied.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(applied[i], expected[i], 1e-5f) << "value " << i;
}

class SimpleTweenTest : public EngineTest {
protected:
    // Set up as on a template: configured while inactive, running once active.
    template <typename T>
    T* Make() {
        // Each call replaces m_Object, so Run activates the latest one. Deactivating it before the
        // component is added keeps the tween from starting with default fields.
        m_Object = SceneObject::CreateUI("Tweened");
        m_Object->SetActive(false);
        T* tween = m_Object->AddComponent<T>();
        // Reset is called by hand, as it is what finds the tween's target on the object.
        tween->Reset();
        return tween;
    }
    void Run() { m_Object->SetActive(true); }
    SceneObject* m_Object = nullptr;
};

TEST_F(SimpleTweenTest, APassEndsExactlyOnItsEndWhateverTheCurveGivesThere) {
    auto* tween = Make<RecordingTween>();
    // The curve runs from 0.1 to 0.8, so it reaches neither 0 nor 1 by itself; a quarter of the
    // way it gives 0.1 + 0.7 * 0.25 = 0.275. A 1 or 0 at the end of a pass can thus only come from
    // the tween.
    tween->m_TweenCurve = AnimationCurve::Linear(0, 0.1f, 1, 0.8f);
    tween->m_TweenStyle = kTWEEN_STYLE::PingPong;
    Run();
    // Eight frames make two passes. At a turn two values are applied in one frame: the exact end,
    // then the curve's value for the start of the next pass.
    Engine::StepFrames(8, kFRAME);
    const float c0 = 0.1f, c25 = 0.275f, c50 = 0.45f, c75 = 0.625f, c1 = 0.8f;
    std::vector<float> expected{0,                          // the start value, before any delay
                                c0,  c25, c50, c75, 1,      // forward: the end of the pass is exactly 1
                                c1,  c75, c50, c25, 0,      // backward: its end is exactly 0
                                c0};                        // and forward again
    ExpectApplied(tween->Applied, expected);
    ASSERT_EQ(tween->Applied.size(), expected.size());
    // Compared exactly, since the helper's tolerance would let a nearly reached end through.
    EXPECT_EQ(tween->Applied[5], 1.0f);
    EXPECT_EQ(tween->Applied[10], 0.0f);
}

TEST_F(SimpleTweenTest, AOnceTweenStopsOnItsToValueAndOvershootIsCut) {
    auto* tween = Make<TweenPosition>();
    tween->m_From = {0, 0, 0};
    tween->m_To = {100, 50, 0};
    tween->m_TweenStyle = kTWEEN_STYLE::Once;
    // Halfway the curve gives 1.5, which uncut would put x at 150, and at the end 0.8, which would
    // leave it at 80. The tween has to hold x at 100 in both cases.
    tween->m_TweenCurve = AnimationCurve({Keyframe(0, 0), Keyframe(0.5f, 1.5f), Keyframe(1, 0.8f)});
    Run();
    float highest = 0;
    // Six frames last 1.5 seconds, longer than the pass, so the position is also checked after the
    // tween has stopped.
    for (int i = 0; i < 6; ++i) {
        Frame(kFRAME);
        highest = std::max(highest, tween->GetTransform()->LocalPosition().x);
    }
    EXPECT_LE(highest, 100) << "the curve's 1.5 is cut at the to value";
    EXPECT_EQ(tween->GetTransform()->LocalPosition(), Vector3(100, 50, 0));
    EXPECT_FALSE(tween->IsTweening());
}

TEST_F(SimpleTweenTest, TheStartDelayShowsTheFromValueAndComesOnlyBeforeTheFirstPass) {
    auto* tween = Make<RecordingTween>();
    tween->m_TweenStyle = kTWEEN_STYLE::Loop;
    tween->m_StartDelay = 0.5f;
    tween->m_TweenCurve = AnimationCurve::Linear(0, 0, 1, 1);
    Run();
    // These two frames use up the delay of 0.5 seconds. The from value is applied at once on
    // enabling, so nothing shows at a wrong value while the delay runs.
    Engine::StepFrames(2, kFRAME);
    ExpectApplied(tween->Applied, {0, 0}); // the start value, then the first step of the pass
    Engine::StepFrames(4, kFRAME);
    // 0.25, 0.5, 0.75, then 1 and at once the next pass's 0: no second delay.
    ExpectApplied(tween->Applied, {0, 0, 0.25f, 0.5f, 0.75f, 1, 0});
}

TEST_F(SimpleTweenTest, DisablingStopsWhereItIsAndEnablingRestartsFromTheFromValue) {
    auto* tween = Make<TweenScale>();
    tween->m_From = {1, 1, 1};
    tween->m_To = {3, 3, 3};
    tween->m_TweenCurve = AnimationCurve::Linear(0, 0, 1, 1);
    tween->m_StartDelay = 0.25f;
    Run();
    Engine::StepFrames(2, kFRAME); // the delay, the pass's start, a quarter of it
    Vector3 reached = tween->GetTransform()->LocalScale();
    // A quarter of the way from 1 to 3 is 1 + 2 * 0.25 = 1.5.
    EXPECT_NEAR(reached.x, 1.5f, 1e-5f);
    tween->SetEnabled(false);
    EXPECT_FALSE(tween->IsTweening());
    Engine::StepFrames(3, kFRAME);
    EXPECT_EQ(tween->GetTransform()->LocalScale(), reached);
    tween->SetEnabled(true);
    // No frame has passed since enabling, so the from value is set inside that call.
    EXPECT_EQ(tween->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    Frame(kFRAME);
    EXPECT_EQ(tween->GetTransform()->LocalScale(), Vector3(1, 1, 1)) << "the delay again";

    tween->DisposeObject();
    // Three more frames would carry a running tween well past its delay, so an unchanged scale
    // shows that disposal stopped it.
    Engine::StepFrames(3, kFRAME);
    EXPECT_EQ(tween->GetTransform()->LocalScale(), Vector3(1, 1, 1));
}

// A pass of zero or negative length uses up no frame time, so a loop that runs while time is left
// would not end. The tween yields after one Loop pass, or after one forward and one backward
// PingPong pass, which makes 1 or 2 values per frame.
TEST_F(SimpleTweenTest, PassesOfNoLengthRunOncePerFrameInsteadOfForeverInOne) {
    struct Case {
        kTWEEN_STYLE Style;
        float Duration;
        size_t AppliedPerFrame;
    } cases[] = {{kTWEEN_STYLE::Loop, 0, 1}, {kTWEEN_STYLE::Loop, -1, 1}, {kTWEEN_STYLE::PingPong, 0, 2}, {kTWEEN_STYLE::PingPong, -2, 2}};
    for (const Case& c : cases) {
        auto* tween = Make<RecordingTween>();
        tween->m_TweenStyle = c.Style;
        tween->m_Duration = c.Duration;
        Run();
        // The values applied on enabling are counted first, so that the comparison covers the ten
        // frames alone.
        size_t first = tween->Applied.size();
        Engine::StepFrames(10, kFRAME);
        EXPECT_EQ(tween->Applied.size(), first + 10 * c.AppliedPerFrame) << static_cast<int>(c.Style) << " " << c.Duration;
        EXPECT_EQ(tween->Applied.back(), c.Style == kTWEEN_STYLE::Loop ? 1.0f : 0.0f);
        // The object goes at once, because the next Make overwrites the pointer and a left-over
        // tween would keep running.
        Object::DestroyImmediate(m_Object);
    }

    auto* once = Make<RecordingTween>();
    once->m_TweenStyle = kTWEEN_STYLE::Once;
    once->m_Duration = 0;
    Run();
    // Both values arrive within Run, without a frame: the start value and then the exact end.
    EXPECT_EQ(once->Applied, std::vector<float>({0, 1}));
    EXPECT_FALSE(once->IsTweening());
}

TEST_F(SimpleTweenTest, TweenAlphaTakesACanvasGroupOnItsObjectOverTheGraphic) {
    // Built by hand instead of with Make, since the image and the group must be on the object
    // before Reset looks for them.
    m_Object = SceneObject::CreateUI("Faded");
    m_Object->SetActive(false);
    auto* image = m_Object->AddComponent<Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* group = m_Object->AddComponent<CanvasGroup>();
    auto* tween = m_Object->AddComponent<TweenAlpha>();
    tween->Reset();
    EXPECT_EQ(tween->m_TweenTarget.Get(), image);
    EXPECT_EQ(tween->m_CanvasGroup.Get(), group);
    tween->m_From = 0;
    tween->m_To = 0.5f;
    tween->m_TweenStyle = kTWEEN_STYLE::Once;
    Run();
    Engine::StepFrames(5, kFRAME);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    // Both targets were found, yet the image keeps its alpha of 1: the group takes the value
    // alone, so the fade is not applied twice.
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.4f, 0.6f, 1));

    Object::DestroyImmediate(group);
    // OnValidate has to run after the group is gone, so that the tween settles on the graphic
    // before it is started again.
    tween->OnValidate();
    tween->StartTween();
    Engine::StepFrames(5, kFRAME);
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.4f, 0.6f, 0.5f)) << "without a group the colour's alpha, the rest kept";
}

TEST_F(SimpleTweenTest, WithoutATargetOrWithAnUnknownSpaceNothingMoves) {
    auto* lonely = Make<TweenColor>(); // no graphic on the object
    EXPECT_FALSE(lonely->m_TweenTarget);
    Run();
    EXPECT_FALSE(lonely->IsTweening());

    // Spaces 0 and 1 are known and 2 is not. The from value 10 differs from the resting 0, so a
    // move that runs at all gives a non-zero x.
    for (int space : {0, 1, 2}) {
        auto* move = Make<TweenPosition>();
        move->m_From = {10, 0, 0};
        move->m_To = {20, 0, 0};
        move->m_Space = static_cast<kSPACE>(space);
        auto* turn = m_Object->AddComponent<TweenRotation>();
        // Make resets just the component it adds, so this second one needs its own call.
        turn->Reset();
        turn->m_To = {0, 0, 90};
        turn->m_Space = static_cast<kSPACE>(space);
        Run();
        Engine::StepFrames(2, kFRAME);
        bool known = space != 2;
        EXPECT_EQ(move->GetTransform()->LocalPosition().x != 0, known) << space;
        EXPECT_EQ(move->GetTransform()->LocalRotation() == Quaternion::Identity(), !known) << space;
    }
}

TEST_F(SimpleTweenTest, SlerpRunsAlongTheArcAndLerpAlongTheChord) {
    // The middle of the arc lies at 45 degrees on a radius of 90, so both parts are 90 * 0.7071 =
    // 63.64. The middle of the chord would be (45, 45), which is too short.
    Vector3 arc = TweenRotation::Slerp({90, 0, 0}, {0, 90, 0}, 0.5f);
    EXPECT_NEAR(arc.x, 63.6396f, 1e-3f);
    EXPECT_NEAR(arc.y, 63.6396f, 1e-3f);
    EXPECT_NEAR(arc.Magnitude(), 90, 1e-3f);
    // Parallel vectors have no angle between them, so only the length changes: halfway from 10 to
    // 30 is 20.
    Vector3 longer = TweenRotation::Slerp({10, 0, 0}, {30, 0, 0}, 0.5f);
    EXPECT_NEAR(longer.x, 20, 1e-4f);
    Vector3 clamped = TweenRotation::Slerp({10, 0, 0}, {0, 10, 0}, 2);
    EXPECT_NEAR(clamped.x, 0, 1e-4f) << "t is clamped";
    EXPECT_NEAR(clamped.y, 10, 1e-4f);
}

} // namespace
