/*
 * Plays a timeline by moving a clock and turning each stretch of time covered into signals and
 * clip callbacks. Update calls Advance, which calls Step, which delivers the signals of the
 * stretch and then processes the clips of a graph built from the asset. Callbacks may stop, seek
 * or rebuild the director, so such changes raise m_Generation, and a loop that sees a new value
 * after a callback gives up. Graphs taken down meanwhile wait in m_Retired until the outermost
 * call ends.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/SignalReceiver.h"

namespace engine {

namespace {
// A frame that wraps more loops than this skips the rest; their signals would only stall it.
constexpr int kMAX_LOOPS_PER_FRAME = 1000;

void WarnUnknownKind(const std::string& kind) {
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(kind).second)
        Log::Warning("Timeline track kind '" + kind + "' is not registered; its clips do nothing");
}

// A binding may be a scene object or one of its components; anything else gives null, and the
// signal is skipped.
SceneObject* ObjectOf(Object* target) {
    if (auto* so = dynamic_cast<SceneObject*>(target)) return so;
    if (auto* c = dynamic_cast<Component*>(target)) return c->GetSceneObject();
    return nullptr;
}
} // namespace

// Calls nest when a callback calls the director. Retired graphs are freed only when the depth is
// back at zero, so a behaviour that stops its director is not deleted while its own method still
// runs.
PlayableDirector::CallScope::~CallScope() {
    if (--Director.m_Depth == 0) Director.m_Retired.clear();
}

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
    if (asset == m_Asset) return;
    CallScope scope(*this);
    Stop();
    m_Asset = std::move(asset);
    // Bindings are matched by track address: those whose track is also a root track of the new
    // asset survive, and without an asset all go.
    std::erase_if(m_Bindings, [&](const auto& binding) {
        if (!m_Asset) return true;
        const auto& tracks = m_Asset->GetRootTracks();
        return std::none_of(tracks.begin(), tracks.end(), [&](const auto& t) { return t.get() == binding.first; });
    });
}

// Negative and non-finite times become 0. The new generation makes a step in progress give up, so
// it does not carry on from the old time. The jump itself sends no signals.
void PlayableDirector::SetTime(double seconds) {
    m_Time = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    ++m_Generation;
}

double PlayableDirector::Duration() const { return m_Asset ? m_Asset->Duration() : 0.0; }

void PlayableDirector::Play() {
    if (!m_Asset) {
        Log::Warning("Director on '" + GetSceneObject()->Name() + "' has no timeline to play");
        return;
    }
    if (m_State == kPLAY_STATE::Playing) return;
    CallScope scope(*this);
    // A paused director still has its graph and time, so playing again goes on from there.
    if (!m_Graph) BuildGraph();
    m_State = kPLAY_STATE::Playing;
    ++m_Generation;
    m_Played.Invoke(*this);
    // With the presentation off a timeline that ends does so in the frame it starts, after the
    // caller's own work of the frame; its clips and signals still run as a long frame runs them.
    if (!Presentation::Enabled() && m_WrapMode != kDIRECTOR_WRAP_MODE::Loop) {
        // The director may be destroyed before the frame ends, so the callback holds a Ref and
        // looks it up then. If it was stopped or paused meanwhile, Advance returns at once.
        Ref<PlayableDirector> self(this);
        Engine::RunAtEndOfFrame([self] {
            if (PlayableDirector* director = self.Get()) director->Advance(0);
        });
    }
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
    SetPlayableAsset(std::move(asset));
    Play();
}

void PlayableDirector::Pause() {
    if (m_State != kPLAY_STATE::Playing) return;
    CallScope scope(*this);
    m_State = kPLAY_STATE::Paused;
    ++m_Generation;
    // False means a clip's callback changed the director, so it may no longer be paused and the
    // event is left out.
    if (!PauseClips()) return;
    m_Paused.Invoke(*this);
}

void PlayableDirector::Resume() {
    if (m_State == kPLAY_STATE::Paused) Play();
}

void PlayableDirector::Stop() {
    bool running = m_State != kPLAY_STATE::Stopped;
    // Evaluate can build a graph while the director is stopped, so a graph alone is reason to go
    // on; m_Stopped is raised only if it was playing or paused.
    if (!m_Graph && !running) {
        m_Time = 0;
        return;
    }
    CallScope scope(*this);
    m_State = kPLAY_STATE::Stopped;
    ++m_Generation;
    // The clips pause at the time they reached, then the director rewinds.
    DestroyGraph();
    m_Time = 0;
    if (running) m_Stopped.Invoke(*this);
}

void PlayableDirector::Evaluate() {
    if (!m_Asset) return;
    CallScope scope(*this);
    if (!m_Graph) BuildGraph();
    // Both ends are the same time, so clips are sampled in place: none counts as passed, and no
    // signals are sent.
    ProcessClips(m_Time, m_Time, {0, 1, kFRAME_EVALUATION::Evaluate});
}

void PlayableDirector::RebuildGraph() {
    CallScope scope(*this);
    DestroyGraph();
    if (m_Asset) BuildGraph();
}

void PlayableDirector::Advance(double seconds) {
    if (m_State != kPLAY_STATE::Playing || !m_Asset) return;
    // Time does not run backwards: a negative product of seconds and speed counts as 0.
    const double delta = std::isfinite(seconds) ? std::max(0.0, seconds * m_Speed) : 0.0;
    if (Presentation::Enabled() || m_WrapMode == kDIRECTOR_WRAP_MODE::Loop) {
        Step(delta);
        return;
    }
    // Off, a timeline that ends runs to its end now, in the steps a shown run takes, so that its
    // clips and signals come in the order they would at 60 frames a second.
    CallScope scope(*this);
    // Holding the asset keeps it alive through the callbacks and lets the loop notice that another
    // was set.
    const auto asset = m_Asset;
    const double duration = Duration();
    // Bounds the loop when a listener keeps setting the time back. A duration of ten steps allows
    // twelve, which leaves room for rounding.
    const double cap = std::ceil(duration / kLOOK_STEP) + 2;
    for (double steps = 0; m_State == kPLAY_STATE::Playing && m_Asset == asset && m_Time < duration && steps < cap; ++steps)
        Step(std::min(kLOOK_STEP, duration - m_Time));
    // Needed when the time already stands at or past the end, where the loop above takes no step.
    if (m_State == kPLAY_STATE::Playing && m_Asset == asset && m_Time >= duration) Step(0);
}

void PlayableDirector::Step(double delta) {
    if (m_State != kPLAY_STATE::Playing || !m_Asset) return;
    CallScope scope(*this);
    if (!m_Graph) BuildGraph();
    // Read after BuildGraph, which raises the generation itself.
    const unsigned generation = m_Generation;
    const double duration = Duration();
    double from = m_Time;
    // A time set past the end is folded into the loop: 9 with a duration of 4 becomes 1.
    if (m_WrapMode == kDIRECTOR_WRAP_MODE::Loop && duration > 0 && from >= duration) from = std::fmod(from, duration);
    double to = from + delta;
    const FrameData info{delta, 1, kFRAME_EVALUATION::Playback};

    if (to < duration) {
        // The time is set before any callback, so listeners read the new time and a SetTime of
        // theirs is not overwritten.
        m_Time = to;
        // The end is left out: a signal exactly at `to` goes out with the next frame, which starts
        // there, and so is sent once.
        if (DeliverSignals(from, to, false)) ProcessClips(from, to, info);
        return;
    }
    if (m_WrapMode != kDIRECTOR_WRAP_MODE::Loop || duration <= 0) {
        m_Time = duration;
        // A director resting at its end would otherwise send the signals placed there again on
        // every frame.
        if (from < duration && !DeliverSignals(from, duration, true)) return;
        if (!ProcessClips(std::min(from, duration), duration, info)) return;
        if (m_WrapMode == kDIRECTOR_WRAP_MODE::None && Unchanged(generation)) Stop();
        return;
    }
    // Each pass plays to the end and wraps. With duration 4, from 3 and delta 6, `to` is 9: the
    // passes cover 3 to 4 and 0 to 4, `to` falls to 5 and then 1, and the rest, 0 to 1, is played
    // below the loop.
    for (int loops = 0;; ++loops) {
        m_Time = duration;
        if (!DeliverSignals(from, duration, true) || !ProcessClips(from, duration, info)) return;
        to -= duration;
        from = 0;
        // The remainder is below the duration, so the loop ends here.
        if (loops >= kMAX_LOOPS_PER_FRAME) to = std::fmod(to, duration);
        if (to < duration) break;
    }
    m_Time = to;
    if (DeliverSignals(0, to, false)) ProcessClips(0, to, info);
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* value) {
    if (!track) return;
    for (auto& [key, bound] : m_Bindings)
        if (key == track) {
            bound = value;
            return;
        }
    m_Bindings.emplace_back(track, value);
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    for (const auto& [key, bound] : m_Bindings)
        if (key == track) return bound.Get();
    return nullptr;
}

void PlayableDirector::ClearGenericBinding(const TrackAsset* track) {
    std::erase_if(m_Bindings, [&](const auto& binding) { return binding.first == track; });
}

void PlayableDirector::SetReferenceValue(std::string name, Object* value) {
    for (auto& [key, bound] : m_References)
        if (key == name) {
            bound = value;
            return;
        }
    m_References.emplace_back(std::move(name), value);
}

Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
    for (const auto& [key, bound] : m_References)
        if (key == name) return bound.Get();
    return nullptr;
}

void PlayableDirector::ClearReferenceValue(std::string_view name) {
    std::erase_if(m_References, [&](const auto& reference) { return reference.first == name; });
}

// The pointers are borrowed from the graph, so do not keep them past a stop or rebuild.
std::vector<PlayableBehaviour*> PlayableDirector::GetClipBehaviours() const {
    std::vector<PlayableBehaviour*> behaviours;
    if (m_Graph)
        for (const auto& c : m_Graph->Clips)
            if (c.Behaviour) behaviours.push_back(c.Behaviour.get());
    return behaviours;
}

void PlayableDirector::Start() {
    if (m_PlayOnAwake && m_Asset && m_State == kPLAY_STATE::Stopped) Play();
}

void PlayableDirector::Update() {
    if (m_State != kPLAY_STATE::Playing || m_UpdateMode == kDIRECTOR_UPDATE_MODE::Manual) return;
    Advance(m_UpdateMode == kDIRECTOR_UPDATE_MODE::GameTime ? Time::DeltaTime() : Time::UnscaledDeltaTime());
}

void PlayableDirector::OnDestroy() {
    CallScope scope(*this);
    // Set directly rather than through Stop, so the clips are paused and destroyed but m_Stopped
    // is not raised.
    m_State = kPLAY_STATE::Stopped;
    DestroyGraph();
}

Playable PlayableDirector::MakePlayable(const ClipInstance& clip, double directorTime) {
    // For a clip starting at 2 and lasting 3, director time 2.5 gives 0.5, and 6 gives 3.
    return Playable(*this, *clip.Track, clip.Clip, std::clamp(directorTime - clip.Clip.Start, 0.0, clip.Clip.Duration));
}

void PlayableDirector::BuildGraph() {
    auto graph = std::make_unique<Graph>();
    graph->Asset = m_Asset;
    for (const auto& track : m_Asset->GetRootTracks()) {
        if (track->Muted()) continue;
        // Comes before the check of the kind, so tracks of unregistered kinds still send signals;
        // a muted track sends none.
        for (const auto& signal : track->GetSignals()) graph->Signals.push_back({track, signal});
        if (track->GetClips().empty()) continue;
        if (!TimelineTrackKinds::IsRegistered(track->Kind())) {
            WarnUnknownKind(track->Kind());
            continue;
        }
        for (const auto& clip : track->GetClips()) graph->Clips.push_back({track, clip, nullptr, false});
    }
    // Stable, so signals at the same time keep the order of their tracks.
    std::stable_sort(graph->Signals.begin(), graph->Signals.end(),
                     [](const SignalInstance& a, const SignalInstance& b) { return a.Signal.Time < b.Signal.Time; });
    // Behaviours are made once the clip list is final, so references they keep stay valid.
    for (auto& c : graph->Clips) {
        // Looked up for each clip, because code run for an earlier clip may have unregistered the
        // kind.
        const TimelineTrackKinds::ClipFactory* factory = TimelineTrackKinds::Find(c.Track->Kind());
        if (!factory) continue;
        ClipCreateContext context{*this, *graph->Asset, *c.Track, c.Clip, GetGenericBinding(c.Track.get())};
        c.Behaviour = (*factory)(context);
        if (c.Behaviour) c.Behaviour->OnPlayableCreate(MakePlayable(c, m_Time));
    }
    m_Graph = std::move(graph);
    ++m_Generation;
}

void PlayableDirector::DestroyGraph() {
    if (!m_Graph) return;
    // Taken out of m_Graph first, so a callback that calls Stop finds no graph and cannot pause or
    // destroy the clips twice.
    std::unique_ptr<Graph> graph = std::move(m_Graph);
    ++m_Generation;
    CallScope scope(*this);
    const FrameData info{0, 1, kFRAME_EVALUATION::Playback};
    for (auto& c : graph->Clips)
        if (c.Playing && c.Behaviour) {
            c.Playing = false;
            c.Behaviour->OnBehaviourPause(MakePlayable(c, m_Time), info);
        }
    for (auto& c : graph->Clips)
        if (c.Behaviour) c.Behaviour->OnPlayableDestroy(MakePlayable(c, m_Time));
    // Kept rather than freed, because a caller further up may be looping over these clips.
    m_Retired.push_back(std::move(graph));
}

bool PlayableDirector::PauseClips() {
    const unsigned generation = m_Generation;
    const FrameData info{0, 1, kFRAME_EVALUATION::Playback};
    if (!m_Graph) return true;
    for (auto& c : m_Graph->Clips)
        if (c.Playing && c.Behaviour) {
            // Cleared before the callback, so a nested call does not pause the clip again, and
            // playing on later gives it OnBehaviourPlay anew.
            c.Playing = false;
            c.Behaviour->OnBehaviourPause(MakePlayable(c, m_Time), info);
            if (!Unchanged(generation)) return false;
        }
    return true;
}

// Brings each clip in line with the time `to`, reporting entry, frame and exit. Returns false when
// there is no graph or a callback changed the director; the caller must then do nothing more with
// this step.
bool PlayableDirector::ProcessClips(double from, double to, const FrameData& info) {
    const unsigned generation = m_Generation;
    if (!m_Graph) return false;
    const bool playback = info.EvaluationType == kFRAME_EVALUATION::Playback;
    for (auto& c : m_Graph->Clips) {
        if (!c.Behaviour) continue;
        const double start = c.Clip.Start;
        const double end = c.Clip.End();
        // The end is exclusive: a clip from 2 to 5 is active at 2 but not at 5, so a following
        // clip that starts at 5 does not overlap it.
        const bool active = start <= to && to < end;
        // Covers clips left behind in this frame, whether playing or skipped over. A clip from 1
        // to 1.5 in a frame from 0.9 to 1.6 gets play at 1, a frame at 1.5 and pause.
        const bool passed = playback && !active && start < to && end > from;
        if (active) {
            if (!c.Playing) {
                c.Playing = true;
                c.Behaviour->OnBehaviourPlay(MakePlayable(c, to), info);
                if (!Unchanged(generation)) return false;
            }
            c.Behaviour->ProcessFrame(MakePlayable(c, to), info, GetGenericBinding(c.Track.get()));
            if (!Unchanged(generation)) return false;
        } else if (c.Playing || passed) {
            if (passed) {
                if (!c.Playing) {
                    c.Playing = true;
                    c.Behaviour->OnBehaviourPlay(MakePlayable(c, std::max(from, start)), info);
                    if (!Unchanged(generation)) return false;
                }
                c.Behaviour->ProcessFrame(MakePlayable(c, end), info, GetGenericBinding(c.Track.get()));
                if (!Unchanged(generation)) return false;
            }
            c.Playing = false;
            c.Behaviour->OnBehaviourPause(MakePlayable(c, to), info);
            if (!Unchanged(generation)) return false;
        }
    }
    return true;
}

bool PlayableDirector::DeliverSignals(double from, double to, bool inclusiveEnd) {
    const unsigned generation = m_Generation;
    if (!m_Graph) return false;
    // Signals are copied per call, so a listener that rebuilds the graph cannot pull them away.
    std::vector<SignalInstance> due;
    for (const auto& s : m_Graph->Signals)
        if (s.Signal.Time >= from && (inclusiveEnd ? s.Signal.Time <= to : s.Signal.Time < to)) due.push_back(s);
    for (const auto& s : due) {
        Object* bound = GetGenericBinding(s.Track.get());
        // Signals of an unbound track go to the director's own object.
        SceneObject* target = bound ? ObjectOf(bound) : GetSceneObject();
        if (!target) continue;
        // Held as Refs, since one receiver's OnNotify may destroy or disable another; each is
        // checked just before its turn.
        std::vector<Ref<SignalReceiver>> receivers;
        for (SignalReceiver* r : target->GetComponents<SignalReceiver>()) receivers.emplace_back(r);
        for (const auto& r : receivers) {
            if (!r || !r->IsActiveAndEnabled()) continue;
            r->OnNotify(s.Signal.Name);
            if (!Unchanged(generation)) return false;
        }
    }
    return true;
}

} // namespace engine
