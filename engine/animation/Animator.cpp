/*
 * Keeps a list of named states per layer and steps each layer's clock through its current clip.
 * Every change of state goes through Enter, which resets the clock and raises the layer's
 * Generation; Advance compares that number to notice that an event handler started a state.
 * Transitions and next states are stored as names and looked up when they fire, so they may be
 * declared before their target states. Advance runs layer by layer: take a trigger, move the time,
 * dispatch events, sample curves, then follow the next state.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Animator::Animator() { AnimationSystem::Add(this); }

// Creates the missing layers up to the index; a negative index means layer 0. The resize can move
// all layers, so a Layer reference must not be held across a call.
Animator::Layer& Animator::LayerAt(int layer) {
    layer = std::max(0, layer);
    if (static_cast<int>(m_Layers.size()) <= layer) m_Layers.resize(layer + 1);
    return m_Layers[layer];
}

int Animator::Find(const Layer& layer, const std::string& name) const {
    for (size_t i = 0; i < layer.States.size(); ++i)
        if (layer.States[i].Name == name) return static_cast<int>(i);
    return -1;
}

void Animator::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, int layer) {
    // A state's Clip is never null: Enter and Advance use it unchecked.
    if (!clip) clip = AnimationClip::Create(name, 0);
    Layer& l = LayerAt(layer);
    bool loop = clip->WrapMode() == kWRAP_MODE::Loop || clip->WrapMode() == kWRAP_MODE::PingPong;
    int existing = Find(l, name);
    if (existing >= 0) {
        // Replacing in place keeps the state's index and Next, so Current and Default stay valid.
        l.States[existing].Clip = std::move(clip);
        l.States[existing].Loop = loop;
        return;
    }
    l.States.push_back({name, std::move(clip), loop, {}});
    if (l.Default < 0) {
        l.Default = static_cast<int>(l.States.size()) - 1;
        if (l.Current < 0) Enter(l, l.Default, 0);
    }
}

void Animator::AddState(const std::string& name, float length, bool loop, int layer) {
    AddState(name, AnimationClip::Create(name, length, loop ? kWRAP_MODE::Loop : kWRAP_MODE::ClampForever), layer);
}

bool Animator::HasState(const std::string& name, int layer) const {
    return layer >= 0 && layer < LayerCount() && Find(m_Layers[layer], name) >= 0;
}

void Animator::SetDefaultState(const std::string& name, int layer) {
    Layer& l = LayerAt(layer);
    int i = Find(l, name);
    if (i < 0) {
        if (m_Reported.insert(name).second) Log::Error("the animator of " + Name() + " has no state named " + name);
        return;
    }
    // The playing state is left alone; the new default counts from the next start in OnEnable.
    l.Default = i;
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to, int layer) {
    LayerAt(layer).Transitions.push_back({from, trigger, to});
}

void Animator::SetNextState(const std::string& from, const std::string& to, int layer) {
    Layer& l = LayerAt(layer);
    int i = Find(l, from);
    if (i >= 0) l.States[i].Next = to;
}

void Animator::Enter(Layer& layer, int state, float normalizedTime) {
    layer.Current = state;
    float length = layer.States[state].Clip->Length();
    // Normalised 0.5 in a 2 second clip gives Time 1; NaN or infinity starts at 0.
    layer.Time = std::isfinite(normalizedTime) ? normalizedTime * length : 0;
    layer.Fresh = true;
    ++layer.Generation;
}

void Animator::Play(const std::string& name, int layer, float normalizedTime) {
    // Unlike LayerAt, this creates no layer: an index out of range is reported like an unknown
    // name.
    int i = layer >= 0 && layer < LayerCount() ? Find(m_Layers[layer], name) : -1;
    if (i < 0) {
        if (m_Reported.insert(name).second) Log::Error("the animator of " + Name() + " has no state named " + name);
        return;
    }
    Enter(m_Layers[layer], i, normalizedTime);
}

void Animator::SetTrigger(const std::string& name) { m_Triggers.insert(name); }

void Animator::ResetTrigger(const std::string& name) { m_Triggers.erase(name); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount()) return info;
    const Layer& l = m_Layers[layer];
    if (l.Current < 0) return info;
    const State& s = l.States[l.Current];
    info.Name = s.Name;
    info.Length = s.Clip->Length();
    info.NormalizedTime = info.Length > 0 ? static_cast<float>(l.Time / info.Length) : 0;
    info.Speed = m_Speed;
    info.Loop = s.Loop;
    return info;
}

void Animator::OnEnable() {
    if (m_Initialised && m_KeepStateOnDisable) return;
    m_Initialised = true;
    for (auto& l : m_Layers)
        if (l.Default >= 0) Enter(l, l.Default, 0);
}

void Animator::Advance(float deltaTime) {
    // Event handlers may destroy or disable this animator, so self is tested before members are
    // used again.
    Ref<Animator> self(this);
    for (size_t li = 0; li < m_Layers.size(); ++li) {
        {
            Layer& l = m_Layers[li];
            for (const auto& tr : l.Transitions) {
                if (!m_Triggers.count(tr.Trigger)) continue;
                if (!tr.From.empty() && (l.Current < 0 || l.States[l.Current].Name != tr.From)) continue;
                int to = Find(l, tr.To);
                if (to < 0) continue;
                // The first matching transition consumes the trigger, so later layers no longer
                // see it. With an unknown target the trigger stays set.
                m_Triggers.erase(tr.Trigger);
                Enter(l, to, 0);
                break;
            }
            if (l.Current < 0) continue;
        }
        Layer* l = &m_Layers[li];
        // A copy, because a handler may add states and move the vector, or replace the clip.
        State state = l->States[l->Current];
        double from = l->Time;
        double to = from + static_cast<double>(deltaTime) * m_Speed;
        bool fresh = l->Fresh;
        l->Fresh = false;
        // Stored before the handlers run, so a Play inside one is not overwritten.
        l->Time = to;
        int generation = l->Generation;
        std::vector<AnimationEvent> crossed;
        state.Clip->CollectEvents(from, to, fresh, state.Loop ? kWRAP_MODE::Loop : kWRAP_MODE::ClampForever, crossed);
        bool untouched = true;
        for (const auto& e : crossed) {
            AnimationEvent::Dispatch(GetSceneObject(), e, m_ReportedHandlers);
            if (!self || !IsActiveAndEnabled()) return;
            if (m_Layers[li].Generation != generation) {
                untouched = false;
                break;
            }
        }
        l = &m_Layers[li];
        if (!untouched) continue;
        float length = state.Clip->Length();
        if (state.Clip->HasCurves()) {
            // At time 2.5 in a 2 second clip, a state that does not loop samples at 2.
            float t = state.Loop ? Repeat(static_cast<float>(to), length) : std::clamp(static_cast<float>(to), 0.0f, length);
            state.Clip->SampleAnimation(GetSceneObject(), t);
            if (!self) return;
            l = &m_Layers[li];
        }
        // The overshoot is dropped: the next state starts at 0.
        if (!state.Loop && !state.Next.empty() && to >= length) {
            int next = Find(*l, state.Next);
            if (next >= 0) Enter(*l, next, 0);
        }
    }
}

} // namespace engine
