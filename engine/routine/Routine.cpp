#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace engine {

// The routines waiting on one kind of pass, in the order they suspended.
struct RoutineScheduler::WaitList {
    // The start order is copied beside the state so that keeping the list sorted reads no state;
    // the addresses of the frame and the owner, so that a pass can ask for them ahead.
    struct Entry {
        Entry(RoutineHandle&& state, uint64_t ticket, uint64_t sequence, const void* frame, const void* owner)
            : State(std::move(state)), Ticket(ticket), Sequence(sequence), Frame(frame), Owner(owner) {}
        RoutineHandle State;
        uint64_t Ticket;
        uint64_t Sequence;
        const void* Frame;
        const void* Owner;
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

struct OwnerChain {
    RoutineState* First = nullptr;
    RoutineState* Last = nullptr;
};
// Never destroyed: behaviours freed during static destruction still look themselves up.
std::unordered_map<const void*, OwnerChain>& Chains() {
    static auto* chains = new std::unordered_map<const void*, OwnerChain>();
    return *chains;
}

// Drops the routines that ended since the last pass from the list of all.
void SweepEnded() {
    if (!g_SomeEnded) return;
    g_SomeEnded = false;
    std::erase_if(g_Routines, [](const RoutineHandle& s) { return !s->IsRunning(); });
}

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

bool WaitAwaiter::ConditionMet() const noexcept {
    if (!Predicate) return true;
    return Kind == kROUTINE_WAIT::Until ? Predicate() : !Predicate();
}

// The state's predicate is empty here: every resume and every stop clears it.
void WaitAwaiter::SuspendOn(Routine::Handle h) noexcept {
    RoutineState* st = h.promise().State;
    st->m_Wait = Kind;
    st->m_WaitFrame = Time::FrameCount();
    switch (Kind) {
    case kROUTINE_WAIT::Seconds: st->m_WaitUntil = Time::TimeSinceStart() + Seconds; break;
    case kROUTINE_WAIT::RealSeconds: st->m_WaitUntil = Time::UnscaledTime() + Seconds; break;
    case kROUTINE_WAIT::FixedStep: st->m_WaitUntil = Time::FixedTime(); break;
    case kROUTINE_WAIT::Until:
    case kROUTINE_WAIT::While: st->m_Predicate = std::move(Predicate); break;
    default: break;
    }
}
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
    RoutineScheduler::Unchain(*this);
    m_Predicate = nullptr;
    m_WaitRoutine.reset();
    m_WaitOperation.reset();
    // A routine that stops itself is torn down when it next suspends.
    if (!m_Executing) DestroyFrame(*this, m_Handle);
}

namespace {
enum kLIST { kFrameList, kFixedList, kEndOfFrameList, kListCount };

int ListFor(kROUTINE_WAIT wait) {
    return wait == kROUTINE_WAIT::FixedStep ? kFixedList : wait == kROUTINE_WAIT::EndOfFrame ? kEndOfFrameList : kFrameList;
}
} // namespace

RoutineScheduler::WaitList RoutineScheduler::s_Lists[kListCount];

inline RoutineScheduler::WaitList& RoutineScheduler::ListOf(int which) { return s_Lists[which]; }

// Both run once per resume: kept in the passes' loops rather than called.
[[gnu::always_inline]] inline void RoutineScheduler::List(RoutineHandle&& st) {
    WaitList& list = ListOf(ListFor(st->m_Wait));
    uint64_t ticket = st->m_Ticket = ++g_NextTicket;
    uint64_t sequence = st->m_Sequence;
    if (!list.Entries.empty() && list.Entries.back().Sequence > sequence) list.Unsorted = true;
    const void* frame = st->m_Handle.address();
    const void* owner = st->m_OwnerAddress;
    list.Entries.emplace_back(std::move(st), ticket, sequence, frame, owner);
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    if (!routine.Valid()) return nullptr;
    auto st = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    st->m_Handle = routine.Release();
    st->m_Handle.promise().State = st.get();
    st->m_Sequence = ++g_NextSequence;
    if (owner) {
        st->m_Owner = owner;
        st->m_OwnerAddress = owner;
        st->m_HasOwner = true;
        Chain(*st);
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
    if (OwnerGone(*st)) {
        st->Stop();
        return;
    }
    ResumeChecked(st);
}

[[gnu::always_inline]] inline void RoutineScheduler::ResumeChecked(RoutineHandle& held) {
    RoutineState* st = held.get();
    // Only the waits from Until on hold a condition, a routine or an operation.
    if (st->m_Wait >= kROUTINE_WAIT::Until) {
        st->m_Predicate = nullptr;
        st->m_WaitRoutine.reset();
        st->m_WaitOperation.reset();
    }
    st->m_Wait = kROUTINE_WAIT::None;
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
        List(std::move(held));
}

void RoutineScheduler::Finish(RoutineState& st) {
    st.m_Done = true;
    g_SomeEnded = true;
    Unchain(st);
    DestroyFrame(st, st.m_Handle);
    auto waiters = std::move(st.m_Waiters);
    st.m_Waiters.clear();
    for (auto& w : waiters)
        if (auto waiter = w.lock(); waiter && waiter->m_Wait == kROUTINE_WAIT::Routine && waiter->m_WaitRoutine.get() == &st)
            Resume(waiter);
}

// Reads the owner's handle only when some object ended since the owner was last seen alive.
bool RoutineScheduler::OwnerGone(RoutineState& st) {
    if (!st.m_HasOwner || st.m_OwnerSeenAlive == LifeHandle::s_Ends) return false;
    if (!st.m_Owner) return true;
    st.m_OwnerSeenAlive = LifeHandle::s_Ends;
    return false;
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
// waiting stay in order; a routine resumed here that waits again on this list keeps its
// entry (with a new ticket), one that waits on another lists itself there, and entries
// listed during the pass follow the kept ones: nothing runs twice in one pass.
template <typename Pred>
void RoutineScheduler::ResumeList(WaitList& list, Pred ready) {
    ++g_Pass;
    if (list.Entries.empty()) {
        // Nothing waits on this pass (the fixed steps' and the end of frame's, on most frames).
        SweepEnded();
        return;
    }
    if (list.Unsorted) {
        std::stable_sort(list.Entries.begin(), list.Entries.end(),
                         [](const WaitList::Entry& a, const WaitList::Entry& b) { return a.Sequence < b.Sequence; });
        list.Unsorted = false;
    }
    std::vector<WaitList::Entry> entries = std::move(list.Entries);
    list.Entries = std::move(list.Scratch);
    list.Entries.clear();
    const int self = static_cast<int>(&list - s_Lists);
    size_t kept = 0;
    // The states, frames and owners lie apart from the list: ask for them a few entries ahead.
    constexpr size_t kAhead = 6;
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        if (i + kAhead < n) {
            const WaitList::Entry& next = entries[i + kAhead];
            __builtin_prefetch(next.State.get());
            __builtin_prefetch(next.Frame);
            __builtin_prefetch(next.Owner);
        }
        WaitList::Entry& e = entries[i];
        RoutineState* st = e.State.get();
        if (e.Ticket != st->m_Ticket || !st->IsRunning()) continue;
        if (st->m_Executing || st->m_ResumedPass == g_Pass) continue;
        if (OwnerGone(*st)) {
            st->Stop();
            continue;
        }
        bool keep = true;
        if (ready(*st)) {
            if (st->m_Wait == kROUTINE_WAIT::Until || st->m_Wait == kROUTINE_WAIT::While) {
                // A condition is outside code, which may stop the routine or its owner.
                ResumeHeld(e.State);
                keep = false;
            } else {
                // Running, so its frame is there.
                if (st->m_Wait >= kROUTINE_WAIT::Until) {
                    st->m_Predicate = nullptr;
                    st->m_WaitRoutine.reset();
                    st->m_WaitOperation.reset();
                }
                st->m_Wait = kROUTINE_WAIT::None;
                st->m_ResumedPass = g_Pass;
                st->m_Executing = true;
                st->m_Handle.resume();
                st->m_Executing = false;
                if (st->m_Stopped) {
                    DestroyFrame(*st, st->m_Handle);
                    g_SomeEnded = true;
                    keep = false;
                } else if (st->m_Handle.done()) {
                    Finish(*st);
                    keep = false;
                } else if (ListFor(st->m_Wait) != self) {
                    List(std::move(e.State));
                    keep = false;
                } else {
                    e.Ticket = st->m_Ticket = ++g_NextTicket;
                }
            }
        }
        if (keep) {
            if (kept != i) std::swap(entries[kept], e);
            ++kept;
        }
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    if (!list.Entries.empty()) {
        if (kept > 0 && list.Entries.front().Sequence < entries.back().Sequence) list.Unsorted = true;
        entries.insert(entries.end(), std::make_move_iterator(list.Entries.begin()), std::make_move_iterator(list.Entries.end()));
        list.Entries.clear();
    }
    list.Scratch = std::move(list.Entries);
    list.Entries = std::move(entries);
    SweepEnded();
}

void RoutineScheduler::StepNowFromPass(const RoutineHandle& st) { Resume(st); }

void RoutineScheduler::ResumeFrameWaits() {
    ResumeList(ListOf(kFrameList), [](const RoutineState& st) {
        return st.m_Wait == kROUTINE_WAIT::NextFrame ? Time::FrameCount() > st.m_WaitFrame : Ready(st);
    });
}

void RoutineScheduler::ResumeFixedWaits() {
    ResumeList(ListOf(kFixedList),
               [](const RoutineState& st) { return st.m_Wait == kROUTINE_WAIT::FixedStep && Time::FixedTime() > st.m_WaitUntil; });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeList(ListOf(kEndOfFrameList), [](const RoutineState& st) { return st.m_Wait == kROUTINE_WAIT::EndOfFrame; });
}

void RoutineScheduler::Chain(RoutineState& st) {
    OwnerChain& chain = Chains()[st.m_OwnerAddress];
    st.m_OwnerPrev = chain.Last;
    st.m_OwnerNext = nullptr;
    if (chain.Last)
        chain.Last->m_OwnerNext = &st;
    else
        chain.First = &st;
    chain.Last = &st;
}

void RoutineScheduler::Unchain(RoutineState& st) {
    if (!st.m_HasOwner) return;
    RoutineState* prev = st.m_OwnerPrev;
    RoutineState* next = st.m_OwnerNext;
    st.m_OwnerPrev = st.m_OwnerNext = nullptr;
    if (prev && next) {
        prev->m_OwnerNext = next;
        next->m_OwnerPrev = prev;
        return;
    }
    auto& chains = Chains();
    auto it = chains.find(st.m_OwnerAddress);
    if (it == chains.end() || (!prev && it->second.First != &st)) return;
    if (prev)
        prev->m_OwnerNext = next;
    else
        it->second.First = next;
    if (next)
        next->m_OwnerPrev = prev;
    else
        it->second.Last = prev;
    if (!it->second.First) chains.erase(it);
}

// A behaviour's routines are stopped at its end, whichever way it goes, so none outlives it.
void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    if (!owner) return;
    auto& chains = Chains();
    auto it = chains.find(owner);
    if (it == chains.end()) return;
    std::vector<RoutineHandle> mine;
    for (RoutineState* st = it->second.First; st; st = st->m_OwnerNext)
        if (st->IsRunning()) mine.push_back(st->shared_from_this());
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
    Chains().clear();
    g_SomeEnded = false;
}

} // namespace engine
