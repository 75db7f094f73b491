/*
 * Plays named clips on a scene object and mixes those that run together. Each clip sits in an
 * AnimationState with its own time, weight, fade and layer; Play, Blend and CrossFade only set
 * these up. Advance then moves fades and times, fires the events passed and stops finished clips,
 * and ApplyPose writes the mixed curve values to the objects. Event handlers may change or destroy
 * the animation in the middle of this, so m_Generation counts changes to a state and m_Version
 * counts removals from the list, and Advance checks both after calling out.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Presentation.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Maps a state's running time to a place in the clip. With length 2 and time 2.5, Loop gives 0.5,
// PingPong 1.5, and the other modes hold at 2. An empty clip gives 0, which avoids wrapping by
// zero.
float LocalTime(float time, float length, kWRAP_MODE wrap) {
    if (length <= 0) return 0;
    switch (wrap) {
    case kWRAP_MODE::Loop: return Repeat(time, length);
    case kWRAP_MODE::PingPong: return PingPong(time, length);
    default: return std::clamp(time, 0.0f, length);
    }
}

} // namespace

// Being fresh makes the next Advance include events lying exactly at the new time. The new
// generation makes a running RunEvents drop the events it had still to fire.
void AnimationState::SetTime(float time) {
    m_Time = std::isfinite(time) ? time : 0;
    m_Fresh = true;
    ++m_Generation;
}

// Sets the weight at once and cancels any fade, including one that was to stop the state.
void AnimationState::SetWeight(float weight) {
    m_Weight = weight;
    m_TargetWeight = weight;
    m_FadeRate = 0;
    m_StopWhenFaded = false;
}

// Keeps the owner's count and bit mask in step with m_Enabled, so changes to the flag must go
// through here. Only the first 64 states have a bit; NextEnabled scans the list when there are
// more.
void AnimationState::MarkEnabled(bool enabled) {
    if (enabled == m_Enabled) return;
    m_Enabled = enabled;
    if (!m_Owner) return;
    m_Owner->m_EnabledStates += enabled ? 1 : -1;
    if (m_Index < 64) {
        const uint64_t bit = uint64_t{1} << m_Index;
        m_Owner->m_EnabledBits = enabled ? m_Owner->m_EnabledBits | bit : m_Owner->m_EnabledBits & ~bit;
    }
    if (enabled) AnimationSystem::Wake(m_Owner);
}

// Leaves time and weight alone, so a state switched off and on again continues where it was,
// unlike one ended by StopState.
void AnimationState::SetEnabled(bool enabled) {
    if (enabled == m_Enabled) return;
    MarkEnabled(enabled);
    m_Fresh = true;
    ++m_Generation;
}

Animation::Animation() { AnimationSystem::Add(this); }

Animation::~Animation() = default;

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) {
        Log::Warning("a null clip cannot be added to the animation of " + Name());
        return;
    }
    if (name.empty()) name = clip->Name();
    // A known name only gets the new clip; its time, weight and enabled flag carry on.
    if (AnimationState* s = FindState(name)) {
        s->m_Clip = std::move(clip);
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->m_Owner = this;
    state->m_Index = m_States.size();
    state->m_Name = std::move(name);
    state->m_Clip = std::move(clip);
    m_States.push_back(std::move(state));
}

void Animation::RemoveClip(const std::string& name) {
    // Raised even when no name matches; an Advance in progress then gives up its loop, since its
    // index and state pointer may no longer hold.
    ++m_Version;
    std::erase_if(m_States, [&](const std::unique_ptr<AnimationState>& s) {
        if (s->m_Name != name) return false;
        // Takes the state out of the enabled count before it is freed.
        s->MarkEnabled(false);
        return true;
    });
    // Later states have moved down, so indices and bits are rebuilt from the flags.
    m_EnabledBits = 0;
    for (size_t i = 0; i < m_States.size(); ++i) {
        m_States[i]->m_Index = i;
        if (i < 64 && m_States[i]->m_Enabled) m_EnabledBits |= uint64_t{1} << i;
    }
}

// Finds the first enabled state at or after `from`, or the list size when there is none. With
// states 2 and 4 enabled and `from` 3, the shifted mask is binary 10, which has one trailing zero,
// giving 4. The early return also prevents a shift by 64, which is undefined.
size_t Animation::NextEnabled(size_t from) const {
    const size_t n = m_States.size();
    if (n <= 64) {
        if (from >= n) return n;
        const uint64_t bits = m_EnabledBits >> from;
        return bits ? std::min(n, from + static_cast<size_t>(std::countr_zero(bits))) : n;
    }
    while (from < n && !m_States[from]->m_Enabled) ++from;
    return from;
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    AnimationState* s = FindState(name);
    return s ? s->m_Clip : nullptr;
}

// When a state already has the clip's name, that state keeps its own clip, and Play() without a
// name plays it, because it looks up by name.
void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    m_Clip = std::move(clip);
    if (m_Clip && !FindState(m_Clip->Name())) AddClip(m_Clip);
}

AnimationState* Animation::FindState(const std::string& name) const {
    for (auto& s : m_States)
        if (s->m_Name == name) return s.get();
    return nullptr;
}

// Logs each missing name once per animation, so a call repeated every frame does not flood the
// log.
AnimationState* Animation::StateOrReport(const std::string& name) {
    AnimationState* s = FindState(name);
    if (!s && m_Reported.insert(name).second)
        Log::Error("the animation of " + Name() + " has no clip named " + name);
    return s;
}

// The state's own mode wins, then the clip's, then the component's; the result is never Default.
kWRAP_MODE Animation::WrapOf(const AnimationState& s) const {
    if (s.m_WrapMode != kWRAP_MODE::Default) return s.m_WrapMode;
    if (s.m_Clip && s.m_Clip->WrapMode() != kWRAP_MODE::Default) return s.m_Clip->WrapMode();
    if (m_WrapMode != kWRAP_MODE::Default) return m_WrapMode;
    return kWRAP_MODE::Once;
}

// Clears time, weight and fade, so the next start begins from zero.
void Animation::StopState(AnimationState& s) {
    s.MarkEnabled(false);
    s.m_Time = 0;
    s.m_Weight = 0;
    s.m_TargetWeight = 0;
    s.m_FadeRate = 0;
    s.m_StopWhenFaded = false;
    s.m_Fresh = true;
    ++s.m_Generation;
}

// Keeps the time and leaves the weight to the caller.
void Animation::StartState(AnimationState& s) {
    s.MarkEnabled(true);
    s.m_Fresh = true;
    ++s.m_Generation;
    AnimationSystem::NoteStart();
}

bool Animation::Play(kPLAY_MODE mode) {
    if (!m_Clip) {
        if (m_Reported.insert("").second) Log::Error("the animation of " + Name() + " has no default clip");
        return false;
    }
    return Play(m_Clip->Name(), mode);
}

// A state already running is not rewound: it keeps its time and only goes to full weight. Other
// running states stop if they share its layer, or on every layer with StopAll.
bool Animation::Play(const std::string& name, kPLAY_MODE mode) {
    AnimationState* s = StateOrReport(name);
    if (!s) return false;
    for (auto& other : m_States)
        if (other.get() != s && other->m_Enabled && (mode == kPLAY_MODE::StopAll || other->m_Layer == s->m_Layer))
            StopState(*other);
    if (!s->m_Enabled) StartState(*s);
    s->SetWeight(1);
    return true;
}

// Shows the pose immediately instead of at the next Advance, taking this clip alone without mixing
// in other layers.
bool Animation::PlayAndSample(const std::string& name, kPLAY_MODE mode) {
    if (!Play(name, mode)) return false;
    AnimationState* s = FindState(name);
    if (s->m_Clip) s->m_Clip->SampleAnimation(GetSceneObject(), LocalTime(s->m_Time, s->Length(), WrapOf(*s)), s->m_Targets);
    return true;
}

// Leaves other states untouched. Going from weight 0.2 to 1 over 0.4 seconds gives a rate of 2 per
// second. A state blended down to 0 stays enabled and its time keeps running.
void Animation::Blend(const std::string& name, float targetWeight, float fadeLength) {
    AnimationState* s = StateOrReport(name);
    if (!s) return;
    if (!s->m_Enabled) StartState(*s);
    s->m_TargetWeight = targetWeight;
    s->m_StopWhenFaded = false;
    if (fadeLength <= 0) {
        s->m_Weight = targetWeight;
        s->m_FadeRate = 0;
    } else {
        s->m_FadeRate = std::fabs(targetWeight - s->m_Weight) / fadeLength;
    }
}

void Animation::CrossFade(const std::string& name, float fadeLength, kPLAY_MODE mode) {
    AnimationState* s = StateOrReport(name);
    if (!s) return;
    for (auto& other : m_States) {
        if (other.get() == s || !other->m_Enabled) continue;
        if (mode != kPLAY_MODE::StopAll && other->m_Layer != s->m_Layer) continue;
        if (fadeLength <= 0) {
            StopState(*other);
        } else {
            other->m_TargetWeight = 0;
            other->m_StopWhenFaded = true;
            // Each state fades from the weight it has, so all of them reach zero together after
            // fadeLength.
            other->m_FadeRate = other->m_Weight / fadeLength;
            // A weight already at zero gives a zero rate, and Advance only handles fades with a
            // positive one, so the state would never be stopped there.
            if (other->m_FadeRate <= 0) StopState(*other);
        }
    }
    if (!s->m_Enabled) {
        StartState(*s);
        // A newly started state fades in from nothing; one already running continues from its
        // present weight.
        s->m_Weight = 0;
    }
    s->m_TargetWeight = 1;
    s->m_StopWhenFaded = false;
    if (fadeLength <= 0) {
        s->m_Weight = 1;
        s->m_FadeRate = 0;
    } else {
        s->m_FadeRate = std::fabs(1 - s->m_Weight) / fadeLength;
    }
}

void Animation::Stop() {
    for (auto& s : m_States) StopState(*s);
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = StateOrReport(name)) StopState(*s);
}

void Animation::Rewind() {
    for (auto& s : m_States) s->SetTime(0);
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = StateOrReport(name)) s->SetTime(0);
}

void Animation::Sample() { ApplyPose(); }

// Poses at the given time without starting the state or changing its stored time.
void Animation::Sample(const std::string& name, float time) {
    AnimationState* s = StateOrReport(name);
    if (s && s->m_Clip) s->m_Clip->SampleAnimation(GetSceneObject(), LocalTime(time, s->Length(), WrapOf(*s)), s->m_Targets);
}

bool Animation::IsPlaying() const { return m_EnabledStates > 0; }

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* s = FindState(name);
    return s && s->m_Enabled;
}

std::vector<AnimationState*> Animation::States() const {
    std::vector<AnimationState*> out;
    out.reserve(m_States.size());
    for (auto& s : m_States) out.push_back(s.get());
    return out;
}

void Animation::OnEnable() {
    if (m_PlayAutomatically && m_Clip) Play();
}

// Disabling loses the positions: a later enable plays the default clip from the start.
void Animation::OnDisable() { Stop(); }

// Fires the events between two times and returns false once a handler has changed the state or
// made the animation unfit to continue; the remaining events are then dropped.
bool Animation::RunEvents(AnimationState& s, double from, double to, bool includeFrom) {
    if (!s.m_Clip || s.m_Clip->Events().empty()) return true;
    std::vector<AnimationEvent> crossed;
    s.m_Clip->CollectEvents(from, to, includeFrom, WrapOf(s), crossed);
    if (crossed.empty()) return true;

    Ref<Animation> self(this);
    int generation = s.m_Generation;
    int version = m_Version;
    for (const auto& e : crossed) {
        AnimationEvent::Dispatch(GetSceneObject(), e, m_ReportedHandlers);
        // The order matters: the animation may be gone, and after a removal the state may be too,
        // so `s` is read only when both checks have passed.
        if (!self || version != m_Version || !IsActiveAndEnabled()) return false;
        if (s.m_Generation != generation || !s.m_Enabled) return false;
    }
    return true;
}

void Animation::Advance(float deltaTime) {
    // Most animations of a scene sit idle most frames: nothing to move, nothing to pose.
    if (m_EnabledStates == 0) return;
    // Taken before the first outside code runs (an event handler, a curve's setter), which may
    // destroy this; until then nothing can.
    Ref<Animation> self;
    bool held = false;
    auto hold = [&] {
        if (!held) self = Ref<Animation>(this), held = true;
    };
    for (size_t i = NextEnabled(0); i < m_States.size(); i = NextEnabled(i + 1)) {
        AnimationState* s = m_States[i].get();
        // With the presentation off a fade is done at once and a clip that ends reaches its end.
        const bool instant = !Presentation::Enabled();
        if (s->m_FadeRate > 0) {
            // Moves the weight toward its target without passing it: from 1 toward 0 at rate 2, a
            // frame of 0.1 seconds gives 0.8.
            float step = instant ? std::fabs(s->m_TargetWeight - s->m_Weight) : s->m_FadeRate * deltaTime;
            if (s->m_Weight < s->m_TargetWeight)
                s->m_Weight = std::min(s->m_TargetWeight, s->m_Weight + step);
            else
                s->m_Weight = std::max(s->m_TargetWeight, s->m_Weight - step);
            if (s->m_Weight == s->m_TargetWeight) {
                s->m_FadeRate = 0;
                if (s->m_StopWhenFaded && s->m_TargetWeight <= 0) {
                    StopState(*s);
                    // A state that has faded out neither moves on nor fires events this frame.
                    continue;
                }
            }
        }
        float length = s->Length();
        kWRAP_MODE wrap = WrapOf(*s);
        double from = s->m_Time;
        // Time is stored unwrapped, so a looping clip runs past its length; wrapping happens when
        // a pose is sampled. A negative speed runs backwards.
        double to = from + static_cast<double>(deltaTime) * s->m_Speed;
        bool ends = false;
        if (instant && (wrap == kWRAP_MODE::Once || wrap == kWRAP_MODE::ClampForever))
            to = s->m_Speed >= 0 ? std::max(to, static_cast<double>(length)) : std::min(to, 0.0);
        // A Once clip of length 1 at 0.95, moved by 0.1, is cut to 1 and marked as ending.
        // ClampForever is not ended here: it stays enabled and holds its last pose.
        if (wrap == kWRAP_MODE::Once) {
            if (s->m_Speed >= 0 && to >= length) {
                ends = true;
                to = length;
            } else if (s->m_Speed < 0 && to <= 0) {
                ends = true;
                to = 0;
            }
        }
        // Only the first move after a start or a jump includes events exactly at its starting
        // time; otherwise an event on a frame boundary would fire twice.
        bool fresh = s->m_Fresh;
        s->m_Fresh = false;
        // Stored before the events run, so a handler's own SetTime is not overwritten.
        s->m_Time = static_cast<float>(to);
        int generation = s->m_Generation;
        int version = m_Version;
        const bool eventful = s->m_Clip && !s->m_Clip->Events().empty();
        if (eventful) hold();
        bool untouched = !eventful || RunEvents(*s, from, to, fresh);
        // Leaves without posing; the states not yet reached do not move this frame.
        if ((held && !self) || version != m_Version || !ActiveAndEnabled(*this)) return;
        if (untouched && ends && s->m_Generation == generation) {
            // The end pose stays after the clip stops.
            if (s->m_Clip && s->m_Clip->HasCurves()) {
                hold();
                // Must come before StopState, as ApplyPose passes over disabled states.
                s->m_Clip->SampleAnimation(GetSceneObject(), static_cast<float>(to), s->m_Targets);
            }
            if (held && !self) return;
            StopState(*s);
        }
    }
    ApplyPose();
}

// Gathers the enabled states that have weight and curves, mixes their values per object and
// property, and applies the results.
void Animation::ApplyPose() {
    SceneObject* root = GetSceneObject();
    if (!root) return;
    auto poses = [](const AnimationState& s) { return s.m_Enabled && s.m_Weight > 0 && s.m_Clip && s.m_Clip->HasCurves(); };
    // One clip posing (the usual case) is sampled as it is, with no list made.
    AnimationState* single = nullptr;
    size_t count = 0;
    for (size_t i = NextEnabled(0); i < m_States.size(); i = NextEnabled(i + 1))
        if (AnimationState* s = m_States[i].get(); poses(*s)) {
            single = s;
            ++count;
        }
    if (count == 0) return;
    if (count == 1) {
        // The weight is ignored, which matches the mixed path below, where dividing by the total
        // cancels a lone weight.
        single->m_Clip->SampleAnimation(root, LocalTime(single->m_Time, single->Length(), WrapOf(*single)), single->m_Targets);
        return;
    }
    std::vector<AnimationState*> posing;
    for (size_t i = NextEnabled(0); i < m_States.size(); i = NextEnabled(i + 1))
        if (poses(*m_States[i])) posing.push_back(m_States[i].get());
    // Higher layers take their weight first; a layer's states share theirs.
    struct Blend {
        // The Layer fields collect the layer being read; Remaining is the share left for lower
        // layers, and Value and Total build up the result.
        std::string Path, Property;
        float LayerWeight = 0, LayerValue = 0, Remaining = 1, Value = 0, Total = 0;
    };
    std::unordered_map<std::string, Blend> blends;
    // Keeps properties in the order first met, since the map's own order is unspecified.
    std::vector<std::string> order;
    std::stable_sort(posing.begin(), posing.end(), [](auto* a, auto* b) { return a->m_Layer > b->m_Layer; });
    // Folds the finished layer into the result. If an upper layer has value 8 at weight 0.25 and a
    // lower one 4 at weight 1, the upper adds 2 and leaves 0.75, the lower adds 3, and the result
    // is 5. Weights summing above 1 within a layer are averaged and leave nothing for those below.
    auto closeLayer = [&] {
        for (auto& [key, b] : blends) {
            if (b.LayerWeight <= 0) continue;
            float portion = std::min(b.LayerWeight, 1.0f) * b.Remaining;
            b.Value += b.LayerValue / b.LayerWeight * portion;
            b.Total += portion;
            b.Remaining -= portion;
            b.LayerWeight = b.LayerValue = 0;
        }
    };
    for (size_t i = 0; i < posing.size(); ++i) {
        AnimationState* s = posing[i];
        if (i > 0 && posing[i - 1]->m_Layer != s->m_Layer) closeLayer();
        float t = LocalTime(s->m_Time, s->Length(), WrapOf(*s));
        for (const auto& c : s->m_Clip->Curves()) {
            // The separator keeps different pairs of path and property from joining into the same
            // key.
            std::string key = c.Path + '\x1f' + c.Property;
            auto [it, added] = blends.try_emplace(key);
            if (added) {
                it->second.Path = c.Path;
                it->second.Property = c.Property;
                order.push_back(key);
            }
            it->second.LayerWeight += s->m_Weight;
            it->second.LayerValue += s->m_Weight * c.Curve.Evaluate(t);
        }
    }
    // The loop closes a layer only when the next begins, so the last one is closed here.
    closeLayer();
    for (const auto& key : order) {
        const Blend& b = blends[key];
        if (b.Total <= 0) continue;
        SceneObject* target = root;
        if (!b.Path.empty()) {
            Transform* tr = root->GetTransform()->Find(b.Path);
            // A curve whose object is not found is skipped; an empty path means the root itself.
            if (!tr) continue;
            target = tr->GetSceneObject();
        }
        // Dividing by the total evens out weights that add up to less than 1: value 6 at weight
        // 0.5 is stored as 3 and comes back as 6.
        AnimationProperties::Apply(target, b.Property, b.Value / b.Total);
    }
}

} // namespace engine
