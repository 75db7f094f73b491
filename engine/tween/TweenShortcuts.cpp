/*
 * Builds ready-made tweens for transforms, UI components, sprites and materials on top of
 * TweenEngine. The public functions mostly choose a getter and setter pair and pass it to a shared
 * helper: Field for whole values, Axis for one component, Rotate for angles, and Shake, Punch or
 * Jump for those motions. The helpers capture a guarded reference instead of a raw pointer, so a
 * tween that outlives its target does nothing. A null target yields a tween that is already
 * killed, never a null pointer.
 */
#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Returning a killed tween lets callers chain settings without a null check. Code that needs to
// know whether anything will move tests IsActive, as TweenAnimation::CreateTween does.
TweenerPtr Dead() {
    auto t = TweenEngine::To<float>(nullptr, nullptr, 0.0f, 0);
    t->Kill();
    return t;
}

SequencePtr DeadSequence() {
    auto s = TweenEngine::CreateSequence();
    s->Kill();
    return s;
}

// Getter and setter of one field of a component, touching it only while it lives.
template <typename C, typename V>
TweenerPtr Field(C* target, V to, float duration, V (*get)(C*), void (*set)(C*, V), bool snapping = false) {
    if (!target) return Dead();
    // The closures may run long after this call, so they hold a Ref and test it each time. Once
    // the target is gone the getter gives a default value and the setter does nothing.
    Ref<C> ref(target);
    auto t = TweenEngine::To<V>([ref, get]() -> V { return ref ? get(ref.Get()) : V{}; },
                                [ref, set](V v) {
                                    if (ref) set(ref.Get(), v);
                                },
                                to, duration);
    // This is what lets TweenEngine::Kill, Complete and IsTweening find the tween by its
    // component.
    t->SetTarget(target);
    if (snapping) t->SetSnapping();
    return t;
}

// One axis of a vector property, the others read afresh at every step.
TweenerPtr Axis(Transform* target, float to, float duration, int axis, Vector3 (*get)(Transform*),
                void (*set)(Transform*, Vector3), bool snapping) {
    if (!target) return Dead();
    Ref<Transform> ref(target);
    // Returning a reference lets the same lambda read the axis in the getter and overwrite it in
    // the setter. Any axis other than 0 or 1 means z.
    auto pick = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    auto t = TweenEngine::To<float>(
        [ref, get, pick]() {
            if (!ref) return 0.0f;
            Vector3 v = get(ref.Get());
            return pick(v);
        },
        [ref, get, set, pick](float x) {
            if (!ref) return;
            // Reading the whole vector again lets tweens on different axes run together. If x and
            // y are tweened at once, each writes back the value the other has just set.
            Vector3 v = get(ref.Get());
            pick(v) = x;
            set(ref.Get(), v);
        },
        to, duration);
    t->SetTarget(target);
    if (snapping) t->SetSnapping();
    return t;
}

// The helpers take plain function pointers with one common signature, so each property gets a
// small pair of free functions.
Vector3 Position(Transform* t) { return t->Position(); }
void SetPosition(Transform* t, Vector3 v) { t->SetPosition(v); }
Vector3 LocalPosition(Transform* t) { return t->LocalPosition(); }
void SetLocalPosition(Transform* t, Vector3 v) { t->SetLocalPosition(v); }
Vector3 LocalScale(Transform* t) { return t->LocalScale(); }
void SetLocalScale(Transform* t, Vector3 v) { t->SetLocalScale(v); }
Vector3 LocalEuler(Transform* t) { return t->LocalEulerAngles(); }
void SetLocalEuler(Transform* t, Vector3 v) { t->SetLocalEulerAngles(v); }
Vector3 WorldEuler(Transform* t) { return t->EulerAngles(); }
void SetWorldEuler(Transform* t, Vector3 v) { t->SetEulerAngles(v); }
// Widening to Vector3 lets the anchored position go through the same Axis, Shake, Punch and Jump
// helpers as the other properties. The z part is dropped again on writing.
Vector3 Anchored(Transform* t) { return Vector3(t->AnchoredPosition()); }
void SetAnchored(Transform* t, Vector3 v) { t->SetAnchoredPosition(static_cast<Vector2>(v)); }

// The signed difference from a to b in (-180, 180].
float DeltaAngle(float a, float b) {
    // From 350 to 10, fmod gives -340, which becomes 20. From 10 to 350 it gives 340, which
    // becomes -20. Exactly half a turn comes out as +180 in both directions.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TweenerPtr Rotate(Transform* target, Vector3 to, float duration, Vector3 (*get)(Transform*),
                  void (*set)(Transform*, Vector3)) {
    if (!target) return Dead();
    Ref<Transform> ref(target);
    // The start is read so that every axis turns the short way to the end.
    auto t = TweenEngine::To<Vector3>(
        [ref, get, to]() {
            // With the target gone, start and end are equal.
            if (!ref) return to;
            Vector3 e = get(ref.Get());
            // Turning from 350 to 10 starts at 10 - 20 = -10, so the value runs from -10 to 10 and
            // not back through 340 degrees. The end stays exactly as given. It also means that no
            // axis turns more than 180 degrees: 0 to 270 runs from 360 down to 270, and 0 to 360
            // does not turn at all.
            return Vector3(to.x - DeltaAngle(e.x, to.x), to.y - DeltaAngle(e.y, to.y), to.z - DeltaAngle(e.z, to.z));
        },
        [ref, set](Vector3 v) {
            if (ref) set(ref.Get(), v);
        },
        to, duration);
    t->SetTarget(target);
    return t;
}

// Packs a transform and an accessor into the closure the engine expects, giving the zero vector
// once the transform is gone.
std::function<Vector3()> Getter(Transform* target, Vector3 (*get)(Transform*)) {
    Ref<Transform> ref(target);
    return [ref, get]() { return ref ? get(ref.Get()) : Vector3(); };
}

// The writing counterpart of Getter; it ignores the value once the transform is gone.
std::function<void(Vector3)> Setter(Transform* target, void (*set)(Transform*, Vector3)) {
    Ref<Transform> ref(target);
    return [ref, set](Vector3 v) {
        if (ref) set(ref.Get(), v);
    };
}

// Shared by all the shake shortcuts; get and set decide which property moves. Since the offsets
// are added to the start value, other writes to that property during the shake are overwritten.
TweenerPtr Shake(Transform* target, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                 bool fadeOut, Vector3 (*get)(Transform*), void (*set)(Transform*, Vector3)) {
    if (!target) return Dead();
    auto t = TweenEngine::Shake(Getter(target, get), Setter(target, set), duration, strength, vibrato, randomness,
                                fadeOut);
    t->SetTarget(target);
    // Snapping applies to start plus offset, so small shakes may round away entirely.
    if (snapping) t->SetSnapping();
    return t;
}

TweenerPtr Punch(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping,
                 Vector3 (*get)(Transform*), void (*set)(Transform*, Vector3)) {
    if (!target) return Dead();
    auto t = TweenEngine::Punch(Getter(target, get), Setter(target, set), punch, duration, vibrato, elasticity);
    t->SetTarget(target);
    if (snapping) t->SetSnapping();
    return t;
}

SequencePtr Jump(Transform* target, Vector3 to, float power, int jumps, float duration, bool snapping,
                 Vector3 (*get)(Transform*), void (*set)(Transform*, Vector3)) {
    if (!target) return DeadSequence();
    // Snapping is passed down because the jump writes its own positions in a closure; the other
    // helpers set it on the tweener afterwards.
    auto s = TweenEngine::Jump(Getter(target, get), Setter(target, set), to, power, jumps, duration, snapping);
    s->SetTarget(target);
    return s;
}

std::string WithThousands(int value, bool separate) {
    // The value is widened before taking the absolute value, because the lowest int has no
    // positive counterpart in int.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    if (separate)
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    // The sign is added after grouping, so it never counts as a digit: -123456 becomes -123,456.
    return value < 0 ? "-" + digits : digits;
}

} // namespace

TweenerPtr DOMove(Transform* t, Vector3 to, float d, bool snap) { return Field(t, to, d, &Position, &SetPosition, snap); }
// The single-axis forms pass 0, 1 or 2 for x, y or z and leave the other two axes free for other
// tweens or code.
TweenerPtr DOMoveX(Transform* t, float to, float d, bool snap) { return Axis(t, to, d, 0, &Position, &SetPosition, snap); }
TweenerPtr DOMoveY(Transform* t, float to, float d, bool snap) { return Axis(t, to, d, 1, &Position, &SetPosition, snap); }
TweenerPtr DOMoveZ(Transform* t, float to, float d, bool snap) { return Axis(t, to, d, 2, &Position, &SetPosition, snap); }
// The local forms work relative to the parent, so the target keeps following a parent that moves
// meanwhile.
TweenerPtr DOLocalMove(Transform* t, Vector3 to, float d, bool snap) {
    return Field(t, to, d, &LocalPosition, &SetLocalPosition, snap);
}
TweenerPtr DOLocalMoveX(Transform* t, float to, float d, bool snap) {
    return Axis(t, to, d, 0, &LocalPosition, &SetLocalPosition, snap);
}
TweenerPtr DOLocalMoveY(Transform* t, float to, float d, bool snap) {
    return Axis(t, to, d, 1, &LocalPosition, &SetLocalPosition, snap);
}
TweenerPtr DOLocalMoveZ(Transform* t, float to, float d, bool snap) {
    return Axis(t, to, d, 2, &LocalPosition, &SetLocalPosition, snap);
}
TweenerPtr DOScale(Transform* t, Vector3 to, float d) { return Field(t, to, d, &LocalScale, &SetLocalScale); }
// Uniform scaling sets all three axes to the same end value, replacing any uneven proportions by
// the end.
TweenerPtr DOScale(Transform* t, float to, float d) { return DOScale(t, Vector3(to, to, to), d); }
TweenerPtr DOScaleX(Transform* t, float to, float d) { return Axis(t, to, d, 0, &LocalScale, &SetLocalScale, false); }
TweenerPtr DOScaleY(Transform* t, float to, float d) { return Axis(t, to, d, 1, &LocalScale, &SetLocalScale, false); }
TweenerPtr DOScaleZ(Transform* t, float to, float d) { return Axis(t, to, d, 2, &LocalScale, &SetLocalScale, false); }
// Both rotate forms go through Rotate and so take the short way on each Euler axis; they differ
// only in world or local angles.
TweenerPtr DORotate(Transform* t, Vector3 to, float d) { return Rotate(t, to, d, &WorldEuler, &SetWorldEuler); }
TweenerPtr DOLocalRotate(Transform* t, Vector3 to, float d) { return Rotate(t, to, d, &LocalEuler, &SetLocalEuler); }

TweenerPtr DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool snap,
                           bool fadeOut) {
    // A single strength shakes x and y only; pass a vector to move z as well.
    return DOShakePosition(t, d, Vector3(strength, strength, 0), vibrato, randomness, snap, fadeOut);
}
TweenerPtr DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snap,
                           bool fadeOut) {
    // The local position is shaken, so the motion is added on top of whatever the parent does.
    return Shake(t, d, strength, vibrato, randomness, snap, fadeOut, &LocalPosition, &SetLocalPosition);
}
TweenerPtr DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Scale and rotation shakes offer no snapping, as whole-number steps would be coarse for them.
    return Shake(t, d, strength, vibrato, randomness, false, fadeOut, &LocalScale, &SetLocalScale);
}
TweenerPtr DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // The Euler angles are offset directly, without the short-way handling in Rotate, so strength
    // is in degrees per axis.
    return Shake(t, d, strength, vibrato, randomness, false, fadeOut, &LocalEuler, &SetLocalEuler);
}
TweenerPtr DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity, bool snap) {
    // As with shakes, the punch is an offset from the local position at the start, not a point to
    // reach.
    return Punch(t, punch, d, vibrato, elasticity, snap, &LocalPosition, &SetLocalPosition);
}
TweenerPtr DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, punch, d, vibrato, elasticity, false, &LocalScale, &SetLocalScale);
}
TweenerPtr DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, punch, d, vibrato, elasticity, false, &LocalEuler, &SetLocalEuler);
}
SequencePtr DOJump(Transform* t, Vector3 to, float power, int jumps, float d, bool snap) {
    // The hop is added to world y here, whereas DOLocalJump adds it to the y of the local
    // position.
    return Jump(t, to, power, jumps, d, snap, &Position, &SetPosition);
}
SequencePtr DOLocalJump(Transform* t, Vector3 to, float power, int jumps, float d, bool snap) {
    return Jump(t, to, power, jumps, d, snap, &LocalPosition, &SetLocalPosition);
}

TweenerPtr DOAnchorPos(Transform* t, Vector2 to, float d, bool snap) {
    // The template arguments are spelled out because a lambda cannot be used to deduce a function
    // pointer parameter. The lambdas must stay free of captures, or they would not convert to one.
    return Field<Transform, Vector2>(
        t, to, d, [](Transform* x) { return x->AnchoredPosition(); },
        [](Transform* x, Vector2 v) { x->SetAnchoredPosition(v); }, snap);
}
TweenerPtr DOAnchorPosX(Transform* t, float to, float d, bool snap) {
    return Axis(t, to, d, 0, &Anchored, &SetAnchored, snap);
}
TweenerPtr DOAnchorPosY(Transform* t, float to, float d, bool snap) {
    return Axis(t, to, d, 1, &Anchored, &SetAnchored, snap);
}
TweenerPtr DOSizeDelta(Transform* t, Vector2 to, float d, bool snap) {
    return Field<Transform, Vector2>(
        t, to, d, [](Transform* x) { return x->SizeDelta(); }, [](Transform* x, Vector2 v) { x->SetSizeDelta(v); },
        snap);
}
TweenerPtr DOShakeAnchorPos(Transform* t, float d, float strength, int vibrato, float randomness, bool snap,
                            bool fadeOut) {
    // A single strength shakes both axes equally, unlike the vector form, which can hold one of
    // them still.
    return DOShakeAnchorPos(t, d, Vector2(strength, strength), vibrato, randomness, snap, fadeOut);
}
TweenerPtr DOShakeAnchorPos(Transform* t, float d, Vector2 strength, int vibrato, float randomness, bool snap,
                            bool fadeOut) {
    return Shake(t, d, Vector3(strength), vibrato, randomness, snap, fadeOut, &Anchored, &SetAnchored);
}
TweenerPtr DOPunchAnchorPos(Transform* t, Vector2 punch, float d, int vibrato, float elasticity, bool snap) {
    return Punch(t, Vector3(punch), d, vibrato, elasticity, snap, &Anchored, &SetAnchored);
}
SequencePtr DOJumpAnchorPos(Transform* t, Vector2 to, float power, int jumps, float d, bool snap) {
    return Jump(t, Vector3(to), power, jumps, d, snap, &Anchored, &SetAnchored);
}

TweenerPtr DOFade(Graphic* g, float to, float d) {
    // Only the alpha is tweened, so a DOColor on the same graphic also writes alpha and the two
    // would compete for it.
    return Field<Graphic, float>(
        g, to, d, [](Graphic* x) { return x->GetColor().a; }, [](Graphic* x, float a) { x->SetAlpha(a); });
}
TweenerPtr DOColor(Graphic* g, Color to, float d) {
    return Field<Graphic, Color>(
        g, to, d, [](Graphic* x) { return x->GetColor(); }, [](Graphic* x, Color c) { x->SetColor(c); });
}
TweenerPtr DOFade(CanvasGroup* group, float to, float d) {
    // This fades the group's own alpha and leaves the colours of individual graphics untouched.
    return Field<CanvasGroup, float>(
        group, to, d, [](CanvasGroup* x) { return x->Alpha(); }, [](CanvasGroup* x, float a) { x->SetAlpha(a); });
}
TweenerPtr DOFade(SpriteRenderer* sprite, float to, float d) {
    return Field<SpriteRenderer, float>(
        sprite, to, d, [](SpriteRenderer* x) { return x->GetColor().a; },
        [](SpriteRenderer* x, float a) {
            // The colour is read again at each step, so the other three channels keep whatever was
            // set during the fade.
            Color c = x->GetColor();
            c.a = a;
            x->SetColor(c);
        });
}
TweenerPtr DOColor(SpriteRenderer* sprite, Color to, float d) {
    return Field<SpriteRenderer, Color>(
        sprite, to, d, [](SpriteRenderer* x) { return x->GetColor(); },
        [](SpriteRenderer* x, Color c) { x->SetColor(c); });
}
TweenerPtr DOFillAmount(Image* image, float to, float d) {
    return Field<Image, float>(
        image, to, d, [](Image* x) { return x->FillAmount(); }, [](Image* x, float v) { x->SetFillAmount(v); });
}
TweenerPtr DOFontSize(Text* text, float to, float d) {
    return Field<Text, float>(
        text, to, d, [](Text* x) { return x->FontSize(); }, [](Text* x, float v) { x->SetFontSize(v); });
}

TweenerPtr DOCounter(Text* text, int from, int to, float d, bool separate) {
    if (!text) return Dead();
    Ref<Text> ref(text);
    // The text holds only a formatted string, so the running number lives in an int shared by both
    // closures. It begins at from, and the text is first written when the tween takes its first
    // step.
    auto value = std::make_shared<int>(from);
    auto t = TweenEngine::To<int>([value] { return *value; },
                                  [ref, value, separate](int v) {
                                      *value = v;
                                      // Only the text is guarded; the number keeps counting even
                                      // after the text is gone.
                                      if (ref) ref->SetText(WithThousands(v, separate));
                                  },
                                  to, d);
    t->SetTarget(text);
    return t;
}

TweenerPtr DOFloat(const std::shared_ptr<Material>& material, float to, const std::string& property, float d) {
    if (!material) return Dead();
    // A weak pointer keeps the tween from prolonging the life of the material. Each step locks it,
    // and does nothing once the last owner has let go.
    std::weak_ptr<Material> weak = material;
    // No target is set on this tween, so code that wants to stop it early should keep the returned
    // handle or give it an id.
    return TweenEngine::To<float>(
        [weak, property] {
            auto m = weak.lock();
            return m ? m->GetFloat(property) : 0.0f;
        },
        [weak, property](float v) {
            if (auto m = weak.lock()) m->SetFloat(property, v);
        },
        to, d);
}

} // namespace engine
