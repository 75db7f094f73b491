/*
 * Owns the global list of tweens, advances it once per frame and builds the shake, punch and jump
 * motions. Register adds each new tween and, the first time, hooks Update into the frame. Update
 * ticks the list by index, and Compact removes dead or sequenced tweens once no update is running.
 * Kill and complete calls walk a copy of the list because callbacks may change it, and they skip
 * sequenced tweens, as the queries do.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Presentation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<TweenPtr> g_Tweens;
bool g_Hooked = false;
// True while Update walks g_Tweens. Compact does nothing meanwhile, so the indices in that loop
// stay valid.
bool g_Updating = false;

// Moves a value by an offset from where it stood when the tween started.
class OffsetTweener : public Tweener {
public:
    // A negative duration becomes 0, and so does NaN, since it fails the comparison.
    OffsetTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration)
        : m_Getter(std::move(getter)), m_Setter(std::move(setter)) {
        m_Duration = duration > 0 ? duration : 0;
    }

protected:
    // Runs once the start is captured.
    virtual void Prepare() {}
    // The offset at a fraction of 0 to 1; false when there is nothing to apply.
    virtual bool OffsetAt(float fraction, Vector3& offset) const = 0;

    // The start is read once and each offset is added to it, not to the current value, so steps do
    // not accumulate.
    void Startup() override {
        if (m_Getter) m_Start = m_Getter();
        Prepare();
    }
    void Apply(float fraction) override {
        Vector3 offset;
        // Clamping keeps an overshooting fraction inside the offset path.
        if (!m_Setter || !OffsetAt(Clamp01(fraction), offset)) return;
        Vector3 v = m_Start + offset;
        m_Setter(m_Snapping ? tween_detail::Snap(v) : v);
    }
    void Release() override {
        // Dropping the closures frees whatever they captured. A later Apply finds no setter and
        // returns.
        Tweener::Release();
        m_Getter = nullptr;
        m_Setter = nullptr;
    }

private:
    std::function<Vector3()> m_Getter;
    std::function<void(Vector3)> m_Setter;
    Vector3 m_Start;
};

// Shakes through a path of offsets drawn when the tween starts.
class ShakeTweener final : public OffsetTweener {
public:
    ShakeTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
                 int vibrato, float randomness, bool fadeOut)
        : OffsetTweener(std::move(getter), std::move(setter), duration), m_Strength(strength),
          m_Vibrato(std::max(1, vibrato)), m_Randomness(std::clamp(randomness, 0.0f, 180.0f)), m_FadeOut(fadeOut) {}

protected:
    void Prepare() override {
        // Ten changes per second over 0.5 seconds give 5 swings. With the zero offset put before
        // and after them the path has 7 points.
        int count = std::max(2, static_cast<int>(std::lround(m_Vibrato * m_Duration)));
        // Zero randomness draws no random numbers at all, so the same settings repeat the same
        // shake along a fixed diagonal.
        float angle = m_Randomness > 0 ? Random::Range(0.0f, 360.0f) : 45.0f;
        m_Points.clear();
        m_Points.push_back({});
        for (int i = 0; i < count; ++i) {
            // Each swing turns half a circle from the last, plus the random deviation. Without
            // randomness the angles run 45, 225, 405, which is back and forth along one line.
            if (i > 0) angle += 180.0f + (m_Randomness > 0 ? Random::Range(-m_Randomness, m_Randomness) : 0.0f);
            // With 5 swings the factors are 1, 0.8, 0.6, 0.4 and 0.2. The cast prevents an integer
            // division, which would give 0 at each step.
            float decay = m_FadeOut ? 1.0f - static_cast<float>(i) / count : 1.0f;
            float z = m_Strength.z == 0 ? 0.0f : (m_Randomness > 0 ? Random::Range(-1.0f, 1.0f) : (i % 2 ? -1.0f : 1.0f));
            float rad = angle * kDeg2Rad;
            m_Points.push_back(
                Vector3(std::cos(rad) * m_Strength.x, std::sin(rad) * m_Strength.y, z * m_Strength.z) * decay);
        }
        // The closing zero offset brings the value back to its start.
        m_Points.push_back({});
    }
    bool OffsetAt(float fraction, Vector3& offset) const override {
        // Before Prepare has run the list is empty; leaving here also keeps the unsigned size() -
        // 2 below from wrapping.
        if (m_Points.size() < 2) return false;
        float f = fraction * static_cast<float>(m_Points.size() - 1);
        // With 7 points, fraction 0.5 gives f = 3 and lands on point 3. Fraction 1 gives f = 6,
        // but k is held at 5, so the interpolation ends on the last point instead of reading past
        // it.
        size_t k = std::min(static_cast<size_t>(f), m_Points.size() - 2);
        offset = Vector3::Lerp(m_Points[k], m_Points[k + 1], f - static_cast<float>(k));
        return true;
    }

private:
    Vector3 m_Strength;
    int m_Vibrato;
    float m_Randomness;
    bool m_FadeOut;
    std::vector<Vector3> m_Points;
};

// A damped swing towards the punch and back to the start.
class PunchTweener final : public OffsetTweener {
public:
    PunchTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                 int vibrato, float elasticity)
        : OffsetTweener(std::move(getter), std::move(setter), duration), m_Punch(punch),
          m_Vibrato(std::max(1, vibrato)), m_Elasticity(Clamp01(elasticity)) {}

protected:
    bool OffsetAt(float f, Vector3& offset) const override {
        // Vibrato 10 over one second gives 10 half waves. At f = 0.05 the factor is 1 * 0.95, at f
        // = 0.15 it is -0.85, and an elasticity of 0.5 halves that backward swing to -0.425.
        int halfCycles = std::max(1, static_cast<int>(std::lround(m_Vibrato * m_Duration)));
        float w = std::sin(kPI * halfCycles * f) * (1 - f);
        if (w < 0) w *= m_Elasticity;
        if (f >= 1) w = 0;
        offset = m_Punch * w;
        return true;
    }

private:
    Vector3 m_Punch;
    int m_Vibrato;
    float m_Elasticity;
};

} // namespace

// Drops finished tweens from the list and releases what they hold; never while tweens update.
void TweenEngine::Compact() {
    // The outermost Update calls this again when its loop is over, so work skipped here is only
    // delayed.
    if (g_Updating) return;
    std::vector<TweenPtr> released;
    std::erase_if(g_Tweens, [&](const TweenPtr& t) {
        if (t->IsActive() && !t->IsSequenced()) return false;
        // A sequenced tween that is still active leaves the list without being released, since it
        // is still in use.
        if (!t->IsActive()) released.push_back(t);
        return true;
    });
    // Releasing destroys captured objects, whose destructors may run other code, so it waits until
    // erase_if has finished with the list.
    for (auto& t : released) t->Release();
}

void TweenEngine::Register(const TweenPtr& tween, bool tweener) {
    if (!g_Hooked) {
        g_Hooked = true;
        Engine::AddSystem(kFRAME_PHASE::AfterLateUpdate, [] { TweenEngine::Update(); });
        Engine::AddResetHook([] {
            // The list is moved out first, so anything registered during the reset does not
            // disturb these loops. All tweens are killed before the first is released.
            auto all = std::move(g_Tweens);
            g_Tweens.clear();
            for (auto& t : all) t->DoKill(false);
            for (auto& t : all) t->Release();
        });
    }
    // Sequences pass false and keep the ease they were constructed with.
    if (tweener) tween->m_Ease = s_DefaultEase;
    g_Tweens.push_back(tween);
}

void TweenEngine::Update() {
    float scaled = Time::DeltaTime();
    float unscaled = Time::UnscaledDeltaTime();
    // An Update called from inside a callback must neither clear the flag nor compact, because the
    // outer loop is still running.
    bool outer = !g_Updating;
    g_Updating = true;
    // Tweens created while this runs wait for the next frame, except with the presentation off:
    // then a tween started by another's callback ends in this frame too.
    constexpr int kMAX_CHAIN_PASSES = 16;
    size_t first = 0;
    for (int pass = 0; pass <= kMAX_CHAIN_PASSES; ++pass) {
        // The count is taken before the pass, so tweens appended by callbacks are not reached in
        // it.
        size_t count = g_Tweens.size();
        for (size_t i = first; i < count; ++i) {
            // The copied pointer keeps the tween alive and stays valid if a callback's push_back
            // reallocates the list.
            TweenPtr t = g_Tweens[i];
            t->Tick(scaled, unscaled);
        }
        if (Presentation::Enabled() || g_Tweens.size() == count) break;
        // If 3 tweens tick and one callback adds a fourth, the next pass ticks only index 3. The
        // pass limit stops a chain that keeps creating tweens from hanging the frame.
        first = count;
    }
    if (!outer) return;
    g_Updating = false;
    // The flag has to be cleared first, or Compact would return at once.
    Compact();
}

TweenerPtr TweenEngine::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                                float duration) {
    auto get = [getter] { return getter ? getter().a : 0.0f; };
    auto set = [getter, setter](float a) {
        if (!getter || !setter) return;
        // Reading the colour again at each step keeps changes made to red, green and blue while
        // the alpha tween runs.
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return To<float>(get, set, endAlpha, duration);
}

TweenerPtr TweenEngine::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                              Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto t = std::make_shared<ShakeTweener>(std::move(getter), std::move(setter), duration, strength, vibrato,
                                            randomness, fadeOut);
    Register(t);
    return t;
}

TweenerPtr TweenEngine::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                              float duration, int vibrato, float elasticity) {
    auto t = std::make_shared<PunchTweener>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
    Register(t);
    return t;
}

SequencePtr TweenEngine::Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                              float jumpPower, int numJumps, float duration, bool snapping) {
    struct Origin {
        bool Captured = false;
        Vector3 Start;
    };
    // Copies of a std::function copy their captures, so the origin is shared through a pointer. It
    // is captured on the first step, not when the jump is created.
    auto origin = std::make_shared<Origin>();
    int jumps = std::max(1, numJumps);
    auto apply = [origin, getter, setter, endValue, jumpPower, jumps, snapping](float u) {
        if (!setter) return;
        if (!origin->Captured) {
            origin->Captured = true;
            origin->Start = getter ? getter() : Vector3();
        }
        Vector3 p = Vector3::Lerp(origin->Start, endValue, u);
        float hop = u * jumps;
        // With 2 jumps, u = 0.25 gives v = 0.5 and 4 * v * (1 - v) = 1, the full jumpPower. At u =
        // 0.5 v is 0, the landing between hops.
        float v = u >= 1 || u <= 0 ? 0.0f : hop - std::floor(hop);
        p.y += jumpPower * 4 * v * (1 - v);
        setter(snapping ? tween_detail::Snap(p) : p);
    };
    auto seq = CreateSequence();
    // Linear replaces the default ease so that every hop takes the same time.
    seq->Append(To<float>([] { return 0.0f; }, apply, 1.0f, duration)->SetEase(kEASE::Linear));
    return seq;
}

SequencePtr TweenEngine::CreateSequence() {
    SequencePtr seq(new Sequence());
    Register(seq, false);
    return seq;
}

int TweenEngine::Kill(const Object* target, bool complete) {
    // Without this check a null would match every tween that has no target.
    if (!target) return 0;
    int n = 0;
    // Completing on kill may run callbacks that add or kill tweens. The copy keeps the loop valid,
    // and testing IsActive at each turn avoids counting one that died meanwhile.
    auto all = g_Tweens;
    for (auto& t : all)
        if (t->IsActive() && !t->IsSequenced() && t->Target() == target) {
            t->Kill(complete);
            ++n;
        }
    Compact();
    return n;
}

int TweenEngine::Kill(const std::string& id, bool complete) {
    int n = 0;
    auto all = g_Tweens;
    for (auto& t : all)
        if (t->IsActive() && !t->IsSequenced() && t->Id() == id) {
            t->Kill(complete);
            ++n;
        }
    Compact();
    return n;
}

int TweenEngine::KillAll(bool complete) {
    int n = 0;
    auto all = g_Tweens;
    for (auto& t : all)
        if (t->IsActive() && !t->IsSequenced()) {
            t->Kill(complete);
            ++n;
        }
    Compact();
    return n;
}

int TweenEngine::Complete(const Object* target, bool withCallbacks) {
    if (!target) return 0;
    int n = 0;
    auto all = g_Tweens;
    for (auto& t : all)
        if (t->IsActive() && !t->IsSequenced() && !t->IsComplete() && t->Target() == target) {
            t->Complete(withCallbacks);
            ++n;
        }
    // Nothing is compacted here; tweens that ended stay listed, but inactive, until a later Update
    // or Kill.
    return n;
}

int TweenEngine::Complete(const std::string& id, bool withCallbacks) {
    int n = 0;
    auto all = g_Tweens;
    for (auto& t : all)
        if (t->IsActive() && !t->IsSequenced() && !t->IsComplete() && t->Id() == id) {
            t->Complete(withCallbacks);
            ++n;
        }
    return n;
}

int TweenEngine::CompleteAll(bool withCallbacks) {
    int n = 0;
    auto all = g_Tweens;
    for (auto& t : all)
        if (t->IsActive() && !t->IsSequenced() && !t->IsComplete()) {
            t->Complete(withCallbacks);
            ++n;
        }
    return n;
}

bool TweenEngine::IsTweening(const Object* target, bool alsoCheckIfPlaying) {
    if (!target) return false;
    // By default a paused tween counts too; alsoCheckIfPlaying narrows this to running ones.
    for (auto& t : g_Tweens)
        if (t->IsActive() && !t->IsSequenced() && t->Target() == target && (!alsoCheckIfPlaying || t->IsPlaying()))
            return true;
    return false;
}

int TweenEngine::TotalActiveTweens() {
    int n = 0;
    // The list can hold dead or sequenced tweens until the next Compact, so its size is not the
    // answer.
    for (auto& t : g_Tweens)
        if (t->IsActive() && !t->IsSequenced()) ++n;
    return n;
}

int TweenEngine::TotalPlayingTweens() {
    int n = 0;
    for (auto& t : g_Tweens)
        if (t->IsPlaying() && !t->IsSequenced()) ++n;
    return n;
}

std::vector<TweenPtr> TweenEngine::TweensOfTarget(const Object* target, bool playingOnly) {
    std::vector<TweenPtr> out;
    if (!target) return out;
    for (auto& t : g_Tweens)
        if (t->IsActive() && !t->IsSequenced() && t->Target() == target && (!playingOnly || t->IsPlaying()))
            out.push_back(t);
    return out;
}

} // namespace engine
