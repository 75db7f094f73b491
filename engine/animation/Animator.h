#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string Name;
    float Length = 0;
    // Loops played plus the fraction of the current one; past 1 once a non-looping state ended.
    float NormalizedTime = 0;
    float Speed = 1;
    bool Loop = false;
    bool IsName(const std::string& name) const { return Name == name; }
};

// A state machine of clips per layer: each layer plays one state, moves to
// another on a trigger or when a state with a next state ends, and fires the
// events of its clip as they pass. It advances with the scaled frame time while
// enabled; by default enabling it again starts the layers over from their
// default states.
class Animator : public Behaviour {
public:
    Animator();

    // A state playing the clip (its length, events and curves; Loop and PingPong clips loop).
    void AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, int layer = 0);
    // A state of the given length without events.
    void AddState(const std::string& name, float length, bool loop = false, int layer = 0);
    bool HasState(const std::string& name, int layer = 0) const;
    // The first state added to a layer is its default until another is chosen.
    void SetDefaultState(const std::string& name, int layer = 0);
    // On the trigger, from the state (empty for any state) to another, at once.
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to, int layer = 0);
    // When the state (not looping) reaches its end, the layer moves on to the next one.
    void SetNextState(const std::string& from, const std::string& to, int layer = 0);

    // Starts the state at the normalised time. An unknown name logs once and does nothing.
    void Play(const std::string& name, int layer = 0, float normalizedTime = 0);
    // A trigger stays set until a transition takes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return m_Triggers.count(name) != 0; }

    // Empty (no name, length 0) for a layer without states.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(m_Layers.size()); }
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    bool KeepStateOnDisable() const { return m_KeepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_KeepStateOnDisable = keep; }

    // Advances by the time; the engine calls it each frame.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;

private:
    struct State {
        std::string Name;
        std::shared_ptr<AnimationClip> Clip;
        bool Loop = false;
        std::string Next;
    };
    struct Transition {
        std::string From, Trigger, To;
    };
    struct Layer {
        std::vector<State> States;
        std::vector<Transition> Transitions;
        int Default = -1;
        int Current = -1;
        double Time = 0;
        bool Fresh = true;
        int Generation = 0;
    };
    Layer& LayerAt(int layer);
    int Find(const Layer& layer, const std::string& name) const;
    void Enter(Layer& layer, int state, float normalizedTime);

    std::vector<Layer> m_Layers;
    std::unordered_set<std::string> m_Triggers;
    std::unordered_set<std::string> m_Reported;
    std::unordered_set<std::string> m_ReportedHandlers;
    float m_Speed = 1;
    bool m_KeepStateOnDisable = false;
    bool m_Initialised = false;
};

} // namespace engine
