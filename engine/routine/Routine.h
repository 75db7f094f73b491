#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"

namespace engine {

class Behaviour;
class RoutineState;
using RoutineHandle = std::shared_ptr<RoutineState>;

// The return type of a routine: a member function written as a coroutine
// (co_await NextFrame(), WaitSeconds(1), another routine, ...). It does nothing
// until started with Behaviour::StartRoutine or RoutineRunner::Start.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_Handle); }
    Handle Release() {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }

    struct promise_type {
        RoutineState* State = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames of one routine kind started one after another lie together, as their owners do.
        static void* operator new(std::size_t size) { return pooled::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { pooled::Release(frame, size); }

        // Awaiting a routine starts it on the same owner and waits for its end.
        struct ChildAwaiter {
            RoutineHandle Child;
            bool await_ready() const noexcept;
            void await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
        struct HandleAwaiter {
            RoutineHandle Target;
            bool await_ready() const noexcept;
            void await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        HandleAwaiter await_transform(const RoutineHandle& target) { return {target}; }
        struct OperationAwaiter {
            AsyncOperationPtr Operation;
            bool await_ready() const noexcept { return !Operation || Operation->IsDone(); }
            void await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        template <typename Op, typename = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
        OperationAwaiter await_transform(const std::shared_ptr<Op>& op) {
            return {std::static_pointer_cast<AsyncOperation>(op)};
        }
        template <typename Awaitable>
            requires requires(Awaitable a) { a.await_ready(); }
        Awaitable&& await_transform(Awaitable&& a) { return std::forward<Awaitable>(a); }
    };

private:
    Handle m_Handle;
};

enum class kROUTINE_WAIT : uint8_t { None, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until, While, Routine, Operation };

// The running state of one routine, shared by the scheduler and handles.
class RoutineState : public std::enable_shared_from_this<RoutineState> {
public:
    bool IsDone() const { return m_Done; }
    bool IsStopped() const { return m_Stopped; }
    bool IsRunning() const { return !m_Done && !m_Stopped; }
    // Resumes the routine once, now, whatever it waits for (a skip button's step).
    void StepNow();
    void Stop();

private:
    friend class RoutineScheduler;
    friend struct Routine::promise_type;
    friend struct WaitAwaiter;
    // What every pass reads first, then what only some waits use.
    Routine::Handle m_Handle;
    kROUTINE_WAIT m_Wait = kROUTINE_WAIT::None;
    bool m_HasOwner = false;
    bool m_Done = false;
    bool m_Stopped = false;
    bool m_Executing = false;
    int64_t m_WaitFrame = 0;
    uint64_t m_ResumedPass = 0;
    uint64_t m_Sequence = 0; // start order, the order passes resume in
    uint64_t m_Ticket = 0;   // of its current entry in a wait list; older entries are stale
    uint64_t m_OwnerSeenAlive = ~uint64_t(0); // the count of object ends when the owner was last seen alive
    Ref<Behaviour> m_Owner;
    const void* m_OwnerAddress = nullptr; // only ever prefetched, never read through
    // The owner's running routines in start order, so that its end stops them without a scan.
    RoutineState* m_OwnerPrev = nullptr;
    RoutineState* m_OwnerNext = nullptr;
    double m_WaitUntil = 0;
    std::function<bool()> m_Predicate;
    RoutineHandle m_WaitRoutine;
    AsyncOperationPtr m_WaitOperation;
    std::vector<std::weak_ptr<RoutineState>> m_Waiters;
};

// One awaitable for the simple waits.
struct WaitAwaiter {
    kROUTINE_WAIT Kind;
    double Seconds = 0;
    std::function<bool()> Predicate;
    bool await_ready() const noexcept {
        return (Kind == kROUTINE_WAIT::Until || Kind == kROUTINE_WAIT::While) && ConditionMet();
    }
    void await_suspend(Routine::Handle h) noexcept {
        // The most common wait stays inline in the routine's body.
        if (Kind == kROUTINE_WAIT::NextFrame) {
            RoutineState* st = h.promise().State;
            st->m_Wait = Kind;
            st->m_WaitFrame = Time::FrameCount();
        } else {
            SuspendOn(h);
        }
    }
    void await_resume() const noexcept {}

private:
    bool ConditionMet() const noexcept;
    void SuspendOn(Routine::Handle h) noexcept;
};

inline WaitAwaiter NextFrame() { return {kROUTINE_WAIT::NextFrame}; }
inline WaitAwaiter EndOfFrame() { return {kROUTINE_WAIT::EndOfFrame}; }
inline WaitAwaiter WaitFixedStep() { return {kROUTINE_WAIT::FixedStep}; }
inline WaitAwaiter WaitSeconds(double seconds) { return {kROUTINE_WAIT::Seconds, seconds}; }
inline WaitAwaiter WaitRealSeconds(double seconds) { return {kROUTINE_WAIT::RealSeconds, seconds}; }
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);

// Runs every routine; the frame loop drives it.
class RoutineScheduler {
public:
    // The first step runs inside this call.
    static RoutineHandle Start(Routine routine, Behaviour* owner);
    static void StopAllOf(const Behaviour* owner);
    static void ResumeFrameWaits();
    static void ResumeFixedWaits();
    static void ResumeEndOfFrameWaits();
    static size_t LiveCount();
    static void Reset();
    static void StepNowFromPass(const RoutineHandle& state);

private:
    friend class RoutineState;
    friend struct Routine::promise_type;
    struct WaitList;
    // The frame's, the fixed step's and the end of frame's.
    static WaitList s_Lists[3];
    static WaitList& ListOf(int which);
    static void Resume(const RoutineHandle& state);
    // Resumes a routine whose handle the caller holds for the whole call; the handle moves
    // into the wait list the routine suspends on.
    static void ResumeHeld(RoutineHandle& state);
    // The same once the caller has checked the routine is running, idle and owned by a live object.
    static void ResumeChecked(RoutineHandle& state);
    template <typename Pred> static void ResumeList(WaitList& list, Pred ready);
    static void List(RoutineHandle&& state);
    static void Finish(RoutineState& state);
    static void Chain(RoutineState& state);
    static void Unchain(RoutineState& state);
    static bool Ready(const RoutineState& state);
    static bool OwnerGone(RoutineState& state);
};

// Runs routines that belong to no object, for waits that outlive their caller.
class RoutineRunner {
public:
    static RoutineHandle Start(Routine routine) { return RoutineScheduler::Start(std::move(routine), nullptr); }
    static void Stop(const RoutineHandle& handle) {
        if (handle) handle->Stop();
    }
};

} // namespace engine
