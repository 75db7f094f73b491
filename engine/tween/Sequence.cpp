/*
 * Lays tweens and callbacks out on one time axis and plays them by sweeping a position along it.
 * Placing fills m_Items and grows m_Duration until the first step, when Startup sorts the items
 * and further parts are refused. From then on the base class supplies a loop position, ApplyAt
 * eases it, and Sweep moves the parts from m_SweepPosition to the result. RewindParts puts the
 * sweep back to 0 for a Restart loop or a rewind.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() { m_Ease = kEASE::Linear; }

bool Sequence::CanChange() const {
    if (!m_Active) return false;
    if (m_StartupDone) {
        Log::Warning("a sequence takes no new parts once it has started");
        return false;
    }
    return true;
}

bool Sequence::CanAdd(const TweenPtr& tween) const {
    if (!CanChange()) return false;
    if (!tween || !tween->m_Active || tween->m_Sequenced || tween.get() == this) {
        Log::Warning("a tween that is killed or already in a sequence cannot join another");
        return false;
    }
    return true;
}

// The tween's own delay becomes part of its start time, so a later Join begins after that delay
// too. With m_Duration 2, appending a tween of length 1 and delay 0.5 stores 2.5 to 3.5 and makes
// m_Duration 3.5.
void Sequence::Place(const TweenPtr& tween, double at) {
    at = std::max(0.0, at) + tween->m_Delay;
    tween->m_Sequenced = true;
    tween->m_AutoKill = false;
    tween->m_Delay = 0;
    tween->m_ElapsedDelay = 0;
    // An endless part would give an infinite End, and nothing could be appended after it.
    if (tween->m_Loops < 0) tween->m_Loops = 1;
    double length = tween->FullDuration();
    m_Items.push_back({tween, nullptr, at, at + length});
    m_LastPlaced = at;
    m_Duration = static_cast<float>(std::max<double>(m_Duration, at + length));
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    if (CanAdd(tween)) Place(tween, m_Duration);
    return Me();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    if (CanAdd(tween)) Place(tween, m_LastPlaced);
    return Me();
}

SequencePtr Sequence::Insert(float atPosition, const TweenPtr& tween) {
    if (CanAdd(tween)) Place(tween, atPosition);
    return Me();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (CanChange()) {
        m_LastPlaced = m_Duration;
        m_Duration += std::max(0.0f, seconds);
    }
    return Me();
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) { return InsertCallback(m_Duration, std::move(callback)); }

SequencePtr Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (!callback || !CanChange()) return Me();
    double at = std::max(0.0f, atPosition);
    m_Items.push_back({nullptr, std::move(callback), at, at});
    m_Duration = static_cast<float>(std::max<double>(m_Duration, at));
    return Me();
}

void Sequence::Startup() {
    std::stable_sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) { return a.Start < b.Start; });
}

void Sequence::ApplyAt(double position, kUPDATE_MODE mode) {
    double to = m_Duration > 0 ? std::clamp<double>(EaseFraction(position) * m_Duration, 0.0, m_Duration) : 0.0;
    Sweep(m_SweepPosition, to, mode);
}

void Sequence::Sweep(double from, double to, kUPDATE_MODE mode) {
    bool callbacks = mode == kUPDATE_MODE::Update;
    // Goto becomes Silent for the parts, so a jump runs no nested callbacks, not even OnUpdate.
    kUPDATE_MODE partMode = callbacks ? kUPDATE_MODE::Update : kUPDATE_MODE::Silent;
    int generation = m_Generation;
    m_SweepPosition = to;
    auto interrupted = [&] { return !m_Active || generation != m_Generation; };

    if (to >= from) {
        bool fresh = m_Fresh;
        m_Fresh = false;
        for (size_t i = 0; i < m_Items.size(); ++i) {
            const Item& item = m_Items[i];
            if (item.Callback) {
                // The range leaves out its start: a callback at 0.5 runs in the sweep from 0 to
                // 0.5 and not again from 0.5 to 1. m_Fresh lets one at time 0 run in the first
                // sweep, which begins on it.
                bool crossed = (item.Start > from && item.Start <= to) || (fresh && item.Start == from);
                if (crossed && callbacks) {
                    item.Callback();
                    if (interrupted()) return;
                }
                continue;
            }
            if (to < item.Start) continue;
            Tween& part = *item.Part;
            if (!part.m_Active || !part.TargetsAlive()) continue;
            double length = item.End - item.Start;
            double local = std::min(to - item.Start, length);
            // A part standing at its end but not yet complete still gets the call; this is how a
            // zero-length part is played.
            if (part.m_StartupDone && local == part.m_Elapsed && (part.m_Complete || local < length)) continue;
            part.GotoElapsed(local, partMode);
            if (interrupted()) return;
        }
        return;
    }

    // Going back, the items are taken in reverse, so where parts change the same value the
    // earliest one writes last.
    for (size_t i = m_Items.size(); i-- > 0;) {
        const Item& item = m_Items[i];
        if (item.Callback) {
            if (callbacks && item.Start >= to && item.Start < from) {
                item.Callback();
                if (interrupted()) return;
            }
            continue;
        }
        if (from <= item.Start) continue;
        Tween& part = *item.Part;
        if (!part.m_Active || !part.m_StartupDone || !part.TargetsAlive()) continue;
        double local = std::clamp(to - item.Start, 0.0, item.End - item.Start);
        if (local == part.m_Elapsed) continue;
        part.GotoElapsed(local, partMode);
        if (interrupted()) return;
    }
}

void Sequence::RewindParts() {
    ++m_Generation;
    for (size_t i = m_Items.size(); i-- > 0;) {
        Tween* part = m_Items[i].Part.get();
        if (!part || !part->m_Active || !part->m_StartupDone) continue;
        if (part->TargetsAlive()) part->ResetToStart();
        part->m_StartFired = false;
    }
    m_SweepPosition = 0;
    m_Fresh = true;
}

void Sequence::BeginLoop(int) {
    // A Yoyo loop leaves the sweep position at the end, and the mirrored positions then sweep back
    // from there.
    if (m_LoopType == kLOOP_TYPE::Restart) RewindParts();
}

// The base version's apply at 0 is left out: after the rewind that sweep would clear m_Fresh, and
// callbacks at time 0 would be lost.
void Sequence::ResetToStart() {
    m_Elapsed = 0;
    m_CompletedLoops = 0;
    m_Complete = false;
    RewindParts();
}

void Sequence::KillNested(bool callbacks) {
    for (auto& item : m_Items)
        if (item.Part) item.Part->DoKill(callbacks);
}

void Sequence::Release() {
    Tween::Release();
    for (auto& item : m_Items)
        if (item.Part) item.Part->Release();
    m_Items.clear();
}

} // namespace engine
