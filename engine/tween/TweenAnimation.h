#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

enum class kTWEEN_ANIMATION_TYPE {
    Move, LocalMove, AnchorPos, Scale, Rotate, LocalRotate, SizeDelta,
    Fade, Color, FillAmount, FontSize,
    PunchPosition, PunchScale, PunchRotation, ShakePosition, ShakeScale, ShakeRotation,
};

// A tween declared on a template: what to tween and how, built into a real
// tween when asked (and at start with m_AutoGenerate). The target is the
// component set in m_Target, or else the one the type needs on the same object:
// the transform, a canvas group or else a graphic for fades, a graphic for
// colours, an image for fills, a text for font sizes. Vector ends (moves,
// scales, rotations, punches, shake strengths) are m_EndValueV3, alphas, fills
// and font sizes m_EndValueFloat, colours m_EndValueColor.
class TweenAnimation : public Behaviour {
public:
    kTWEEN_ANIMATION_TYPE m_AnimationType = kTWEEN_ANIMATION_TYPE::Move;
    Ref<Component> m_Target;
    float m_Duration = 1;
    float m_Delay = 0;
    kEASE m_EaseType = kEASE::OutQuad;
    AnimationCurve m_EaseCurve; // used when m_EaseType is Custom
    int m_Loops = 1;
    kLOOP_TYPE m_LoopType = kLOOP_TYPE::Restart;
    Vector3 m_EndValueV3;
    float m_EndValueFloat = 0;
    Color m_EndValueColor = Color::White();
    bool m_IsRelative = false;
    bool m_IsFrom = false;
    bool m_AutoGenerate = true;
    bool m_AutoPlay = true;
    bool m_AutoKill = true;
    bool m_UseUnscaledTime = false;
    std::string m_Id;
    int m_Vibrato = 10;
    float m_Elasticity = 1;
    float m_Randomness = 90;
    Event<> m_OnStart;
    Event<> m_OnComplete;

    // Builds the tween unless one is still active, which is kept. Null (with a
    // warning once) when there is nothing to tween.
    TweenPtr CreateTween(bool andPlay = true);
    const TweenPtr& GetTween() const { return m_Tween; }
    void DOPlay();
    void DOPause();
    void DORestart();
    void DORewind();
    void DOComplete();
    void DOKill();
    bool IsPlaying() const { return m_Tween && m_Tween->IsPlaying(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    TweenPtr Build(Component* target);
    Component* FindTarget() const;

    TweenPtr m_Tween;
    bool m_Reported = false;
};

// The tween animations of an object played together: those that play once are
// joined into one sequence, the looping ones run beside it.
class TweenGroup : public Behaviour {
public:
    std::vector<Ref<TweenAnimation>> m_Animations;

    // Fills m_Animations with every tween animation on this object, in order.
    void CollectAnimations();
    // Builds and plays every animation; returns the sequence of the single-loop ones.
    SequencePtr CreateAndPlay();
    // Completes the looping tweens (forgetting them) and the sequence, the
    // sequence's inner callbacks only when asked; forgets the sequence.
    void Complete(bool withCallbacks = false);
    // Kills the looping tweens and the sequence, completing them first when asked.
    void Kill(bool complete = false);
    // The sequence or a looping tween is playing.
    bool IsPlaying() const;
    const SequencePtr& CurrentSequence() const { return m_Sequence; }
    const std::vector<TweenPtr>& LoopTweens() const { return m_LoopTweens; }

private:
    SequencePtr m_Sequence;
    std::vector<TweenPtr> m_LoopTweens;
};

} // namespace engine
