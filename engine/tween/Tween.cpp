/*
 * Runs a tween's clock: it waits out the delay, turns elapsed time into a loop and a position
 * inside it, and hands that position to the derived class through ApplyAt. Tick, Goto and Complete
 * all lead to GotoElapsed, which starts the tween on first use, walks over the loops passed, runs
 * the callbacks its mode allows and completes the tween at the end. Callbacks may kill the tween,
 * so m_Active is checked again before work goes on. Once m_Sequenced is set, the playback controls
 * do nothing and the owning sequence calls GotoElapsed itself.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Presentation.h"

namespace engine {
namespace {
// Frame times are summed in floats; a step this close to a loop's end reaches it.
constexpr double kTIME_EPSILON = 1e-5;
// An endless tween with a tiny duration must not spin through millions of loops in one frame.
constexpr int kMAX_LOOPS_PER_STEP = 1000;
} // namespace

TweenPtr Tween::SetEase(kEASE ease) { return SetEase(ease, kDEFAULT_EASE_OVERSHOOT, 0); }

TweenPtr Tween::SetEase(kEASE ease, float overshoot) { return SetEase(ease, overshoot, 0); }

TweenPtr Tween::SetEase(kEASE ease, float amplitude, float period) {
    m_Ease = ease == kEASE::Unset ? TweenEngine::DefaultEase() : ease;
    m_Overshoot = amplitude;
    m_Period = period;
    return shared_from_this();
}

TweenPtr Tween::SetEase(const AnimationCurve& curve) {
    m_Ease = kEASE::Custom;
    m_Curve = curve;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    // A sequence has already taken the delay into the part's start time, so it is fixed from then
    // on.
    if (!m_Sequenced) m_Delay = seconds > 0 ? seconds : 0;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, kLOOP_TYPE type) {
    if (!m_Sequenced) {
        m_Loops = loops < 0 ? -1 : std::max(1, loops);
        m_LoopType = type;
    }
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    m_AutoKill = autoKill;
    return shared_from_this();
}

TweenPtr Tween::SetId(std::string id) {
    m_Id = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetTarget(Object* target) {
    m_Target = target;
    // Remembers that a target was given, since an empty m_Target alone cannot tell a destroyed
    // object from none.
    m_HasTarget = target != nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetLink(Object* link) {
    m_Link = link;
    m_HasLink = link != nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    m_Unscaled = unscaledTime;
    return shared_from_this();
}

TweenPtr Tween::SetTimeScale(float scale) {
    m_TimeScale = scale > 0 ? scale : 0;
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback c) { m_OnStart = std::move(c); return shared_from_this(); }
TweenPtr Tween::OnUpdate(TweenCallback c) { m_OnUpdate = std::move(c); return shared_from_this(); }
TweenPtr Tween::OnStepComplete(TweenCallback c) { m_OnStepComplete = std::move(c); return shared_from_this(); }
TweenPtr Tween::OnComplete(TweenCallback c) { m_OnComplete = std::move(c); return shared_from_this(); }
TweenPtr Tween::OnKill(TweenCallback c) { m_OnKill = std::move(c); return shared_from_this(); }

bool Tween::TargetsAlive() const {
    if (m_HasTarget && !m_Target) return false;
    if (m_HasLink && !m_Link) return false;
    return true;
}

void Tween::Play() {
    if (m_Active && !m_Sequenced) m_Playing = true;
}

void Tween::Pause() {
    if (m_Active && !m_Sequenced) m_Playing = false;
}

void Tween::TogglePause() {
    if (m_Active && !m_Sequenced) m_Playing = !m_Playing;
}

void Tween::Rewind(bool includeDelay) {
    if (!m_Active || m_Sequenced) return;
    auto keep = shared_from_this();
    // Before Startup there are no captured start values to return to, so only the counters below
    // are reset.
    if (m_StartupDone && TargetsAlive()) ResetToStart();
    m_Elapsed = 0;
    m_CompletedLoops = 0;
    m_Complete = false;
    m_StartFired = false;
    if (includeDelay) m_ElapsedDelay = 0;
    m_Playing = false;
}

void Tween::Restart(bool includeDelay) {
    if (!m_Active || m_Sequenced) return;
    Rewind(includeDelay);
    m_Playing = true;
}

void Tween::Complete(bool withCallbacks) {
    if (!m_Active || m_Sequenced || m_Complete) return;
    if (!TargetsAlive()) {
        DoKill(false);
        return;
    }
    auto keep = shared_from_this();
    kUPDATE_MODE mode = withCallbacks ? kUPDATE_MODE::Update : kUPDATE_MODE::Goto;
    m_ElapsedDelay = m_Delay;
    if (m_Loops >= 0) {
        GotoElapsed(FullDuration(), mode);
        return;
    }
    // An endless tween ends the loop it is in.
    double end = m_Duration > 0 ? (LoopOf(m_Elapsed) + 1) * static_cast<double>(m_Duration) : 0;
    // With a duration of 2 and 5 elapsed, the tween is in loop 2 and end is 6, which LoopOf still
    // counts as loop 2, so no new loop begins. GotoElapsed never completes an endless tween, so
    // the steps below do it.
    GotoElapsed(end, mode);
    if (!m_Active || m_Complete) return;
    m_Complete = true;
    m_CompletedLoops = std::max(m_CompletedLoops, LoopOf(end) + 1);
    if (mode == kUPDATE_MODE::Update && !Fire(m_OnStepComplete)) return;
    if (!Fire(m_OnComplete)) return;
    if (m_AutoKill) DoKill(true);
}

void Tween::Kill(bool complete) {
    if (!m_Active || m_Sequenced) return;
    auto keep = shared_from_this();
    if (complete) Complete(false);
    if (m_Active) DoKill(true);
}

void Tween::Goto(float position, bool andPlay) {
    if (!m_Active || m_Sequenced) return;
    if (!TargetsAlive()) {
        DoKill(false);
        return;
    }
    auto keep = shared_from_this();
    m_ElapsedDelay = m_Delay;
    GotoElapsed(std::max(0.0f, position), kUPDATE_MODE::Goto);
    if (m_Active) m_Playing = andPlay;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return m_Duration;
    if (m_Loops < 0) return std::numeric_limits<float>::infinity();
    return m_Duration * m_Loops;
}

// On a loop's end the result without loops is the whole duration, not 0: with a duration of 2, 4
// elapsed is loop 1 and gives 2.
float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(m_Elapsed);
    if (m_Duration <= 0) return 0;
    int loop = LoopOf(m_Elapsed);
    return static_cast<float>(m_Elapsed - loop * static_cast<double>(m_Duration));
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    if (includeLoops) {
        if (m_Loops < 0) return m_Duration > 0 ? Elapsed(false) / m_Duration : 1.0f;
        double full = FullDuration();
        return full > 0 ? static_cast<float>(m_Elapsed / full) : (m_Complete ? 1.0f : 0.0f);
    }
    return m_Duration > 0 ? Elapsed(false) / m_Duration : (m_Complete ? 1.0f : 0.0f);
}

double Tween::FullDuration() const {
    if (m_Loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(m_Duration) * m_Loops;
}

// With a duration of 2 and 3 loops, 4.5 is loop 2, 4 is still loop 1, and 6 is loop 2. Without a
// duration the time cannot tell loops apart, so the count of completed loops is used.
int Tween::LoopOf(double elapsed) const {
    if (m_Duration <= 0) return m_CompletedLoops;
    double d = m_Duration;
    int loop = static_cast<int>(std::floor(elapsed / d + kTIME_EPSILON));
    // A loop's end belongs to that loop, not to the next one's start.
    if (loop > 0 && std::fabs(elapsed - loop * d) <= kTIME_EPSILON) --loop;
    if (m_Loops > 0) loop = std::min(loop, m_Loops - 1);
    return std::max(0, loop);
}

float Tween::EaseFraction(double position) const {
    float p = static_cast<float>(position);
    if (m_Ease == kEASE::Custom) return EaseManager::Evaluate(m_Curve, p, m_Duration);
    return EaseManager::Evaluate(m_Ease, p, m_Duration, m_Overshoot, m_Period);
}

void Tween::ApplyLoop(int loop, double position, kUPDATE_MODE mode) {
    position = std::clamp(position, 0.0, static_cast<double>(m_Duration));
    // With a duration of 2, position 0.5 in loop 1 becomes 1.5. The ease is applied after
    // mirroring, so the way back retraces the same curve.
    if (m_LoopType == kLOOP_TYPE::Yoyo && loop % 2 == 1) position = m_Duration - position;
    ApplyAt(position, mode);
}

bool Tween::Fire(const TweenCallback& callback) {
    if (callback) {
        // The copy keeps the function alive while it runs, since the callback may replace or
        // release the stored one.
        TweenCallback copy = callback;
        copy();
    }
    return m_Active;
}

void Tween::ResetToStart() {
    m_Elapsed = 0;
    m_CompletedLoops = 0;
    m_Complete = false;
    ApplyLoop(0, 0, kUPDATE_MODE::Silent);
}

void Tween::GotoElapsed(double target, kUPDATE_MODE mode) {
    if (!m_Active) return;
    bool endless = m_Loops < 0;
    double full = FullDuration();
    // Written as a negation so that NaN becomes 0 as well as negative times.
    if (!(target >= 0)) target = 0;
    if (!endless && target >= full - kTIME_EPSILON) target = full;

    if (!m_StartupDone) {
        // Set before the call, so that code reached from Startup cannot start the tween a second
        // time.
        m_StartupDone = true;
        Startup();
    }
    if (!m_StartFired) {
        // Marked in every mode: after a start by Goto or a silent one, OnStart does not run later
        // unless a rewind clears the flag.
        m_StartFired = true;
        if (mode == kUPDATE_MODE::Update && !Fire(m_OnStart)) return;
    }

    if (m_Duration <= 0) {
        // Every loop passes at once; an endless one passes one loop per step.
        int loops = endless ? 1 : m_Loops - m_CompletedLoops;
        for (int i = 0; i < loops && i < kMAX_LOOPS_PER_STEP; ++i) {
            ApplyLoop(m_CompletedLoops, 0, mode);
            if (!m_Active) return;
            ++m_CompletedLoops;
            bool last = !endless && m_CompletedLoops >= m_Loops;
            if (!last) {
                if (mode == kUPDATE_MODE::Update && !Fire(m_OnStepComplete)) return;
                BeginLoop(m_CompletedLoops);
            }
        }
        if (mode != kUPDATE_MODE::Silent && !Fire(m_OnUpdate)) return;
        if (endless) {
            if (mode == kUPDATE_MODE::Update) Fire(m_OnStepComplete);
            return;
        }
        if (m_Complete) return;
    } else {
        // A step back inside one loop is applied directly, and a sequence then sweeps backwards
        // from where it stands. With a duration of 2, going from 5 to 1 leaves loop 2 for loop 0
        // and takes the reset instead.
        if (target < m_Elapsed) {
            if (LoopOf(target) != LoopOf(m_Elapsed)) {
                // Back across loops: start over and replay quietly.
                ResetToStart();
                if (!m_Active) return;
                mode = kUPDATE_MODE::Silent;
            }
            m_Complete = false;
        }
        int fromLoop = LoopOf(m_Elapsed);
        int toLoop = LoopOf(target);
        if (toLoop - fromLoop > kMAX_LOOPS_PER_STEP) {
            // Only the last loops are walked; those skipped run no OnStepComplete.
            fromLoop = toLoop - kMAX_LOOPS_PER_STEP;
            m_CompletedLoops = fromLoop;
            BeginLoop(fromLoop);
        }
        // The end of each passed loop is applied before BeginLoop, because a sequence may rewind
        // there and would miss what lies between its last position and the end. With a duration of
        // 1, going from 0.8 to 2.3 applies the end of loop 0, the end of loop 1, and then 0.3 in
        // loop 2.
        for (int loop = fromLoop; loop < toLoop; ++loop) {
            ApplyLoop(loop, m_Duration, mode);
            if (!m_Active) return;
            m_CompletedLoops = loop + 1;
            if (mode == kUPDATE_MODE::Update && !Fire(m_OnStepComplete)) return;
            BeginLoop(loop + 1);
            if (!m_Active) return;
        }
        m_Elapsed = target;
        m_CompletedLoops = toLoop;
        // A target exactly on a loop's end stays in that loop, so its OnStepComplete waits for the
        // next step forward; that of the last loop runs below.
        ApplyLoop(toLoop, target - toLoop * static_cast<double>(m_Duration), mode);
        if (!m_Active) return;
        if (mode != kUPDATE_MODE::Silent && !Fire(m_OnUpdate)) return;
        if (endless || target < full || m_Complete) return;
    }

    m_CompletedLoops = m_Loops;
    m_Complete = true;
    if (mode == kUPDATE_MODE::Update && !Fire(m_OnStepComplete)) return;
    if (mode != kUPDATE_MODE::Silent && !Fire(m_OnComplete)) return;
    // m_Complete is read again because OnComplete may have restarted the tween, which must then
    // live on.
    if (m_AutoKill && !m_Sequenced && m_Complete) DoKill(true);
}

void Tween::DoKill(bool callbacks) {
    if (!m_Active) return;
    // Cleared before any callback, so a Kill called from OnKill or from a nested tween's OnKill
    // returns at once.
    m_Active = false;
    m_Playing = false;
    KillNested(callbacks);
    if (callbacks && m_OnKill) {
        TweenCallback copy = m_OnKill;
        copy();
    }
}

void Tween::Release() {
    m_OnStart = m_OnUpdate = m_OnStepComplete = m_OnComplete = m_OnKill = nullptr;
}

void Tween::Tick(float scaledDelta, float unscaledDelta) {
    if (!m_Active || !m_Playing || m_Complete || m_Sequenced) return;
    if (!TargetsAlive()) {
        DoKill(false);
        return;
    }
    double dt = static_cast<double>(m_Unscaled ? unscaledDelta : scaledDelta) * m_TimeScale;
    // With the presentation off a tween that ends does so on its first step, delay included.
    if (!Presentation::Enabled() && std::isfinite(FullDuration())) {
        m_ElapsedDelay = m_Delay;
        auto keep = shared_from_this();
        GotoElapsed(std::max(m_Elapsed + dt, FullDuration()), kUPDATE_MODE::Update);
        return;
    }
    if (m_ElapsedDelay < m_Delay) {
        double waited = m_ElapsedDelay + dt;
        if (waited < m_Delay - kTIME_EPSILON) {
            m_ElapsedDelay = static_cast<float>(waited);
            return;
        }
        // Time beyond the delay is carried into the tween: with a delay of 0.5, 0.4 already waited
        // and a step of 0.3, it moves by 0.2.
        dt = std::max(0.0, waited - m_Delay);
        m_ElapsedDelay = m_Delay;
    }
    auto keep = shared_from_this();
    GotoElapsed(m_Elapsed + dt, kUPDATE_MODE::Update);
}

TweenerPtr Tweener::SetRelative(bool relative) {
    // After Startup or From both ends are settled, so the flag can no longer change them.
    if (!m_StartupDone && !m_FromApplied) m_Relative = relative;
    return Me();
}

TweenerPtr Tweener::SetSnapping(bool snapping) {
    m_Snapping = snapping;
    return Me();
}

TweenerPtr Tweener::From(bool relative) {
    // DoFrom takes the place of the capture at startup: in ValueTweener it sets m_FromApplied,
    // which makes Startup keep both values and a second From do nothing.
    if (m_Active && !m_StartupDone && !m_FromApplied && TargetsAlive()) DoFrom(relative);
    return Me();
}

void Tweener::ApplyAt(double position, kUPDATE_MODE) {
    // A callback earlier in the same step may have destroyed the target.
    if (!TargetsAlive()) return;
    Apply(EaseFraction(position));
}

} // namespace engine
