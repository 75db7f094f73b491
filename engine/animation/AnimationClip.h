#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace engine {

class SceneObject;

// A call a clip makes when its time passes `Time`: the action named
// `FunctionName` on the behaviours of the animated object. The handler reads the
// arguments through AnimationEvent::Current().
struct AnimationEvent {
    float Time = 0;
    std::string FunctionName;
    std::string StringParameter;
    float FloatParameter = 0;
    int IntParameter = 0;

    AnimationEvent() = default;
    AnimationEvent(float time, std::string functionName, std::string stringParameter = {}, float floatParameter = 0,
                   int intParameter = 0)
        : Time(time), FunctionName(std::move(functionName)), StringParameter(std::move(stringParameter)),
          FloatParameter(floatParameter), IntParameter(intParameter) {}

    // The event being delivered, while its handlers run; null otherwise.
    static const AnimationEvent* Current();
    // Calls the named action on every behaviour of the object that has it. With
    // none, logs once per name in `reported` and does nothing. Safe when a handler
    // destroys the object. Returns whether a handler ran.
    static bool Dispatch(SceneObject* target, const AnimationEvent& event, std::unordered_set<std::string>& reported);
};

// A float curve of a clip, applied to the property of the object found by path
// under the animated one ("" is the object itself).
struct AnimationClipCurve {
    std::string Path;
    std::string Property;
    AnimationCurve Curve;
};

// Named float properties that clip curves can drive. Built in: m_LocalPosition,
// m_LocalScale, m_LocalEulerAngles and (rect transforms) m_AnchoredPosition,
// m_SizeDelta, each with .x/.y/.z; m_IsActive (above 0.5 is active); m_Color.r/g/b/a
// of the object's first graphic or sprite renderer; m_Alpha of its canvas group.
class AnimationProperties {
public:
    using Setter = std::function<void(SceneObject*, float)>;
    static void Register(const std::string& property, Setter setter);
    static bool Has(const std::string& property);
    // Applies the value; false (and a warning once per name) for an unknown property.
    static bool Apply(SceneObject* target, const std::string& property, float value);
    // The setter registered under the name, or null; it stays valid, following any later Register
    // of the name. Registrations() counts the Register calls (a name missing may come later).
    static const Setter* Find(const std::string& property);
    static uint64_t Registrations();
};

class AnimationClip;

// The objects one clip's curve paths lead to under one root, kept by whatever samples that clip
// on that root frame after frame; found again after any change that can make a path lead elsewhere.
class ClipTargets {
private:
    friend class AnimationClip;
    const AnimationClip* m_Clip = nullptr;
    const SceneObject* m_Root = nullptr;
    uint64_t m_Curves = 0;   // the clip's curve edition they were found for
    uint64_t m_PathClock = 0; // Transform::PathClock() when they were found
    std::vector<SceneObject*> m_Objects; // null where a path leads nowhere
};

// A named clip: its length in seconds, how it wraps, its events in time order,
// and optional float curves. Clips are shared between the components that play them.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, float length = 0, kWRAP_MODE wrapMode = kWRAP_MODE::Default);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length,
                                                 kWRAP_MODE wrapMode = kWRAP_MODE::Default);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    float Length() const { return m_Length; }
    void SetLength(float length) { m_Length = length > 0 ? length : 0; }
    kWRAP_MODE WrapMode() const { return m_WrapMode; }
    void SetWrapMode(kWRAP_MODE mode) { m_WrapMode = mode; }
    float FrameRate() const { return m_FrameRate; }
    void SetFrameRate(float fps) { m_FrameRate = fps > 0 ? fps : m_FrameRate; }

    // Kept in time order; events at the same time keep the order they were added in.
    void AddEvent(AnimationEvent event);
    void SetEvents(std::vector<AnimationEvent> events);
    const std::vector<AnimationEvent>& Events() const { return m_Events; }

    // Replaces the curve of the same path and property; an empty curve removes it.
    // A curve longer than the clip lengthens it.
    void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
    void ClearCurves() {
        m_Curves.clear();
        m_Setters.clear();
        m_CurvesEdition = NextEdition();
    }
    const std::vector<AnimationClipCurve>& Curves() const { return m_Curves; }
    bool HasCurves() const { return !m_Curves.empty(); }

    // The events met by a sweep of the clip's time from one time to another (either
    // way), in the order met: Loop repeats every length, PingPong goes there and back,
    // other modes stop at the length. includeFrom also takes events right at `from`.
    void CollectEvents(double from, double to, bool includeFrom, kWRAP_MODE wrap,
                       std::vector<AnimationEvent>& out) const;

    // Applies every curve at the time to the objects under the root, touching nothing else.
    void SampleAnimation(SceneObject* root, float time) const;
    // The same, with the curves' objects kept in `targets` from one call to the next.
    void SampleAnimation(SceneObject* root, float time, ClipTargets& targets) const;

private:
    std::string m_Name;
    float m_Length;
    kWRAP_MODE m_WrapMode;
    float m_FrameRate = 60;
    std::vector<AnimationEvent> m_Events;
    std::vector<AnimationClipCurve> m_Curves;
    // The setter of each curve's property as last looked up, and the count of registrations then.
    mutable std::vector<const AnimationProperties::Setter*> m_Setters;
    mutable uint64_t m_SettersAt = 0;
    // Changes with every edit of the curves; no two clips share one.
    static uint64_t NextEdition();
    uint64_t m_CurvesEdition = NextEdition();

    void RefreshSetters() const;
    void ApplyCurve(size_t index, SceneObject* target, float time) const;
};

} // namespace engine
