#pragma once
#include <vector>

namespace engine {

// How a clip or a curve continues past its ends.
enum class kWRAP_MODE { Default, Once, Loop, PingPong, ClampForever };

// One key of a curve. Tangents are slopes (value per second); an infinite
// tangent holds the key's value until the next key.
struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : Time(time), Value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : Time(time), Value(value), InTangent(inTangent), OutTangent(outTangent) {}
};

// A float keyed over time, cubic Hermite between keys. Outside the keys the
// pre- and post-wrap modes apply (Once and ClampForever clamp).
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The straight line between two points (tangents equal to its slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: smooth start and stop.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Keeps the keys sorted by time; a key at the time of an existing one replaces it.
    // Returns the index of the key.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    int MoveKey(int index, Keyframe key);
    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    int Length() const { return static_cast<int>(m_Keys.size()); }
    const Keyframe& operator[](int index) const { return m_Keys[index]; }

    kWRAP_MODE PreWrapMode() const { return m_PreWrap; }
    void SetPreWrapMode(kWRAP_MODE mode) { m_PreWrap = mode; }
    kWRAP_MODE PostWrapMode() const { return m_PostWrap; }
    void SetPostWrapMode(kWRAP_MODE mode) { m_PostWrap = mode; }

    float StartTime() const { return m_Keys.empty() ? 0 : m_Keys.front().Time; }
    float EndTime() const { return m_Keys.empty() ? 0 : m_Keys.back().Time; }

private:
    void Sort();
    float EvaluateInside(float time) const;

    std::vector<Keyframe> m_Keys;
    kWRAP_MODE m_PreWrap = kWRAP_MODE::ClampForever;
    kWRAP_MODE m_PostWrap = kWRAP_MODE::ClampForever;
};

} // namespace engine
