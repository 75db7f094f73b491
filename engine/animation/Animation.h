#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

enum class kPLAY_MODE { StopSameLayer, StopAll };

class Animation;

// The playing state of one clip in an Animation component.
class AnimationState {
public:
    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<AnimationClip>& Clip() const { return m_Clip; }
    float Length() const { return m_Clip ? m_Clip->Length() : 0; }
    float Time() const { return m_Time; }
    // Moves without running the events in between.
    void SetTime(float time);
    float NormalizedTime() const { return Length() > 0 ? m_Time / Length() : 0; }
    void SetNormalizedTime(float t) { SetTime(t * Length()); }
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float Weight() const { return m_Weight; }
    void SetWeight(float weight);
    bool Enabled() const { return m_Enabled; }
    // Enabling plays the state from where it is; disabling stops it where it is.
    void SetEnabled(bool enabled);
    // The state's own wrap mode; Default defers to the clip's, then to the component's.
    kWRAP_MODE WrapMode() const { return m_WrapMode; }
    void SetWrapMode(kWRAP_MODE mode) { m_WrapMode = mode; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

private:
    friend class Animation;
    // Every change of m_Enabled goes through here, so that the animation counts its enabled states.
    void MarkEnabled(bool enabled);

    Animation* m_Owner = nullptr;
    std::string m_Name;
    std::shared_ptr<AnimationClip> m_Clip;
    float m_Time = 0;
    float m_Speed = 1;
    float m_Weight = 0;
    float m_TargetWeight = 0;
    float m_FadeRate = 0; // weight per second, 0 when not fading
    bool m_StopWhenFaded = false;
    bool m_Enabled = false;
    // The first advance after a (re)start includes events at the current time.
    bool m_Fresh = true;
    int m_Generation = 0;
    kWRAP_MODE m_WrapMode = kWRAP_MODE::Default;
    int m_Layer = 0;
    // The state's place in its animation's list.
    size_t m_Index = 0;
    // The objects the clip's curves drive under the animation's object.
    ClipTargets m_Targets;
};

// Plays named clips on its object. Each frame, after the updates, the enabled
// states advance by the scaled frame time (from the frame they are played in),
// their events fire once as their times pass (every one of them even when a
// long frame jumps past several), their curves are applied, and a clip that
// plays once stops on the frame it reaches its end, after its end events.
// An unknown clip name logs once and does nothing. A disabled or inactive
// component stops its clips; with PlayAutomatically it plays its default clip
// when enabled.
class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;

    // Adds or replaces the clip under the name (the clip's own name by default).
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    void RemoveClip(const std::string& name);
    bool HasClip(const std::string& name) const { return FindState(name) != nullptr; }
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(m_States.size()); }

    // The default clip, played by Play() and when enabled with PlayAutomatically.
    const std::shared_ptr<AnimationClip>& Clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip);
    bool PlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    // For clips and states whose wrap mode is Default.
    kWRAP_MODE WrapMode() const { return m_WrapMode; }
    void SetWrapMode(kWRAP_MODE mode) { m_WrapMode = mode; }

    // Plays the clip at full weight and stops the others of its layer (or all).
    // A clip already playing keeps its time. Returns false for an unknown name.
    bool Play(kPLAY_MODE mode = kPLAY_MODE::StopSameLayer);
    bool Play(const std::string& name, kPLAY_MODE mode = kPLAY_MODE::StopSameLayer);
    // Play, then applies the clip's pose at its current time at once.
    bool PlayAndSample(const std::string& name, kPLAY_MODE mode = kPLAY_MODE::StopSameLayer);
    // Fades the clip's weight to the target over the fade length, leaving the others alone.
    void Blend(const std::string& name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // Fades the clip in and the others of its layer (or all) out, stopping them when faded.
    void CrossFade(const std::string& name, float fadeLength = 0.3f, kPLAY_MODE mode = kPLAY_MODE::StopSameLayer);
    // Stopping rewinds.
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    // Applies the poses of the enabled states at their times, without events.
    void Sample();
    // Applies the clip's pose at the time, leaving its state alone.
    void Sample(const std::string& name, float time);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // Null for an unknown name.
    AnimationState* GetState(const std::string& name) const { return FindState(name); }
    AnimationState* operator[](const std::string& name) const { return FindState(name); }
    // In the order the clips were added.
    std::vector<AnimationState*> States() const;

    // Advances by the time; the engine calls it each frame.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* FindState(const std::string& name) const;
    AnimationState* StateOrReport(const std::string& name);
    kWRAP_MODE WrapOf(const AnimationState& s) const;
    void StopState(AnimationState& s);
    void StartState(AnimationState& s);
    // Runs the events between two times; false once the state or the component changed.
    bool RunEvents(AnimationState& s, double from, double to, bool includeFrom);
    void ApplyPose();

    std::vector<std::unique_ptr<AnimationState>> m_States;
    friend class AnimationState;
    // How many of the states are enabled: most animations of a scene have none most frames.
    int m_EnabledStates = 0;
    // Bit i is set while state i is enabled (for the first 64), so that the passes over the
    // enabled states skip the others (most of an animation's clips rest most of the time).
    uint64_t m_EnabledBits = 0;
    // The first state from the index on that is enabled now, or the count of states.
    size_t NextEnabled(size_t from) const;
    std::shared_ptr<AnimationClip> m_Clip;
    bool m_PlayAutomatically = true;
    kWRAP_MODE m_WrapMode = kWRAP_MODE::Default;
    std::unordered_set<std::string> m_Reported;
    std::unordered_set<std::string> m_ReportedHandlers;
    // Changes when a clip is removed, so that an advance under way stops touching its states.
    int m_Version = 0;
    friend class AnimationSystem;
    // The animation system's: when the animation was made, and whether its passes visit it.
    uint64_t m_Order = 0;
    bool m_Awake = false;
};

} // namespace engine
