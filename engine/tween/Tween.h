#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class kLOOP_TYPE { Restart, Yoyo };

class Tween;
class Tweener;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using TweenerPtr = std::shared_ptr<Tweener>;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenCallback = std::function<void()>;

// A timed change driven by the tween system once per frame, after the late
// updates. A tween plays at once when created; it waits its delay, starts
// (OnStart), updates every frame (OnUpdate), ends each loop (OnStepComplete)
// and completes (OnComplete); by default a completed tween is killed (OnKill)
// and released. Handles stay valid after the kill: a killed tween is inactive
// and every call on it does nothing.
//
// A tween whose target or link object (SetTarget, SetLink) is destroyed is
// killed without touching anything and without any callback. A tween placed in
// a sequence belongs to it: it is driven by the sequence and cannot be played,
// paused or killed on its own.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings; each returns the tween so that calls chain.
    TweenPtr SetEase(kEASE ease);
    TweenPtr SetEase(kEASE ease, float overshoot);
    TweenPtr SetEase(kEASE ease, float amplitude, float period);
    TweenPtr SetEase(const AnimationCurve& curve);
    TweenPtr SetDelay(float seconds);
    // -1 loops without end. A Yoyo loop plays the previous one backwards.
    TweenPtr SetLoops(int loops, kLOOP_TYPE type = kLOOP_TYPE::Restart);
    TweenPtr SetAutoKill(bool autoKill = true);
    TweenPtr SetId(std::string id);
    // What the tween changes; Kill(target) finds it, and its destruction kills it.
    TweenPtr SetTarget(Object* target);
    // The tween dies with this object.
    TweenPtr SetLink(Object* link);
    // True: unscaled time, so the tween runs while the time scale is 0.
    TweenPtr SetUpdate(bool unscaledTime);
    TweenPtr SetTimeScale(float scale);
    TweenPtr OnStart(TweenCallback callback);
    TweenPtr OnUpdate(TweenCallback callback);
    TweenPtr OnStepComplete(TweenCallback callback);
    // Replaces the completion callback (null removes it), also while playing.
    TweenPtr OnComplete(TweenCallback callback);
    TweenPtr OnKill(TweenCallback callback);

    void Play();
    void Pause();
    void TogglePause();
    // Back to the start values and playing again. Nothing once killed.
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end. The tween's OnComplete runs (remove it first to skip it);
    // withCallbacks also runs OnStart, OnStepComplete and, in a sequence, the
    // callbacks and the nested tweens' callbacks passed over. An endless tween
    // ends its current loop.
    void Complete(bool withCallbacks = false);
    // Stops for good; complete jumps to the end first (as Complete()). OnKill runs.
    void Kill(bool complete = false);
    // Moves to a time (loops included, delay excluded) without running callbacks
    // other than OnUpdate and OnComplete.
    void Goto(float position, bool andPlay = false);

    bool IsActive() const { return m_Active; }
    bool IsPlaying() const { return m_Active && m_Playing && !m_Complete; }
    bool IsComplete() const { return m_Complete; }
    // Started moving at least once (its delay has passed).
    bool IsInitialized() const { return m_StartupDone; }
    bool IsSequenced() const { return m_Sequenced; }
    // Infinity for an endless tween when loops are included.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const { return m_CompletedLoops; }
    int Loops() const { return m_Loops; }
    kLOOP_TYPE LoopType() const { return m_LoopType; }
    float Delay() const { return m_Delay; }
    float ElapsedDelay() const { return m_ElapsedDelay; }
    kEASE Ease() const { return m_Ease; }
    float TimeScale() const { return m_TimeScale; }
    bool IsUnscaled() const { return m_Unscaled; }
    bool AutoKill() const { return m_AutoKill; }
    const std::string& Id() const { return m_Id; }
    Object* Target() const { return m_Target.Get(); }
    // False once a target or link object it was given has been destroyed.
    bool TargetsAlive() const;

protected:
    enum class kUPDATE_MODE { Update, Goto, Silent };
    Tween() = default;

    // Captures start values; runs once, when the tween first moves.
    virtual void Startup() {}
    // Applies the state at a position inside a loop, already mirrored for Yoyo.
    virtual void ApplyAt(double position, kUPDATE_MODE mode) = 0;
    // A new loop starts (after the previous one's end was applied).
    virtual void BeginLoop(int loop) {}
    // Back to the start state without callbacks (only once started).
    virtual void ResetToStart();
    virtual void KillNested(bool callbacks) {}
    // Drops callbacks and captured state so that no cycle keeps anything alive.
    virtual void Release();

    float EaseFraction(double position) const;
    double FullDuration() const;
    void GotoElapsed(double target, kUPDATE_MODE mode);
    void DoKill(bool callbacks);
    void Tick(float scaledDelta, float unscaledDelta);

    template <typename Self>
    std::shared_ptr<Self> SelfPtr() {
        return std::static_pointer_cast<Self>(shared_from_this());
    }

    float m_Duration = 0;
    float m_Delay = 0;
    int m_Loops = 1;
    kLOOP_TYPE m_LoopType = kLOOP_TYPE::Restart;
    kEASE m_Ease = kEASE::OutQuad;
    float m_Overshoot = kDEFAULT_EASE_OVERSHOOT;
    float m_Period = 0;
    AnimationCurve m_Curve;
    float m_TimeScale = 1;
    bool m_Unscaled = false;
    bool m_AutoKill = true;
    std::string m_Id;
    Ref<Object> m_Target;
    Ref<Object> m_Link;
    bool m_HasTarget = false;
    bool m_HasLink = false;

    bool m_Active = true;
    bool m_Playing = true;
    bool m_Complete = false;
    bool m_StartupDone = false;
    bool m_StartFired = false;
    bool m_Sequenced = false;
    float m_ElapsedDelay = 0;
    double m_Elapsed = 0;
    int m_CompletedLoops = 0;

    TweenCallback m_OnStart, m_OnUpdate, m_OnStepComplete, m_OnComplete, m_OnKill;

private:
    friend class Sequence;
    friend class TweenEngine;
    int LoopOf(double elapsed) const;
    void ApplyLoop(int loop, double position, kUPDATE_MODE mode);
    bool Fire(const TweenCallback& callback);
};

// The settings again, returning the concrete type so that chains keep it.
template <typename Self>
class TweenFluent : public Tween {
public:
    using Ptr = std::shared_ptr<Self>;
    Ptr SetEase(kEASE ease) { Tween::SetEase(ease); return Me(); }
    Ptr SetEase(kEASE ease, float overshoot) { Tween::SetEase(ease, overshoot); return Me(); }
    Ptr SetEase(kEASE ease, float amplitude, float period) { Tween::SetEase(ease, amplitude, period); return Me(); }
    Ptr SetEase(const AnimationCurve& curve) { Tween::SetEase(curve); return Me(); }
    Ptr SetDelay(float seconds) { Tween::SetDelay(seconds); return Me(); }
    Ptr SetLoops(int loops, kLOOP_TYPE type = kLOOP_TYPE::Restart) { Tween::SetLoops(loops, type); return Me(); }
    Ptr SetAutoKill(bool autoKill = true) { Tween::SetAutoKill(autoKill); return Me(); }
    Ptr SetId(std::string id) { Tween::SetId(std::move(id)); return Me(); }
    Ptr SetTarget(Object* target) { Tween::SetTarget(target); return Me(); }
    Ptr SetLink(Object* link) { Tween::SetLink(link); return Me(); }
    Ptr SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return Me(); }
    Ptr SetTimeScale(float scale) { Tween::SetTimeScale(scale); return Me(); }
    Ptr OnStart(TweenCallback c) { Tween::OnStart(std::move(c)); return Me(); }
    Ptr OnUpdate(TweenCallback c) { Tween::OnUpdate(std::move(c)); return Me(); }
    Ptr OnStepComplete(TweenCallback c) { Tween::OnStepComplete(std::move(c)); return Me(); }
    Ptr OnComplete(TweenCallback c) { Tween::OnComplete(std::move(c)); return Me(); }
    Ptr OnKill(TweenCallback c) { Tween::OnKill(std::move(c)); return Me(); }

protected:
    Ptr Me() { return SelfPtr<Self>(); }
};

// A tween of one value from its start to an end.
class Tweener : public TweenFluent<Tweener> {
public:
    // The end value is added to the start value when the tween starts.
    TweenerPtr SetRelative(bool relative = true);
    // Rounds every applied value to whole numbers.
    TweenerPtr SetSnapping(bool snapping = true);
    // Swaps the ends: the value jumps now to the given end value (added to the
    // current one when relative) and tweens back to where it was.
    TweenerPtr From(bool relative = false);

    bool IsRelative() const { return m_Relative; }
    bool IsFrom() const { return m_FromApplied; }

protected:
    Tweener() = default;
    void ApplyAt(double position, kUPDATE_MODE mode) final;
    // Applies the eased fraction (0 start, 1 end; overshoots allowed).
    virtual void Apply(float fraction) = 0;
    virtual void DoFrom(bool relative) {}

    bool m_Relative = false;
    bool m_Snapping = false;
    bool m_FromApplied = false;
};

namespace tween_detail {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
inline Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline int Lerp(int a, int b, float t) { return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t))); }
inline float Add(float a, float b) { return a + b; }
inline int Add(int a, int b) { return a + b; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Vector4 Add(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Snap(float v) { return std::round(v); }
inline int Snap(int v) { return v; }
inline Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
inline Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Vector4 Snap(Vector4 v) { return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)}; }
inline Color Snap(Color c) { return c; }
} // namespace tween_detail

// A tween of a value reached through a getter and a setter.
template <typename T>
class ValueTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    ValueTweener(Getter getter, Setter setter, T endValue, float duration)
        : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(endValue) {
        m_Duration = duration > 0 ? duration : 0;
    }
    T StartValue() const { return m_Start; }
    T EndValue() const { return m_End; }

protected:
    void Startup() override {
        if (m_FromApplied || !m_Getter) return;
        m_Start = m_Getter();
        if (m_Relative) m_End = tween_detail::Add(m_Start, m_End);
    }
    void Apply(float fraction) override {
        if (!m_Setter) return;
        T v = tween_detail::Lerp(m_Start, m_End, fraction);
        m_Setter(m_Snapping ? tween_detail::Snap(v) : v);
    }
    void DoFrom(bool relative) override {
        if (!m_Getter || !m_Setter) return;
        T current = m_Getter();
        m_Start = relative ? tween_detail::Add(current, m_End) : m_End;
        m_End = current;
        m_FromApplied = true;
        m_Setter(m_Snapping ? tween_detail::Snap(m_Start) : m_Start);
    }
    void Release() override {
        Tweener::Release();
        m_Getter = nullptr;
        m_Setter = nullptr;
    }

private:
    Getter m_Getter;
    Setter m_Setter;
    T m_Start{};
    T m_End{};
};

} // namespace engine
