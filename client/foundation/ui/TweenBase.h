#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

// Self-running tweens of one property of a component on the same object. Each
// starts from the beginning whenever it is enabled and stops where it is when
// disabled or disposed; the base owns the timing, the kinds map a tween value
// in [0, 1] onto their target.
namespace Brackwen::SimpleTween {

enum class kTWEEN_STYLE { PingPong = 0, Loop = 1, Once = 2 };
enum class kINTERPOLATION { Lerp = 0, Slerp = 1 };
// The coordinate spaces; any other value makes the spatial kinds apply nothing.
enum class kSPACE { World = 0, Local = 1 };

template <typename T>
class TweenBase : public SBehaviour {
public:
    static constexpr float kTWEEN_END_VALUE = 1.0f;

    kTWEEN_STYLE m_TweenStyle = kTWEEN_STYLE::PingPong;
    // Smooth from 0 to 1: 3t² − 2t³.
    engine::AnimationCurve m_TweenCurve{engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 0, 0)};
    float m_Duration = 1;
    float m_StartDelay = 0;
    engine::Ref<T> m_TweenTarget;

    void DisposeObject() override { StopTween(); }
    // Authoring hooks (the component is edited, or added): the target is the T on the same object.
    virtual void OnValidate() { m_TweenTarget = GetComponent<T>(); }
    virtual void Reset() { m_TweenTarget = GetComponent<T>(); }

    // Applies a tween value to the target.
    virtual void UpdateTween(float tweenValue) = 0;

    // From the beginning: the start value at once, then the delay and the passes.
    virtual void StartTween() {
        if (!m_TweenTarget) return;
        StopTween();
        engine::Routine routine = m_TweenStyle == kTWEEN_STYLE::Loop   ? LoopTweenRoutine()
                                  : m_TweenStyle == kTWEEN_STYLE::Once ? OnceTweenRoutine()
                                                                       : PingPongTweenRoutine();
        m_IsTweening = true;
        UpdateTween(0);
        engine::RoutineHandle handle = StartRoutine(std::move(routine));
        // A pass of no length may have finished the tween inside the call.
        if (m_IsTweening && handle) m_TweenRoutine = handle;
        else m_IsTweening = false;
    }
    virtual void StopTween() {
        if (!m_IsTweening && !m_TweenRoutine) return;
        m_IsTweening = false;
        m_TweenRoutine.reset();
        // The passes run as routines of their own beside the one started.
        StopAllRoutines();
    }
    bool IsTweening() const { return m_IsTweening; }

protected:
    void OnEnable() override { StartTween(); }
    void OnDisable() override { StopTween(); }
    bool WantsUpdate() const override { return false; }

    virtual engine::Routine StartDelayRoutine() {
        if (m_StartDelay > 0) {
            float elapsed = 0;
            while (elapsed < m_StartDelay) {
                co_await engine::NextFrame();
                elapsed += engine::Time::DeltaTime();
            }
        }
    }
    // Ends on exactly the end value, whatever the curve gives at 1.
    virtual engine::Routine TweenRoutine() {
        float elapsed = 0;
        while (elapsed < m_Duration) {
            UpdateTween(m_TweenCurve.Evaluate(elapsed / m_Duration));
            co_await engine::NextFrame();
            elapsed += engine::Time::DeltaTime();
        }
        UpdateTween(kTWEEN_END_VALUE);
    }
    // Ends on exactly the start value.
    virtual engine::Routine TweenReverseRoutine() {
        float remaining = m_Duration;
        while (remaining > 0) {
            UpdateTween(m_TweenCurve.Evaluate(m_Duration > 0 ? remaining / m_Duration : 0));
            co_await engine::NextFrame();
            remaining -= engine::Time::DeltaTime();
        }
        UpdateTween(0);
    }
    virtual engine::Routine OnceTweenRoutine() {
        co_await StartDelayRoutine();
        co_await TweenRoutine();
        StopTween();
    }
    virtual engine::Routine LoopTweenRoutine() {
        co_await StartDelayRoutine();
        while (m_IsTweening) {
            int64_t frame = engine::Time::FrameCount();
            co_await TweenRoutine();
            // Passes of no length: one per frame, never an endless loop inside one.
            if (engine::Time::FrameCount() == frame) co_await engine::NextFrame();
        }
        StopTween();
    }
    virtual engine::Routine PingPongTweenRoutine() {
        co_await StartDelayRoutine();
        while (m_IsTweening) {
            int64_t frame = engine::Time::FrameCount();
            co_await TweenRoutine();
            co_await TweenReverseRoutine();
            if (engine::Time::FrameCount() == frame) co_await engine::NextFrame();
        }
        StopTween();
    }

    engine::RoutineHandle m_TweenRoutine;

private:
    bool m_IsTweening = false;
};

// The alpha of a graphic, or of a canvas group on the same object when one is set.
class TweenAlpha : public TweenBase<engine::Graphic> {
public:
    float m_From = 1;
    float m_To = 1;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;

    void OnValidate() override;
    void Reset() override;
    void UpdateTween(float tweenValue) override;
};

class TweenAlphaForCanvasGroup : public TweenBase<engine::CanvasGroup> {
public:
    float m_From = 1;
    float m_To = 1;

    void UpdateTween(float tweenValue) override;
};

class TweenColor : public TweenBase<engine::Graphic> {
public:
    engine::Color m_From{1, 1, 1, 1};
    engine::Color m_To{1, 1, 1, 1};

    void UpdateTween(float tweenValue) override;
};

class TweenPosition : public TweenBase<engine::Transform> {
public:
    engine::Vector3 m_From{0, 0, 0};
    engine::Vector3 m_To{0, 0, 0};
    kSPACE m_Space = kSPACE::Local;

    void UpdateTween(float tweenValue) override;
};

// Euler angles in degrees.
class TweenRotation : public TweenBase<engine::Transform> {
public:
    engine::Vector3 m_From{0, 0, 0};
    engine::Vector3 m_To{0, 0, 0};
    kSPACE m_Space = kSPACE::Local;
    kINTERPOLATION m_Method = kINTERPOLATION::Lerp;

    void UpdateTween(float tweenValue) override;

    // Along the great arc between the two triples taken as vectors, the length linearly.
    static engine::Vector3 Slerp(engine::Vector3 a, engine::Vector3 b, float t);
};

class TweenScale : public TweenBase<engine::Transform> {
public:
    engine::Vector3 m_From{1, 1, 1};
    engine::Vector3 m_To{1, 1, 1};

    void UpdateTween(float tweenValue) override;
};

} // namespace Brackwen::SimpleTween
