/*
 * Evaluates a float curve from keys held in time order. The constructors sort and AddKey inserts
 * in place, because the binary searches in AddKey and EvaluateInside depend on that order.
 * Evaluate first brings a time outside the keys back into their range by the wrap modes, then
 * EvaluateInside blends the two keys around it.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_Keys(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

void AnimationCurve::Sort() {
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.Time,
                               [](const Keyframe& k, float t) { return k.Time < t; });
    if (it != m_Keys.end() && it->Time == key.Time) {
        *it = key;
    } else {
        it = m_Keys.insert(it, key);
    }
    return static_cast<int>(it - m_Keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) m_Keys.erase(m_Keys.begin() + index);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= Length()) return -1;
    // The key may land at another index, or replace one already at its new time, which leaves the
    // curve a key shorter.
    RemoveKey(index);
    return AddKey(key);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0;
    if (m_Keys.size() == 1 || !std::isfinite(time)) return m_Keys.front().Value;
    float start = StartTime(), end = EndTime(), span = end - start;
    if (span <= 0) return m_Keys.front().Value;
    auto wrap = [&](kWRAP_MODE mode) {
        switch (mode) {
        case kWRAP_MODE::Loop: return start + Repeat(time - start, span);
        case kWRAP_MODE::PingPong: return start + PingPong(time - start, span);
        default: return std::clamp(time, start, end);
        }
    };
    // A time exactly at the end is not wrapped, so a looping curve gives its last key's value
    // there and not its first. With keys from 1 to 3, Loop reads time 4.5 at 2.5 and PingPong at
    // 1.5.
    if (time < start) time = wrap(m_PreWrap);
    else if (time > end) time = wrap(m_PostWrap);
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    if (next == m_Keys.begin()) return m_Keys.front().Value;
    if (next == m_Keys.end()) return m_Keys.back().Value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.Time - a.Time;
    if (dt <= 0) return b.Value;
    // Without this, an infinite tangent times a zero weight at s = 0 would give NaN.
    if (!std::isfinite(a.OutTangent) || !std::isfinite(b.InTangent)) return a.Value;
    float s = (time - a.Time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt. Flat keys of 0 at
    // time 0 and 10 at time 2 give, at time 0.5, s = 0.25 and h01 = 0.15625, so 1.5625.
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

} // namespace engine
