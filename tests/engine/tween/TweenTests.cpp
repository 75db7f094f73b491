/*
 * Drives single tweens through the engine's frame loop and checks value, state and callbacks after
 * chosen numbers of frames. The fixture's tween reads and writes one member float and counts the
 * writes, so a test can tell an unchanged value from one that is no longer written. Most frames
 * last a quarter second, which keeps one-second tweens on exact fractions. The tests go from
 * easing, delay and loops through completing, killing and rewinding to dead targets, callbacks
 * that change tweens, and the shake, punch and jump motions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenEngine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TweenTest : public EngineTest {
protected:

    // The lambdas capture the fixture, and tweens from several calls share the same value. The
    // start value is read through the getter, so setting m_Value before the tween starts changes
    // where it begins.
    TweenerPtr FloatTween(float end, float duration) {
        return TweenEngine::To<float>([this] { return m_Value; }, [this](float v) { m_Value = v; ++m_Sets; }, end,
                                      duration);
    }
    // Whole frames of a quarter second keep the arithmetic exact.
    static void Frames(int n, float dt = 0.25f) { Engine::StepFrames(n, dt); }

    float m_Value = 0;
    int m_Sets = 0;
    std::vector<std::string> m_Log;
};

TEST_F(TweenTest, EasedValueAlongTheWayAndCompletionOnTheLastFrame) {
    auto t = FloatTween(10, 1)->SetEase(kEASE::OutQuad);
    int completed = 0;
    t->OnComplete([&] { ++completed; });
    Frames(2);
    // OutQuad at 0.5 is 0.75, of a distance of 10.
    EXPECT_NEAR(m_Value, 7.5f, 1e-5f);
    EXPECT_TRUE(t->IsPlaying());
    Frames(2);
    EXPECT_FLOAT_EQ(m_Value, 10);
    EXPECT_EQ(completed, 1);
    // Auto-kill: inactive, and nothing more is applied.
    EXPECT_FALSE(t->IsActive());
    // The value would stay at 10 even if the tween kept writing it, so the number of writes is
    // compared instead.
    int sets = m_Sets;
    Frames(4);
    EXPECT_EQ(m_Sets, sets);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenEngine::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, SixtyFramesOfASixtiethCompleteAOneSecondTween) {
    auto t = FloatTween(1, 1)->SetEase(kEASE::Linear);
    // A sixtieth has no exact float form, and sixty of them may add up to slightly less than 1.
    // The tween must still end on frame 60, and not on 59 or 61.
    Engine::StepFrames(59, 1.0f / 60);
    EXPECT_TRUE(t->IsPlaying());
    Engine::StepFrames(1, 1.0f / 60);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FLOAT_EQ(m_Value, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    auto t = FloatTween(10, 1)->SetEase(kEASE::Linear)->SetDelay(0.5f);
    // The value is part of the log entry, so it shows what the tween saw when it started.
    t->OnStart([&] { m_Log.push_back("start@" + std::to_string(m_Value)); });
    Frames(1);
    m_Value = 2; // changed during the delay: the tween starts from here
    EXPECT_EQ(m_Sets, 0);
    // This frame uses up the 0.5 s of delay: the tween starts, but has not moved from 2 yet.
    Frames(1);
    ASSERT_EQ(m_Log.size(), 1u);
    EXPECT_FLOAT_EQ(m_Value, 2);
    Frames(2);
    // Half way from 2 to 10. A start value read at creation would give 5.
    EXPECT_NEAR(m_Value, 6, 1e-5f);
    EXPECT_EQ(m_Log.size(), 1u);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    int steps = 0, completes = 0;
    auto t = FloatTween(10, 1)->SetEase(kEASE::Linear)->SetLoops(4, kLOOP_TYPE::Yoyo);
    t->OnStepComplete([&] { ++steps; })->OnComplete([&] { ++completes; });
    std::vector<float> seen;
    for (int i = 0; i < 16; ++i) {
        Frames(1, 0.25f);
        seen.push_back(m_Value);
    }
    const std::vector<float> expected = {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "frame " << i;
    // Each direction counts as a loop of its own, so four loops are two trips there and back, and
    // OnComplete runs only after the last.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, YoyoMirrorsTheEaseInTime) {
    FloatTween(10, 1)->SetEase(kEASE::InQuad)->SetLoops(2, kLOOP_TYPE::Yoyo);
    Frames(1);
    EXPECT_NEAR(m_Value, 0.625f, 1e-4f); // forward: InQuad(0.25)
    // 1.25 s in all, a quarter into the backward loop, which reads the ease at 0.75: 0.5625 * 10.
    Frames(4);
    EXPECT_NEAR(m_Value, 5.625f, 1e-4f); // back: InQuad(0.75)
}

TEST_F(TweenTest, RestartAndEndlessLoops) {
    FloatTween(10, 1)->SetEase(kEASE::Linear)->SetLoops(3, kLOOP_TYPE::Restart);
    // A quarter into the second loop, which begins again at 0.
    Frames(5);
    EXPECT_NEAR(m_Value, 2.5f, 1e-4f);

    float other = 0;
    int steps = 0;
    auto endless = TweenEngine::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1)
                       ->SetEase(kEASE::Linear)
                       ->SetLoops(-1, kLOOP_TYPE::Yoyo)
                       ->OnStepComplete([&] { ++steps; });
    Frames(41); // 10.25 s: loop 10 plays forward
    EXPECT_TRUE(endless->IsPlaying());
    // Ten loops are over, and an even number of turns means the value is rising again from 0.
    EXPECT_NEAR(other, 0.25f, 1e-4f);
    EXPECT_EQ(steps, 10);
    // Without a last loop the total duration is infinite.
    EXPECT_TRUE(std::isinf(endless->Duration()));
}

TEST_F(TweenTest, LongFrameRunsEveryLoopEnd) {
    int steps = 0, completes = 0;
    // Five loops of 0.1 s end within two steps of 0.3 s, so a single step has to report several
    // loop ends, and the final one must bring OnComplete just once.
    FloatTween(10, 0.1f)->SetLoops(5)->OnStepComplete([&] { ++steps; })->OnComplete([&] { ++completes; });
    Engine::Step(0.3f); // under the maximum frame time
    Engine::Step(0.3f);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(m_Value, 10);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    float scaled = 0;
    // SetUpdate(true) makes this tween ignore the time scale; the second one keeps following it.
    auto a = FloatTween(10, 1)->SetEase(kEASE::Linear)->SetUpdate(true);
    auto b = TweenEngine::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 10.0f, 1)
                 ->SetEase(kEASE::Linear);
    Time::SetTimeScale(0);
    Frames(2);
    EXPECT_NEAR(m_Value, 5, 1e-5f);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_TRUE(b->IsPlaying());
    Frames(2);
    EXPECT_FALSE(a->IsActive());
    EXPECT_TRUE(b->IsActive());
    Time::SetTimeScale(2);
    // At double speed a quarter second counts as 0.5 s. The scaled tween had not moved before, so
    // it is now at 5.
    Frames(1);
    EXPECT_NEAR(scaled, 5, 1e-5f);
}

TEST_F(TweenTest, CompleteAndKillVariants) {
    struct Case {
        const char* Name;
        bool Kill;
        bool Flag; // withCallbacks for Complete, complete for Kill
        float Value;
        std::vector<std::string> Calls;
    };
    // Calls lists the callbacks in the order they must run. A plain Complete leaves out start and
    // step, and Kill(true) jumps to the end value and reports completion before the kill.
    const Case cases[] = {
        {"Complete()", false, false, 10, {"complete", "kill"}},
        {"Complete(true)", false, true, 10, {"start", "step", "complete", "kill"}},
        {"Kill()", true, false, 5, {"kill"}},
        {"Kill(true)", true, true, 10, {"complete", "kill"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        m_Value = 0;
        m_Log.clear();
        auto t = FloatTween(10, 1)->SetEase(kEASE::Linear)->SetDelay(0.5f);
        t->OnStart([&] { m_Log.push_back("start"); })
            ->OnStepComplete([&] { m_Log.push_back("step"); })
            ->OnComplete([&] { m_Log.push_back("complete"); })
            ->OnKill([&] { m_Log.push_back("kill"); });
        if (c.Kill) {
            Frames(4); // 0.5 s of delay, then half way
            // Drops the start entry logged on the way, leaving just what Kill itself causes.
            m_Log.clear();
            t->Kill(c.Flag);
        } else {
            // Called before any frame has run, so Complete has to get past the delay as well.
            t->Complete(c.Flag);
        }
        EXPECT_NEAR(m_Value, c.Value, 1e-5f);
        EXPECT_EQ(m_Log, c.Calls);
        EXPECT_FALSE(t->IsActive());
        // A tween that has ended ignores further calls: neither the log nor the state may change.
        t->Complete();
        t->Restart();
        Frames(2);
        EXPECT_EQ(m_Log, c.Calls);
    }
}

TEST_F(TweenTest, CompleteEndsTheCurrentLoopOfAnEndlessTween) {
    auto t = FloatTween(10, 1)->SetEase(kEASE::Linear)->SetLoops(-1, kLOOP_TYPE::Yoyo);
    Frames(5); // in the backward loop
    t->Complete();
    // An endless tween has no final value, so Complete goes to the end of the loop it is in; the
    // backward one ends at 0.
    EXPECT_FLOAT_EQ(m_Value, 0);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, FromRelativeRewindRestartAndGoto) {
    m_Value = 4;
    // From swaps the ends: the tween runs from 10 to the current 4. Auto-kill is off because the
    // calls below need the tween alive after it has completed.
    auto t = FloatTween(10, 1)->SetEase(kEASE::Linear)->SetAutoKill(false)->From();
    EXPECT_FLOAT_EQ(m_Value, 10); // jumps at once
    Frames(2);
    EXPECT_NEAR(m_Value, 7, 1e-5f);
    Frames(2);
    EXPECT_FLOAT_EQ(m_Value, 4);
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    t->Rewind();
    EXPECT_FLOAT_EQ(m_Value, 10);
    EXPECT_FALSE(t->IsPlaying());
    t->Goto(0.75f);
    // 10 - 6 * 0.75 = 5.5.
    EXPECT_NEAR(m_Value, 5.5f, 1e-5f);
    t->Restart();
    Frames(1);
    // Restart goes back to 10 and plays, so one frame later the value is 10 - 6 * 0.25 = 8.5.
    EXPECT_NEAR(m_Value, 8.5f, 1e-5f);

    float r = 3;
    TweenEngine::To<float>([&] { return r; }, [&](float v) { r = v; }, 2.0f, 1)
        ->SetEase(kEASE::Linear)
        ->SetRelative();
    Frames(4);
    // With SetRelative the 2 is a distance added to the start value: 3 + 2.
    EXPECT_FLOAT_EQ(r, 5);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    auto t = FloatTween(10, 1)->SetEase(kEASE::Linear);
    Frames(1);
    t->Pause();
    Frames(3);
    EXPECT_NEAR(m_Value, 2.5f, 1e-5f);
    EXPECT_FALSE(t->IsPlaying());
    t->Play();
    Frames(1);
    // The three paused frames do not count: 0.25 s before the pause and 0.25 s after it make half
    // the way.
    EXPECT_NEAR(m_Value, 5, 1e-5f);
    EXPECT_NEAR(t->ElapsedPercentage(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    int completes = 0;
    FloatTween(3, 0)->OnComplete([&] { ++completes; });
    // The end value and the callback come with the first frame, not with the creation of the
    // tween.
    Frames(1);
    EXPECT_FLOAT_EQ(m_Value, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, IntegersVectorsColoursAndAlpha) {
    int n = 0;
    Vector3 v;
    Color c{1, 0, 0, 1};
    TweenEngine::To<int>([&] { return n; }, [&](int x) { n = x; }, 5, 1)->SetEase(kEASE::Linear);
    TweenEngine::To<Vector3>([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(4, 8, -4), 1)
        ->SetEase(kEASE::Linear);
    TweenEngine::ToAlpha([&] { return c; }, [&](Color x) { c = x; }, 0.0f, 1)->SetEase(kEASE::Linear);
    Frames(1);
    EXPECT_EQ(n, 1); // 1.25 rounds down
    EXPECT_EQ(v, Vector3(1, 2, -1));
    // Changed from outside half way through. The alpha tween must not write back a green it
    // remembered from its start.
    c.g = 1; // the other channels are the colour's own at every step
    Frames(1);
    EXPECT_EQ(n, 3); // 2.5 rounds away from zero
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 1);
    EXPECT_FLOAT_EQ(c.r, 1);
}

TEST_F(TweenTest, CustomCurveEasesTheTween) {
    FloatTween(1, 1)->SetEase(AnimationCurve({Keyframe(0, 0), Keyframe(1, 1)}));
    Frames(1);
    // The curve is read at 0.25: 3 * 0.0625 - 2 * 0.015625.
    EXPECT_NEAR(m_Value, 0.15625f, 1e-5f);
}

TEST_F(TweenTest, DestroyedTargetOrLinkKillsWithoutTouchingIt) {
    SceneObject* go = SceneObject::Create("mover");
    Transform* tr = go->GetTransform();
    int completes = 0, kills = 0;
    auto move = TweenEngine::To<Vector3>([tr] { return tr->LocalPosition(); },
                                         [tr](Vector3 p) { tr->SetLocalPosition(p); }, Vector3(10, 0, 0), 1)
                    ->SetTarget(tr)
                    ->OnComplete([&] { ++completes; })
                    ->OnKill([&] { ++kills; });
    // This tween animates the fixture's float and not the object; SetLink alone ties its life to
    // the object.
    auto linked = FloatTween(10, 1)->SetLink(go);
    Frames(1);
    EXPECT_GT(tr->LocalPosition().x, 0);
    Object::Destroy(go); // carried out at the end of the next frame
    Frames(1);
    // Counted after the frame that destroys the object. The eight frames that follow would be
    // enough to finish both tweens if they were still running.
    int sets = m_Sets;
    Frames(8);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(linked->IsActive());
    EXPECT_EQ(m_Sets, sets);
    EXPECT_EQ(completes, 0);
    // Tweens that end because their object is gone call neither OnComplete nor OnKill, unlike a
    // direct Kill.
    EXPECT_EQ(kills, 0);
    move->Complete();
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillAndQueryByTargetAndId) {
    SceneObject* go = SceneObject::Create("a");
    auto a = FloatTween(1, 1)->SetTarget(go);
    auto b = FloatTween(1, 1)->SetTarget(go)->SetId("fade");
    auto c = FloatTween(1, 1)->SetId("fade");
    EXPECT_TRUE(TweenEngine::IsTweening(go));
    EXPECT_EQ(TweenEngine::TweensOfTarget(go).size(), 2u);
    // A string selects tweens by id and a pointer selects them by target; the result is the number
    // killed. b has both, so it is gone before the kill by target below, which finds only a.
    EXPECT_EQ(TweenEngine::Kill(std::string("fade")), 2);
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_FALSE(c->IsActive());
    EXPECT_EQ(TweenEngine::Kill(go, true), 1);
    // The true argument completes the tween first, which is why the value is at its end.
    EXPECT_FLOAT_EQ(m_Value, 1);
    EXPECT_FALSE(TweenEngine::IsTweening(go));
    EXPECT_EQ(TweenEngine::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, ResetKillsEverythingQuietly) {
    int calls = 0;
    auto t = FloatTween(1, 1)->OnKill([&] { ++calls; })->OnComplete([&] { ++calls; });
    Engine::Reset();
    EXPECT_FALSE(t->IsActive());
    // Reset drops the tweens without the OnKill call that Kill makes.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TweenEngine::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, CallbacksMayStartKillOrReplaceTweens) {
    TweenerPtr second;
    auto first = FloatTween(1, 0.5f)->SetEase(kEASE::Linear);
    first->OnComplete([&] {
        // The callback replaces itself while it is running. The replacement must not run for the
        // completion already in progress, so the log holds only "first".
        first->OnComplete([&] { m_Log.push_back("replaced"); }); // replacing the running callback is safe
        second = FloatTween(0, 0.5f)->SetEase(kEASE::Linear);
        m_Log.push_back("first");
    });
    Frames(2);
    EXPECT_EQ(m_Log, std::vector<std::string>{"first"});
    ASSERT_TRUE(second);
    // Created during the update: starts on the next frame, from the end of the first.
    EXPECT_FLOAT_EQ(m_Value, 1);
    // A quarter second is half of the 0.5 s tween, from 1 down to 0.
    Frames(1);
    EXPECT_NEAR(m_Value, 0.5f, 1e-5f);
    // The tween kills itself from its own update callback, on the same frame that brings it to its
    // end.
    second->OnUpdate([&] { second->Kill(); });
    Frames(1);
    EXPECT_FALSE(second->IsActive());
    EXPECT_NEAR(m_Value, 0, 1e-5f);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturns) {
    // The fixed seed keeps the random offsets, and so the bounds checked below, the same on each
    // run.
    Random::Seed(7);
    Vector3 p(5, 5, 0);
    float maxOffset = 0, early = 0, late = 0;
    TweenEngine::Shake([&] { return p; }, [&](Vector3 v) { p = v; }, 1, Vector3(2, 2, 0), 10, 90, true)
        ->SetEase(kEASE::Linear)
        ->OnUpdate([&] {
            float d = Vector3::Distance(p, Vector3(5, 5, 0));
            maxOffset = std::max(maxOffset, d);
            // The largest offsets in the first 0.3 s and after 0.7 s are kept apart so that they
            // can be compared once the shake is over.
            if (Time::TimeSinceStart() < 0.3) early = std::max(early, d);
            if (Time::TimeSinceStart() > 0.7) late = std::max(late, d);
        });
    Engine::StepFrames(60, 1.0f / 60);
    // The bound holds for the length of the offset over both axes together, not for each axis. The
    // check after it rules out a shake that hardly moves.
    EXPECT_LE(maxOffset, 2.0f + 1e-4f);
    EXPECT_GT(maxOffset, 0.5f);
    EXPECT_LT(late, early); // fades out
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.y, 5, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, 0); // no strength on z
}

TEST_F(TweenTest, PunchSwingsOutAndBackWithoutGoingBehindWhenStiff) {
    Vector3 s(1, 1, 1);
    bool behind = false, out = false;
    TweenEngine::Punch([&] { return s; }, [&](Vector3 v) { s = v; }, Vector3(0.5f, 0.5f, 0), 1, 6, 0)
        ->SetEase(kEASE::Linear)
        ->OnUpdate([&] {
            // With 0 as its last argument the punch must not swing below the start; the margin
            // only allows for rounding.
            if (s.x < 1 - 1e-5f) behind = true;
            // The punch adds up to 0.5 to x, so passing 1.2 shows a clear swing outwards.
            if (s.x > 1.2f) out = true;
        });
    Engine::StepFrames(60, 1.0f / 60);
    EXPECT_TRUE(out);
    EXPECT_FALSE(behind);
    EXPECT_NEAR(s.x, 1, 1e-5f);
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
    Vector3 p(0, 0, 0);
    float peak = 0;
    // The jump goes to x 8 with a height of 3, in two hops over 1 s. No ease is set, and x
    // advances evenly: 2 after a quarter of the time.
    auto jump = TweenEngine::Jump([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3(8, 0, 0), 3, 2, 1);
    jump->OnUpdate([&] { peak = std::max(peak, p.y); });
    Frames(1); // a quarter of the way: the top of the first hop
    EXPECT_NEAR(p.x, 2, 1e-4f);
    EXPECT_NEAR(p.y, 3, 1e-4f);
    // Half way is the landing between the two hops, so y is back at 0.
    Frames(1);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    Frames(2);
    // The end is compared exactly, so no height may be left over from the last hop.
    EXPECT_EQ(p, Vector3(8, 0, 0));
    // Quarter frames meet the top of both hops, so the sampled peak is the true height.
    EXPECT_NEAR(peak, 3, 1e-4f);
    EXPECT_FALSE(jump->IsActive());
}

} // namespace
