/*
 * Turns the settings of a component into a live tween and controls it through one stored handle.
 * CreateTween asks FindTarget for the component to drive, lets Build choose the matching shortcut,
 * then applies ease, delay, loops and callbacks before storing the result in m_Tween. The playback
 * methods act on that handle. TweenGroup calls CreateTween on each listed animation, joining
 * single-loop tweens into a sequence and keeping the others in a separate list.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

// A set m_Target decides which object is searched, even when it is not itself of the type needed.
// With a Transform set and a Color animation, the Graphic beside that transform is used.
Component* TweenAnimation::FindTarget() const {
    SceneObject* obj = m_Target ? m_Target->GetSceneObject() : GetSceneObject();
    if (!obj) return nullptr;
    // T comes from the type of the fallback pointer. If m_Target already is a T it wins over the
    // component found, which matters when the object holds several of that type.
    auto pick = [&](auto* found) -> Component* {
        using T = std::remove_pointer_t<decltype(found)>;
        if (auto* set = dynamic_cast<T*>(m_Target.Get())) return set;
        return found;
    };
    switch (m_AnimationType) {
    case kTWEEN_ANIMATION_TYPE::Fade:
        // An explicitly set component is tried first. Otherwise a CanvasGroup takes precedence
        // over a Graphic on the same object.
        if (auto* set = dynamic_cast<CanvasGroup*>(m_Target.Get())) return set;
        if (auto* set = dynamic_cast<Graphic*>(m_Target.Get())) return set;
        if (auto* group = obj->GetComponent<CanvasGroup>()) return group;
        return obj->GetComponent<Graphic>();
    case kTWEEN_ANIMATION_TYPE::Color: return pick(obj->GetComponent<Graphic>());
    case kTWEEN_ANIMATION_TYPE::FillAmount: return pick(obj->GetComponent<Image>());
    case kTWEEN_ANIMATION_TYPE::FontSize: return pick(obj->GetComponent<Text>());
    default: return obj->GetTransform();
    }
}

TweenPtr TweenAnimation::Build(Component* target) {
    auto* tr = dynamic_cast<Transform*>(target);
    Vector3 v = m_EndValueV3;
    float d = m_Duration;
    switch (m_AnimationType) {
    case kTWEEN_ANIMATION_TYPE::Move: return DOMove(tr, v, d);
    case kTWEEN_ANIMATION_TYPE::LocalMove: return DOLocalMove(tr, v, d);
    case kTWEEN_ANIMATION_TYPE::AnchorPos: return DOAnchorPos(tr, static_cast<Vector2>(v), d);
    case kTWEEN_ANIMATION_TYPE::Scale: return DOScale(tr, v, d);
    case kTWEEN_ANIMATION_TYPE::Rotate: return DORotate(tr, v, d);
    case kTWEEN_ANIMATION_TYPE::LocalRotate: return DOLocalRotate(tr, v, d);
    case kTWEEN_ANIMATION_TYPE::SizeDelta: return DOSizeDelta(tr, static_cast<Vector2>(v), d);
    case kTWEEN_ANIMATION_TYPE::Fade:
        // DOFade is overloaded on the static pointer type, so the Component pointer has to be cast
        // before the right overload can be chosen.
        if (auto* group = dynamic_cast<CanvasGroup*>(target)) return DOFade(group, m_EndValueFloat, d);
        return DOFade(dynamic_cast<Graphic*>(target), m_EndValueFloat, d);
    case kTWEEN_ANIMATION_TYPE::Color: return DOColor(dynamic_cast<Graphic*>(target), m_EndValueColor, d);
    case kTWEEN_ANIMATION_TYPE::FillAmount: return DOFillAmount(dynamic_cast<Image*>(target), m_EndValueFloat, d);
    case kTWEEN_ANIMATION_TYPE::FontSize: return DOFontSize(dynamic_cast<Text*>(target), m_EndValueFloat, d);
    case kTWEEN_ANIMATION_TYPE::PunchPosition: return DOPunchPosition(tr, v, d, m_Vibrato, m_Elasticity);
    case kTWEEN_ANIMATION_TYPE::PunchScale: return DOPunchScale(tr, v, d, m_Vibrato, m_Elasticity);
    case kTWEEN_ANIMATION_TYPE::PunchRotation: return DOPunchRotation(tr, v, d, m_Vibrato, m_Elasticity);
    case kTWEEN_ANIMATION_TYPE::ShakePosition: return DOShakePosition(tr, d, v, m_Vibrato, m_Randomness);
    case kTWEEN_ANIMATION_TYPE::ShakeScale: return DOShakeScale(tr, d, v, m_Vibrato, m_Randomness);
    case kTWEEN_ANIMATION_TYPE::ShakeRotation: return DOShakeRotation(tr, d, v, m_Vibrato, m_Randomness);
    }
    return nullptr;
}

TweenPtr TweenAnimation::CreateTween(bool andPlay) {
    // An active tween is returned untouched: andPlay is ignored and settings changed since it was
    // built have no effect on it.
    if (m_Tween && m_Tween->IsActive()) return m_Tween;
    m_Tween = nullptr;
    Component* target = FindTarget();
    TweenPtr t = target ? Build(target) : nullptr;
    // The shortcuts answer a null target with an already killed tween rather than null, so both
    // forms of failure are tested.
    if (!t || !t->IsActive()) {
        if (!m_Reported) {
            m_Reported = true;
            Log::Warning("the tween animation on " + Name() + " has nothing to tween");
        }
        return nullptr;
    }
    if (m_EaseType == kEASE::Custom)
        t->SetEase(m_EaseCurve);
    else
        t->SetEase(m_EaseType);
    t->SetDelay(m_Delay)
        ->SetLoops(m_Loops, m_LoopType)
        ->SetAutoKill(m_AutoKill)
        ->SetUpdate(m_UseUnscaledTime)
        ->SetId(m_Id)
        ->SetLink(GetSceneObject());
    if (auto tweener = std::dynamic_pointer_cast<Tweener>(t)) {
        if (m_IsRelative) tweener->SetRelative();
        if (m_IsFrom) tweener->From(m_IsRelative);
    }
    // The callbacks hold a Ref and test it before use, because the tween may still fire after this
    // component is gone.
    Ref<TweenAnimation> self(this);
    t->OnStart([self] {
        if (self) self->m_OnStart.Invoke();
    });
    t->OnComplete([self] {
        if (self) self->m_OnComplete.Invoke();
    });
    if (!andPlay) t->Pause();
    m_Tween = t;
    return t;
}

void TweenAnimation::DOPlay() {
    // CreateTween may hand back an existing paused tween, so Play is still needed here.
    if (auto t = CreateTween(true)) t->Play();
}

void TweenAnimation::DOPause() {
    if (m_Tween) m_Tween->Pause();
}

void TweenAnimation::DORestart() {
    // Only an active tween can be rewound and replayed; after a kill, a new one is built from the
    // current settings.
    if (m_Tween && m_Tween->IsActive())
        m_Tween->Restart();
    else
        CreateTween(true);
}

void TweenAnimation::DORewind() {
    if (m_Tween) m_Tween->Rewind();
}

void TweenAnimation::DOComplete() {
    if (m_Tween) m_Tween->Complete();
}

void TweenAnimation::DOKill() {
    if (m_Tween) m_Tween->Kill();
    m_Tween = nullptr;
}

void TweenAnimation::Start() {
    // With m_AutoPlay off the tween is built but paused, ready for DOPlay.
    if (m_AutoGenerate) CreateTween(m_AutoPlay);
}

void TweenAnimation::OnDestroy() {
    if (m_Tween) m_Tween->Kill();
    m_Tween = nullptr;
}

void TweenGroup::CollectAnimations() {
    m_Animations.clear();
    if (!GetSceneObject()) return;
    for (TweenAnimation* a : GetSceneObject()->GetComponents<TweenAnimation>()) m_Animations.emplace_back(a);
}

SequencePtr TweenGroup::CreateAndPlay() {
    m_Sequence = TweenEngine::CreateSequence();
    m_Sequence->SetLink(GetSceneObject());
    for (auto& ref : m_Animations) {
        TweenAnimation* a = ref.Get();
        if (!a) continue;
        TweenPtr t = a->CreateTween(true);
        if (!t) continue;
        // CreateTween may have returned a tween paused earlier, so it is set playing before it is
        // sorted.
        t->Play();
        // Any loop count other than 1 goes to m_LoopTweens, so the returned sequence does not
        // cover those tweens.
        if (t->Loops() == 1)
            m_Sequence->Join(t);
        else
            m_LoopTweens.push_back(t);
    }
    return m_Sequence;
}

void TweenGroup::Complete(bool withCallbacks) {
    // withCallbacks reaches only the sequence; the looping tweens are completed with their default
    // arguments.
    for (auto& t : m_LoopTweens) t->Complete();
    m_LoopTweens.clear();
    if (m_Sequence) m_Sequence->Complete(withCallbacks);
    m_Sequence = nullptr;
}

void TweenGroup::Kill(bool complete) {
    for (auto& t : m_LoopTweens) t->Kill(complete);
    if (m_Sequence) m_Sequence->Kill(complete);
    m_Sequence = nullptr;
}

bool TweenGroup::IsPlaying() const {
    if (m_Sequence && m_Sequence->IsPlaying()) return true;
    for (auto& t : m_LoopTweens)
        if (t->IsPlaying()) return true;
    return false;
}

} // namespace engine
