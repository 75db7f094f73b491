#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace engine {

// The routines waiting on one kind of pass, in the order they suspended.
struct RoutineScheduler::WaitList {
    struct Entry {
        RoutineHandle State;
        uint64_t Ticket;
    };
    std::vector<Entry> Entries;
    std::vector<Entry> Scratch;
    bool Unsorted = false;
};

namespace {
// Every routine started and not yet ended, in start order.
std::vector<RoutineHandle> g_Routines;
bool g_SomeEnded = false;
uint64_t g_Pass = 0;
uint64_t g_NextSequence = 0;
uint64_t g_NextTicket = 0;

void DestroyFrame(RoutineState& st, Routine::Handle& h) {
    if (h) {
        Routine::Handle frame = h;
        h = {};
        frame.destroy();
    }
    (void)st;
}
} // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an exception");
    }
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    Behaviour* owner = State && State->m_HasOwner ? State->m_Owner.Get() : nullptr;
    return {RoutineScheduler::Start(std::move(child), owner)};
}

bool Routine::promise_type::ChildAwaiter::await_ready() const noexcept {
    return !Child || Child->m_Done || Child->m_Stopped;
}

void Routine::promise_type::ChildAwaiter::await_suspend(Handle h) noexcept {
    RoutineState* st = h.promise().State;
    st->m_Wait = kROUTINE_WAIT::Routine;
    st->m_WaitRoutine = Child;
    Child->m_Waiters.push_back(st->weak_from_this());
}

bool Routine::promise_type::HandleAwaiter::await_ready() const noexcept {
    return !Target || Target->m_Done || Target->m_Stopped;
}

void Routine::promise_type::HandleAwaiter::await_suspend(Handle h) noexcept {
    RoutineState* st = h.promise().State;
    st->m_Wait = kROUTINE_WAIT::Routine;
    st->m_WaitRoutine = Target;
    Target->m_Waiters.push_back(st->weak_from_this());
}

void Routine::promise_type::OperationAwaiter::await_suspend(Handle h) noexcept {
    RoutineState* st = h.promise().State;
    st->m_Wait = kROUTINE_WAIT::Operation;
    st->m_WaitOperation = Operation;
}

bool WaitAwaiter::await_ready() const noexcept {
    switch (Kind) {
    case kROUTINE_WAIT::Until: return !Predicate || Predicate();
    case kROUTINE_WAIT::While: return !Predicate || !Predicate();
    default: return false;
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* st = h.promise().State;
    st->m_Wait = Kind;
    st->m_WaitFrame = Time::FrameCount();
    st->m_Predicate = std::move(Predicate);
    if (Kind == kROUTINE_WAIT::Seconds) st->m_WaitUntil = Time::TimeSinceStart() + Seconds;
    if (Kind == kROUTINE_WAIT::RealSeconds) st->m_WaitUntil = Time::UnscaledTime() + Seconds;
    if (Kind == kROUTINE_WAIT::FixedStep) st->m_WaitUntil = Time::FixedTime();
}

WaitAwaiter NextFrame() { return {kROUTINE_WAIT::NextFrame}; }
WaitAwaiter EndOfFrame() { return {kROUTINE_WAIT::EndOfFrame}; }
WaitAwaiter WaitFixedStep() { return {kROUTINE_WAIT::FixedStep}; }
WaitAwaiter WaitSeconds(double seconds) { return {kROUTINE_WAIT::Seconds, seconds}; }
WaitAwaiter WaitRealSeconds(double seconds) { return {kROUTINE_WAIT::RealSeconds, seconds}; }
WaitAwaiter WaitUntil(std::function<bool()> condition) { return {kROUTINE_WAIT::Until, 0, std::move(condition)}; }
WaitAwaiter WaitWhile(std::function<bool()> condition) { return {kROUTINE_WAIT::While, 0, std::move(condition)}; }

void RoutineState::StepNow() {
    auto self = shared_from_this();
    RoutineScheduler::Resume(self);
}

void RoutineState::Stop() {
    if (m_Done || m_Stopped) return;
    m_Stopped = true;
    g_SomeEnded = true;
    m_Predicate = nullptr;
    m_WaitRoutine.reset();
    m_WaitOperation.reset();
    // A routine that stops itself is torn down when it next suspends.
    if (!m_Executing) DestroyFrame(*this, m_Handle);
}

namespace {
enum kLIST { kFrameList, kFixedList, kEndOfFrameList, kListCount };
} // namespace

RoutineScheduler::WaitList& RoutineScheduler::ListOf(int which) {
    static WaitList lists[kListCount];
    return lists[which];
}

void RoutineScheduler::List(RoutineHandle&& st) {
    int which = st->m_Wait == kROUTINE_WAIT::FixedStep    ? kFixedList
                : st->m_Wait == kROUTINE_WAIT::EndOfFrame ? kEndOfFrameList
                                                          : kFrameList;
    WaitList& list = ListOf(which);
    uint64_t ticket = st->m_Ticket = ++g_NextTicket;
    if (!list.Entries.empty() && list.Entries.back().State->m_Sequence > st->m_Sequence) list.Unsorted = true;
    list.Entries.push_back({std::move(st), ticket});
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    if (!routine.Valid()) return nullptr;
    auto st = std::make_shared<RoutineState>();
    st->m_Handle = routine.Release();
    st->m_Handle.promise().State = st.get();
    st->m_Sequence = ++g_NextSequence;
    if (owner) {
        st->m_Owner = owner;
        st->m_HasOwner = true;
    }
    g_Routines.push_back(st);
    Resume(st);
    return st;
}

void RoutineScheduler::Resume(const RoutineHandle& st) {
    RoutineHandle keep = st;
    ResumeHeld(keep);
}

void RoutineScheduler::ResumeHeld(RoutineHandle& st) {
    if (!st || st->m_Done || st->m_Stopped || st->m_Executing || !st->m_Handle) return;
    if (st->m_HasOwner && !st->m_Owner) {
        st->Stop();
        return;
    }
    st->m_Wait = kROUTINE_WAIT::None;
    st->m_Predicate = nullptr;
    st->m_WaitRoutine.reset();
    st->m_WaitOperation.reset();
    st->m_ResumedPass = g_Pass;
    st->m_Executing = true;
    st->m_Handle.resume();
    st->m_Executing = false;
    if (st->m_Stopped) {
        DestroyFrame(*st, st->m_Handle);
        g_SomeEnded = true;
        return;
    }
    if (st->m_Handle.done())
        Finish(*st);
    else
        List(std::move(st));
}

void RoutineScheduler::Finish(RoutineState& st) {
    st.m_Done = true;
    g_SomeEnded = true;
    DestroyFrame(st, st.m_Handle);
    auto waiters = std::move(st.m_Waiters);
    st.m_Waiters.clear();
    for (auto& w : waiters)
        if (auto waiter = w.lock(); waiter && waiter->m_Wait == kROUTINE_WAIT::Routine && waiter->m_WaitRoutine.get() == &st)
            Resume(waiter);
}

bool RoutineScheduler::Ready(const RoutineState& st) {
    switch (st.m_Wait) {
    case kROUTINE_WAIT::None: return true;
    case kROUTINE_WAIT::NextFrame: return Time::FrameCount() > st.m_WaitFrame;
    case kROUTINE_WAIT::Seconds: return Time::FrameCount() > st.m_WaitFrame && Time::TimeSinceStart() >= st.m_WaitUntil;
    case kROUTINE_WAIT::RealSeconds: return Time::FrameCount() > st.m_WaitFrame && Time::UnscaledTime() >= st.m_WaitUntil;
    case kROUTINE_WAIT::Until: return !st.m_Predicate || st.m_Predicate();
    case kROUTINE_WAIT::While: return !st.m_Predicate || !st.m_Predicate();
    case kROUTINE_WAIT::Routine: return !st.m_WaitRoutine || st.m_WaitRoutine->m_Done || st.m_WaitRoutine->m_Stopped;
    case kROUTINE_WAIT::Operation: return !st.m_WaitOperation || st.m_WaitOperation->IsDone();
    case kROUTINE_WAIT::EndOfFrame:
    case kROUTINE_WAIT::FixedStep: return false;
    }
    return false;
}

// Entries left by a routine that moved on, stopped or ended are dropped; those still
// waiting stay in order; those resumed list themselves again when they next suspend,
// so nothing runs twice in one pass.
template <typename Pred>
void RoutineScheduler::ResumeList(WaitList& list, Pred ready) {
    ++g_Pass;
    if (list.Unsorted) {
        std::stable_sort(list.Entries.begin(), list.Entries.end(),
                         [](const WaitList::Entry& a, const WaitList::Entry& b) { return a.State->m_Sequence < b.State->m_Sequence; });
        list.Unsorted = false;
    }
    std::vector<WaitList::Entry> entries = std::move(list.Entries);
    list.Entries = std::move(list.Scratch);
    list.Entries.clear();
    for (auto& e : entries) {
        RoutineState* st = e.State.get();
        if (e.Ticket != st->m_Ticket || !st->IsRunning()) continue;
        if (st->m_Executing || st->m_ResumedPass == g_Pass) continue;
        if (st->m_HasOwner && !st->m_Owner) {
            st->Stop();
            continue;
        }
        if (ready(*st)) {
            ResumeHeld(e.State);
        } else {
            if (!list.Entries.empty() && list.Entries.back().State->m_Sequence > st->m_Sequence) list.Unsorted = true;
            list.Entries.push_back(std::move(e));
        }
    }
    entries.clear();
    list.Scratch = std::move(entries);
    if (g_SomeEnded) {
        g_SomeEnded = false;
        std::erase_if(g_Routines, [](const RoutineHandle& s) { return !s->IsRunning(); });
    }
}

void RoutineScheduler::StepNowFromPass(const RoutineHandle& st) { Resume(st); }

void RoutineScheduler::ResumeFrameWaits() {
    ResumeList(ListOf(kFrameList), [](const RoutineState& st) { return Ready(st); });
}

void RoutineScheduler::ResumeFixedWaits() {
    ResumeList(ListOf(kFixedList),
               [](const RoutineState& st) { return st.m_Wait == kROUTINE_WAIT::FixedStep && Time::FixedTime() > st.m_WaitUntil; });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeList(ListOf(kEndOfFrameList), [](const RoutineState& st) { return st.m_Wait == kROUTINE_WAIT::EndOfFrame; });
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    if (!owner) return;
    std::vector<RoutineHandle> mine;
    for (auto& st : g_Routines)
        if (st->m_HasOwner && st->IsRunning() && (st->m_Owner.Get() == owner || !st->m_Owner)) mine.push_back(st);
    for (auto& st : mine) st->Stop();
}

size_t RoutineScheduler::LiveCount() {
    size_t n = 0;
    for (auto& st : g_Routines) n += st->IsRunning();
    return n;
}

void RoutineScheduler::Reset() {
    auto all = std::move(g_Routines);
    g_Routines.clear();
    for (auto& st : all) st->Stop();
    for (int i = 0; i < kListCount; ++i) ListOf(i).Entries.clear();
    g_SomeEnded = false;
}

} // namespace engine
