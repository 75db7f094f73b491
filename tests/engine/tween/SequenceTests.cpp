/*
 * Plays sequences frame by frame and compares the order of events and the animated values with a
 * known timeline. The fixture's helpers make parts and callbacks that append their names to one
 * shared log, so the log's order is the order in which things ran. Frames are mostly quarter
 * seconds, exact in binary, which allows exact comparisons. The tests cover placing, looping,
 * completing, killing, nesting and the cases in which a sequence refuses or skips a part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenEngine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class SequenceTest : public EngineTest {
protected:

    // The lambdas keep a reference to value, so it has to outlive the tween; the fixture's own
    // floats are passed for that reason. Linear easing makes the value equal to the elapsed share
    // of the part.
    TweenerPtr Part(float& value, float end, float duration, const std::string& name) {
        return TweenEngine::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            ->SetEase(kEASE::Linear)
            ->OnStart([this, name] { m_Log.push_back(name + ".start"); })
            ->OnComplete([this, name] { m_Log.push_back(name + ".complete"); });
    }
    TweenCallback Mark(const std::string& name) {
        return [this, name] { m_Log.push_back(name); };
    }
    // a: 0..1, c: 0.5..1 (inserted), callback at 1, b: 1..2, interval to 2.5, callback at 2.5.
    SequencePtr Build() {
        auto seq = TweenEngine::CreateSequence();
        // Insert places c by absolute time and, as it ends at 1, leaves the end of the timeline at
        // 2. The interval that follows therefore runs from 2 to 2.5.
        seq->Append(Part(m_A, 1, 1, "a"))
            ->AppendCallback(Mark("cb"))
            ->Append(Part(m_B, 1, 1, "b"))
            ->Insert(0.5f, Part(m_C, 1, 0.5f, "c"))
            ->AppendInterval(0.5f)
            ->AppendCallback(Mark("end"))
            ->OnStart(Mark("seq.start"))
            ->OnComplete(Mark("seq.complete"));
        return seq;
    }

    float m_A = 0, m_B = 0, m_C = 0;
    std::vector<std::string> m_Log;
};

TEST_F(SequenceTest, PartsAndCallbacksRunInTimelineOrder) {
    auto seq = Build();
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
    Engine::StepFrames(1, 0.25f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"seq.start", "a.start"}));
    Engine::StepFrames(1, 0.25f);
    EXPECT_EQ(m_Log.back(), "c.start");
    EXPECT_FLOAT_EQ(m_A, 0.5f);
    EXPECT_FLOAT_EQ(m_B, 0);
    // These eight frames and the two before make 2.5 s, exactly the sequence's length. At time 1
    // the order is fixed: a and c complete, then cb runs, and only then does b start.
    Engine::StepFrames(8, 0.25f);
    const std::vector<std::string> expected = {"seq.start", "a.start",    "c.start", "a.complete", "c.complete",
                                               "cb",        "b.start",    "b.complete", "end",     "seq.complete"};
    EXPECT_EQ(m_Log, expected);
    EXPECT_FLOAT_EQ(m_A, 1);
    EXPECT_FLOAT_EQ(m_B, 1);
    EXPECT_FLOAT_EQ(m_C, 1);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsEveryCallbackOnce) {
    Build();
    // Steps of 0.3 do not land on the event times. The fourth goes from 0.9 to 1.2 and so crosses
    // the ends of a and c, the callback and the start of b at once; the ninth reaches 2.7, past
    // the end.
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    // A count of 1 catches both an event that was jumped over and one that ran again on a later
    // step.
    for (const char* name : {"a.complete", "b.complete", "c.complete", "cb", "end", "seq.complete"})
        EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), name), 1) << name;
}

TEST_F(SequenceTest, ChainedMovesStartFromWhereThePreviousEnded) {
    float x = 0;
    auto seq = TweenEngine::CreateSequence();
    auto to = [&](float end) {
        return TweenEngine::To<float>([&] { return x; }, [&](float v) { x = v; }, end, 1)->SetEase(kEASE::Linear);
    };
    // Both parts are built while x is 0, but the second has to read its start value when its turn
    // comes, at 10.
    seq->Append(to(10))->Append(to(4))->SetLoops(2, kLOOP_TYPE::Restart);
    Engine::StepFrames(6, 0.25f);
    EXPECT_FLOAT_EQ(x, 7); // 10 -> 4, half way
    // At 2.25 s the second loop is a quarter through its first part: 0 to 10 gives 2.5. Starting
    // from the 4 left by the first loop would give 5.5.
    Engine::StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f); // second loop starts again from 0
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    float x = 0;
    auto seq = TweenEngine::CreateSequence();
    seq->Append(TweenEngine::To<float>([&] { return x; }, [&](float v) { x = v; }, 8.0f, 1)->SetEase(kEASE::Linear))
        ->InsertCallback(0.5f, Mark("half"))
        ->SetLoops(2, kLOOP_TYPE::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        Engine::Step(0.25f);
        seen.push_back(x);
    }
    // The values are multiples of 2 reached in quarter steps, so the vectors can be compared
    // exactly.
    EXPECT_EQ(seen, (std::vector<float>{2, 4, 6, 8, 6, 4, 2, 0}));
    // The callback at 0.5 is crossed once going forward and once coming back, at 1.5 s.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"half", "half"}));
}

TEST_F(SequenceTest, OnCompleteReplacedWhileRunning) {
    auto seq = TweenEngine::CreateSequence();
    seq->AppendInterval(1)->OnComplete(Mark("first"));
    Engine::StepFrames(2, 0.25f);
    // Replaced half way, before the end at 1 s, so the first callback must never run.
    seq->OnComplete(Mark("second"));
    Engine::StepFrames(2, 0.25f);
    EXPECT_EQ(m_Log, std::vector<std::string>{"second"});

    // Removing it and completing: nothing runs, the sequence ends.
    auto other = TweenEngine::CreateSequence();
    other->AppendInterval(1)->AppendCallback(Mark("inner"))->OnComplete(Mark("other"));
    Engine::StepFrames(1, 0.25f);
    // A null callback clears the one set before. Complete without an argument also leaves out the
    // inner callback, so the log stays as it was.
    other->OnComplete(nullptr);
    other->Complete();
    EXPECT_EQ(m_Log, std::vector<std::string>{"second"});
    EXPECT_FALSE(other->IsActive());
}

TEST_F(SequenceTest, CompleteRunsInnerCallbacksOnlyWhenAsked) {
    for (bool withCallbacks : {false, true}) {
        SCOPED_TRACE(withCallbacks);
        // The second pass has to start afresh: without clearing the log and the values, the
        // results of the first pass would satisfy some of the checks.
        Engine::Reset();
        m_Log.clear();
        m_A = m_B = m_C = 0;
        Build()->Complete(withCallbacks);
        EXPECT_FLOAT_EQ(m_A, 1);
        EXPECT_FLOAT_EQ(m_B, 1);
        EXPECT_FLOAT_EQ(m_C, 1);
        if (withCallbacks) {
            EXPECT_EQ(m_Log.front(), "seq.start");
            EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "cb"), 1);
            EXPECT_EQ(m_Log.back(), "seq.complete");
        } else {
            // Without inner callbacks even the sequence's own OnStart is left out, while its
            // OnComplete still runs.
            EXPECT_EQ(m_Log, std::vector<std::string>{"seq.complete"});
        }
    }
}

TEST_F(SequenceTest, KillStopsEveryPartAndDelayedPartsStartLater) {
    float x = 0;
    auto part = TweenEngine::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1)
                    ->SetEase(kEASE::Linear)
                    ->SetDelay(1);
    auto seq = TweenEngine::CreateSequence();
    seq->Append(part)->OnKill(Mark("killed"));
    // The part's delay counts towards the timeline: 1 s of waiting and 1 s of movement.
    EXPECT_FLOAT_EQ(seq->Duration(), 2);
    Engine::StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(x, 0);
    Engine::StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // A part cannot be driven on its own.
    part->Kill();
    // Kill on a part inside a sequence has no effect; the part ends together with its sequence.
    EXPECT_TRUE(part->IsActive());
    seq->Kill();
    EXPECT_FALSE(part->IsActive());
    Engine::StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(m_Log, std::vector<std::string>{"killed"});
}

TEST_F(SequenceTest, PartsWithDeadTargetsAreSkipped) {
    SceneObject* go = SceneObject::Create("gone");
    Transform* tr = go->GetTransform();
    float x = 0;
    auto seq = TweenEngine::CreateSequence();
    seq->Append(TweenEngine::To<Vector3>([tr] { return tr->LocalPosition(); },
                                         [tr](Vector3 p) { tr->SetLocalPosition(p); }, Vector3(1, 1, 1), 1)
                    ->SetTarget(tr))
        ->Join(TweenEngine::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1)->SetEase(kEASE::Linear))
        ->OnComplete(Mark("done"));
    // Destroyed before the first frame, so the part's lambdas, which hold a raw pointer, must not
    // be called. The joined part still runs and the sequence completes after its 1 s.
    Object::DestroyImmediate(go);
    Engine::StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(m_Log, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, RejectsPartsOnceStartedOrAlreadyPlaced) {
    LogCapture logs;
    float x = 0;
    auto part = TweenEngine::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1);
    auto a = TweenEngine::CreateSequence();
    auto b = TweenEngine::CreateSequence();
    a->Append(part);
    b->Append(part);
    b->Append(b);
    EXPECT_EQ(a->PartCount(), 1u);
    EXPECT_EQ(b->PartCount(), 0u);
    // The first step starts the sequence, and from then on it takes no further parts.
    Engine::Step(0.1f);
    a->AppendCallback([] {});
    EXPECT_EQ(a->PartCount(), 1u);
    // One warning each for the part already placed in a, the sequence appended to itself, and the
    // callback appended after the start.
    EXPECT_EQ(logs.Count(kLOG_LEVEL::Warning), 3);
}

TEST_F(SequenceTest, CallbackOnlySequenceRunsOnItsFirstFrame) {
    auto seq = TweenEngine::CreateSequence();
    // Both callbacks sit at time 0 of a timeline without length; they run in the order in which
    // they were added.
    seq->AppendCallback(Mark("zero"))->InsertCallback(0, Mark("also zero"))->OnComplete(Mark("done"));
    Engine::Step(0.016f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"zero", "also zero", "done"}));
}

TEST_F(SequenceTest, NestedSequencesAndEasedTimeline) {
    float x = 0;
    auto inner = TweenEngine::CreateSequence();
    inner->Append(TweenEngine::To<float>([&] { return x; }, [&](float v) { x = v; }, 4.0f, 1)->SetEase(kEASE::Linear))
        ->AppendCallback(Mark("inner.end"));
    auto outer = TweenEngine::CreateSequence();
    outer->AppendInterval(1)->Append(inner)->SetEase(kEASE::InQuad);
    EXPECT_FLOAT_EQ(outer->Duration(), 2);
    // 1.5 / 2 = 0.75, squared 0.5625, times 2 s gives 1.125 s. The inner sequence begins at 1, so
    // it is at 0.125 s, where x is 4 * 0.125 = 0.5.
    Engine::StepFrames(6, 0.25f); // 1.5 s of 2: eased to 1.125 s
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    Engine::StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_EQ(m_Log, std::vector<std::string>{"inner.end"});
}

} // namespace
