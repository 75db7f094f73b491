#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// Creates tweens and drives every playing one once per frame, after the late
// updates (scaled or unscaled time per tween). Engine::Reset kills them all
// without callbacks.
class TweenEngine {
public:
    // A tween of any value through a getter and a setter: float, int (rounded),
    // Vector2, Vector3, Vector4 or Color. The start value is read when the tween
    // starts (after its delay).
    template <typename T>
    static TweenerPtr To(std::type_identity_t<std::function<T()>> getter,
                         std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                          std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Color>,
                      "tweens run over float, int, Vector2, Vector3, Vector4 and Color");
        auto t = std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), endValue, duration);
        Register(t);
        return t;
    }
    // Only the alpha of a colour; the other channels are read afresh at each step.
    static TweenerPtr ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                              float duration);
    // Shakes around the start value, returning to it: `vibrato` direction changes
    // per second, each turning up to `randomness` degrees off the reverse
    // direction; with fadeOut the swings shrink to nothing.
    static TweenerPtr Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                            Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Swings towards start + punch and back, oscillating `vibrato` times per
    // second; elasticity 0 never swings behind the start, 1 swings as far back.
    static TweenerPtr Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                            float duration, int vibrato = 10, float elasticity = 1);
    // Moves to the end value in `numJumps` hops of `jumpPower` height along y.
    static SequencePtr Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                            float jumpPower, int numJumps, float duration, bool snapping = false);
    static SequencePtr CreateSequence();

    // The ease new tweens get (sequences start Linear).
    static kEASE DefaultEase() { return s_DefaultEase; }
    static void SetDefaultEase(kEASE ease) { s_DefaultEase = ease; }

    // Kill, complete, query by target object or id; they return how many tweens they touched.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target, bool withCallbacks = false);
    static int Complete(const std::string& id, bool withCallbacks = false);
    static int CompleteAll(bool withCallbacks = false);
    static bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();
    static std::vector<TweenPtr> TweensOfTarget(const Object* target, bool playingOnly = false);

    // Advances every tween by the frame's time; the engine calls it.
    static void Update();

private:
    static void Register(const TweenPtr& tween, bool tweener = true);
    static void Compact();
    static inline kEASE s_DefaultEase = kEASE::OutQuad;
};

} // namespace engine
