/*
 * Runs coroutines on behaviours one frame at a time and checks when they resume, stop or finish.
 * The coroutines append words to a log; a test starts them, steps the engine, then compares the
 * log and the state of the returned handles. StartRoutine runs a body up to its first wait before
 * returning, so the first entries are there before any frame. Later entries depend on frames,
 * scaled or real time, conditions, or another routine ending. Destruction tests read only handles,
 * counters and logs kept outside the destroyed owner.
 */
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class Host : public Behaviour {
public:
    std::vector<std::string> m_Log;

    // Two waits cut the body into three parts. The last part has no wait after it, so the routine
    // is done in the same frame that writes "third".
    Routine Steps() {
        m_Log.push_back("first");
        co_await NextFrame();
        m_Log.push_back("second");
        co_await NextFrame();
        m_Log.push_back("third");
    }
    // Writes nothing before the wait, so a missing "scaled" means the wait is still running.
    Routine Scaled(double s) {
        co_await WaitSeconds(s);
        m_Log.push_back("scaled");
    }
    Routine Real(double s) {
        co_await WaitRealSeconds(s);
        m_Log.push_back("real");
    }
    Routine Child() {
        m_Log.push_back("child start");
        co_await NextFrame();
        co_await NextFrame();
        m_Log.push_back("child end");
    }
    Routine Parent() {
        m_Log.push_back("parent start");
        // The child is awaited directly and not passed to StartRoutine, so the test holds only the
        // parent's handle.
        co_await Child();
        m_Log.push_back("parent after child");
    }
    // The coroutine frame keeps its own copy of the shared pointer, but flag is a plain pointer
    // read at every check, so the caller's bool must outlive the routine.
    Routine Waits(std::shared_ptr<AsyncOperation> op, bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        m_Log.push_back("until");
        co_await op;
        m_Log.push_back("op");
        co_await EndOfFrame();
        m_Log.push_back("eof");
    }
    Routine Forever() {
        for (;;) {
            m_Log.push_back("tick");
            // Far longer than any test here runs, so a second "tick" can come only from StepNow.
            co_await WaitSeconds(100);
        }
    }
};

class RoutineTest : public EngineTest {
protected:
    Host* MakeHost() { return SceneObject::Create("host")->AddComponent<Host>(); }
};
} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    Host* h = MakeHost();
    auto handle = h->StartRoutine(h->Steps());
    ASSERT_TRUE(handle);
    EXPECT_EQ(h->m_Log, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(h->m_Log.back(), "second");
    Frame();
    EXPECT_EQ(h->m_Log.back(), "third");
    EXPECT_TRUE(handle->IsDone());
}

TEST_F(RoutineTest, ScaledWaitsHoldUnderTimeScaleZeroRealWaitsDoNot) {
    Host* h = MakeHost();
    h->StartRoutine(h->Scaled(0.5));
    h->StartRoutine(h->Real(0.5));
    Time::SetTimeScale(0);
    // 40 frames of 1/60 s make about 0.667 s of real time, past the 0.5 s wait, while scaled time
    // stands still at scale 0.
    Engine::StepFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(h->m_Log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(2);
    Engine::StepFrames(14, 1.0f / 60.0f); // 0.467 s scaled
    EXPECT_EQ(h->m_Log.size(), 1u);
    // Two more frames bring scaled time to 16 * 2 / 60 = 0.533 s, which crosses 0.5 s. The check
    // before this one shows the wait did not end early.
    Engine::StepFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(h->m_Log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesDisablingDoesNot) {
    Host* h = MakeHost();
    auto a = h->StartRoutine(h->Steps());
    h->SetEnabled(false);
    Frame();
    EXPECT_EQ(h->m_Log.back(), "second") << "a disabled behaviour's routines keep running";
    h->GetSceneObject()->SetActive(false);
    // The stop takes effect inside SetActive, with no frame in between.
    EXPECT_TRUE(a->IsStopped());
    Engine::StepFrames(3);
    EXPECT_EQ(h->m_Log.size(), 2u);
    LogCapture log;
    // Starting on an inactive object gives a null handle and logs one error, so callers have to
    // test the handle before using it.
    EXPECT_EQ(h->StartRoutine(h->Steps()), nullptr);
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1);
}

TEST_F(RoutineTest, DestroyStopsRoutinesAndAStoppedRoutineNeverResumes) {
    Host* h = MakeHost();
    auto forever = h->StartRoutine(h->Forever());
    auto steps = h->StartRoutine(h->Steps());
    h->StopRoutine(steps);
    // The destroy is deferred, so the owner goes at the end of the next Frame. From then on h must
    // not be used, while the two handles stay readable.
    Object::Destroy(h->GetSceneObject());
    Frame();
    EXPECT_TRUE(forever->IsStopped());
    Engine::StepFrames(3);
    EXPECT_TRUE(steps->IsStopped());
    // Stopped and done are separate states: done means the body ran to its end, which a stopped
    // routine never reaches.
    EXPECT_FALSE(forever->IsDone());
    // Handles the test still holds do not count as live routines.
    EXPECT_EQ(RoutineScheduler::LiveCount(), 0u);
}

TEST_F(RoutineTest, ARoutineAwaitingAnotherContinuesTheFrameTheChildEnds) {
    Host* h = MakeHost();
    auto parent = h->StartRoutine(h->Parent());
    // Both entries are written inside StartRoutine: the parent runs into the child, and the child
    // runs on to its own first wait.
    EXPECT_EQ(h->m_Log, (std::vector<std::string>{"parent start", "child start"}));
    Frame();
    EXPECT_EQ(h->m_Log.size(), 2u);
    Frame();
    // The child's second wait ends in this frame, and the parent goes on at once without losing a
    // frame to the handover.
    EXPECT_EQ(h->m_Log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
    EXPECT_TRUE(parent->IsDone());
}

TEST_F(RoutineTest, ConditionOperationAndEndOfFrameWaits) {
    Host* h = MakeHost();
    auto op = std::make_shared<AsyncOperation>();
    bool flag = false;
    h->StartRoutine(h->Waits(op, &flag));
    Engine::StepFrames(3);
    EXPECT_TRUE(h->m_Log.empty());
    flag = true;
    // The condition holds now, so "until" is written, and the routine then halts at the operation,
    // which is not complete yet.
    Frame();
    EXPECT_EQ(h->m_Log, (std::vector<std::string>{"until"}));
    op->Complete();
    bool eofBeforeEndOfFrame = false;
    // Queued before the frame runs. It sees three entries only if the wait reached during this
    // same frame has already resumed when the callback is called.
    Engine::RunAtEndOfFrame([&] { eofBeforeEndOfFrame = h->m_Log.size() == 3; });
    Frame();
    EXPECT_EQ(h->m_Log, (std::vector<std::string>{"until", "op", "eof"}));
    EXPECT_TRUE(eofBeforeEndOfFrame) << "end-of-frame waits resume in the frame that reaches them";
}

TEST_F(RoutineTest, StepNowAdvancesExactlyOneResumption) {
    Host* h = MakeHost();
    auto handle = h->StartRoutine(h->Forever());
    EXPECT_EQ(h->m_Log.size(), 1u);
    // Resumes the routine although almost none of its 100 s have passed, and the loop then begins
    // a fresh wait.
    handle->StepNow();
    EXPECT_EQ(h->m_Log.size(), 2u);
    Frame();
    EXPECT_EQ(h->m_Log.size(), 2u) << "the new wait counts from the step";
}

TEST_F(RoutineTest, OwnerlessRunnerSurvivesItsCallersObject) {
    Host* h = MakeHost();
    std::vector<std::string> log;
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine frame, while captures would stay in the lambda object and tie the routine to
    // its lifetime.
    auto job = [](std::vector<std::string>* out, std::string name) -> Routine {
        co_await WaitSeconds(0.1);
        out->push_back(name);
    };
    // The same wait, once on the caller's object and once on the shared runner: destroying
    // the caller must stop the first and leave the second.
    auto owned = h->StartRoutine(job(&log, "owned"));
    auto ownerless = RoutineRunner::Start(job(&log, "ownerless"));
    ASSERT_TRUE(owned);
    ASSERT_TRUE(ownerless);
    Object::DestroyImmediate(h->GetSceneObject());
    Engine::StepFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"ownerless"}));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderWhateverOrderTheyLastSuspendedIn) {
    // A nested routine suspends before the routine that started it; both, and a routine
    // started earlier that waited longer, still resume in the order they were started.
    struct Ticker : Behaviour {
        std::vector<std::string>* Log = nullptr;
        Routine Tick(std::string name, int firstWaitFrames) {
            for (int i = 0; i < firstWaitFrames; ++i) co_await NextFrame();
            for (;;) {
                Log->push_back(name);
                co_await NextFrame();
            }
        }
        Routine Outer() {
            // The inner routine runs to its first wait within this call, so "inner" is logged and
            // suspended before "outer", though the outer one was started first.
            StartRoutine(Tick("inner", 0));
            for (;;) {
                Log->push_back("outer");
                co_await NextFrame();
            }
        }
    };
    std::vector<std::string> log;
    auto* host = SceneObject::Create("host")->AddComponent<Ticker>();
    host->Log = &log;
    host->StartRoutine(host->Tick("late", 2));
    host->StartRoutine(host->Outer());
    Frame();
    Frame();
    // Two frames use up the initial waits of "late", so the next frame is one in which all three
    // write.
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "outer", "inner"}));
}

TEST_F(RoutineTest, DestroyingSomeOwnersAtOnceStopsTheirRoutinesInStartOrderAndNoOthers) {
    // Each routine notes its end as its frame goes, which tells the order they were stopped in.
    struct Noting {
        std::vector<std::string>* Log;
        std::string Name;
        // Runs when the coroutine frame is destroyed, since the object is a local of the routine.
        ~Noting() { Log->push_back(Name); }
    };
    struct Worker : Behaviour {
        Routine Work(std::vector<std::string>* ends, std::string name) {
            // Built in place, so no temporary adds a second entry when it dies. It exists by the
            // time StartRoutine returns, because the body has run to its first wait.
            Noting note{ends, std::move(name)};
            for (;;) co_await NextFrame();
        }
    };
    std::vector<std::string> ends;
    std::vector<Worker*> workers;
    std::vector<std::vector<RoutineHandle>> handles;
    for (int w = 0; w < 5; ++w) {
        workers.push_back(SceneObject::Create("w")->AddComponent<Worker>());
        handles.emplace_back();
        // Names encode owner and start order: worker 4's second routine is "41", and worker 0's
        // are "0", "1" and "2".
        for (int r = 0; r < 3; ++r) handles[w].push_back(workers[w]->StartRoutine(workers[w]->Work(&ends, std::to_string(w * 10 + r))));
    }
    // Routines of one owner interleaved with another's, and one already stopped from the middle.
    handles[2].push_back(workers[2]->StartRoutine(workers[2]->Work(&ends, "23")));
    // Stopping destroys the coroutine frame at once, so "21" is noted before any frame runs.
    workers[2]->StopRoutine(handles[2][1]);
    EXPECT_EQ(ends, (std::vector<std::string>{"21"}));
    ends.clear();
    Object::Destroy(workers[0]->GetSceneObject());
    // Destroys just the behaviour and leaves its object, which must stop the routines as well.
    Object::Destroy(workers[2]);
    Object::Destroy(workers[4]->GetSceneObject());
    Frame();
    // "23" was started last of all yet comes before "40": the ends are grouped by owner, with
    // start order kept inside each group.
    EXPECT_EQ(ends, (std::vector<std::string>{"0", "1", "2", "20", "22", "23", "40", "41", "42"}));
    for (int w : {1, 3})
        for (auto& h : handles[w]) EXPECT_TRUE(h->IsRunning()) << w;
    for (int w : {0, 2, 4})
        for (auto& h : handles[w]) EXPECT_TRUE(h->IsStopped()) << w;
    // Of 16 routines started, one was stopped by hand and nine went with their owners, leaving
    // three each on workers 1 and 3.
    EXPECT_EQ(RoutineScheduler::LiveCount(), 6u);
    workers[3]->StopAllRoutines();
    EXPECT_EQ(RoutineScheduler::LiveCount(), 3u);
    ends.clear();
    Object::DestroyImmediate(workers[1]);
    EXPECT_EQ(ends, (std::vector<std::string>{"10", "11", "12"}));
    EXPECT_EQ(RoutineScheduler::LiveCount(), 0u);
}

TEST_F(RoutineTest, RoutinesThatEndOrMoveToAnotherWaitLeaveTheRestInStartOrder) {
    // The first ends on the second frame, the second moves between the frame's wait and the end
    // of frame's and back, the third ticks on: each runs once per pass, in start order.
    struct Mixed : Behaviour {
        std::vector<std::string>* Log = nullptr;
        Routine Ticks(std::string name, int count) {
            for (int i = 0; i < count; ++i) {
                Log->push_back(name);
                co_await NextFrame();
            }
        }
        Routine Switcher() {
            for (;;) {
                Log->push_back("s frame");
                co_await NextFrame();
                Log->push_back("s end");
                co_await EndOfFrame();
            }
        }
    };
    std::vector<std::string> log;
    auto* host = SceneObject::Create("host")->AddComponent<Mixed>();
    host->Log = &log;
    RoutineHandle first = host->StartRoutine(host->Ticks("a", 2));
    host->StartRoutine(host->Switcher());
    host->StartRoutine(host->Ticks("c", 100));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "s frame", "c"}));
    // In the first row "a", "s end" and "c" come from the frame's pass and the closing "s frame"
    // from the end-of-frame pass. "a" is absent from the second row because its loop of two is
    // over and it ends without writing.
    const std::vector<std::vector<std::string>> frames = {
        {"a", "s end", "c", "s frame"},
        {"s end", "c", "s frame"},
        {"s end", "c", "s frame"},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        log.clear();
        Frame();
        EXPECT_EQ(log, frames[f]) << "frame " << f + 1;
    }
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(RoutineScheduler::LiveCount(), 2u);
}
