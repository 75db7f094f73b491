#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/timeline/PlayableBehaviour.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

enum class kPLAY_STATE { Stopped, Playing, Paused };
// What happens when the time reaches the duration: hold the last frame (and keep playing),
// start again from 0, or stop.
enum class kDIRECTOR_WRAP_MODE { Hold, Loop, None };
enum class kDIRECTOR_UPDATE_MODE { GameTime, UnscaledGameTime, Manual };

// Plays a timeline asset on its object. The graph (one behaviour per clip of every unmuted track
// of a registered kind) is built when playing or evaluating needs it and kept until Stop, a new
// asset or RebuildGraph. While playing, Update advances the time by the frame time times the
// speed and delivers every signal the time passes, once per pass, in time order, to the
// SignalReceivers on the object bound to the signal's track (on the director's own object when
// the track is unbound), also across a long frame and a loop wrap. Seeking (SetTime) and
// Evaluate deliver no signals. Listeners may stop, pause or seek the director; what remains of
// that frame is then dropped.
class PlayableDirector : public Behaviour {
public:
    using Handler = engine::Event<PlayableDirector&>;

    ~PlayableDirector() override;

    const std::shared_ptr<TimelineAsset>& PlayableAsset() const { return m_Asset; }
    // A different asset stops the director (time back to 0) and forgets the bindings of tracks
    // the new asset does not hold.
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);

    kPLAY_STATE State() const { return m_State; }
    bool IsGraphValid() const { return m_Graph != nullptr; }
    double Time() const { return m_Time; }
    // Moves the time without delivering signals; clips follow at the next frame or Evaluate.
    void SetTime(double seconds);
    // The asset's duration, 0 without an asset.
    double Duration() const;
    kDIRECTOR_WRAP_MODE ExtrapolationMode() const { return m_WrapMode; }
    void SetExtrapolationMode(kDIRECTOR_WRAP_MODE mode) { m_WrapMode = mode; }
    double Speed() const { return m_Speed; }
    // Negative speeds count as 0.
    void SetSpeed(double speed) { m_Speed = speed < 0 ? 0 : speed; }
    kDIRECTOR_UPDATE_MODE TimeUpdateMode() const { return m_UpdateMode; }
    void SetTimeUpdateMode(kDIRECTOR_UPDATE_MODE mode) { m_UpdateMode = mode; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    // From stopped: builds the graph and plays from the current time; from paused: resumes.
    // Nothing without an asset (one warning) or while playing.
    void Play();
    void Play(std::shared_ptr<TimelineAsset> asset);
    void Pause();
    void Resume();
    // Pauses the playing clips, drops the graph and rewinds to 0; raises Stopped when it was
    // playing or paused.
    void Stop();
    // Processes the clips at the current time now (building the graph if needed), in any state.
    void Evaluate();
    // Drops the graph and builds it again from the asset, keeping the time and the state.
    void RebuildGraph();
    // Advances the time as a playing frame would; Update calls it unless the mode is Manual.
    // With the presentation off a timeline that does not loop plays to its end at once, started
    // clips and passed signals in the order of a shown run.
    void Advance(double seconds);

    // Bindings of outputs (tracks of the asset) to scene objects; the key is the output's source.
    void SetGenericBinding(const TrackAsset* track, Object* value);
    Object* GetGenericBinding(const TrackAsset* track) const;
    void ClearGenericBinding(const TrackAsset* track);
    // Scene objects that clip behaviours resolve by name when the graph is built.
    void SetReferenceValue(std::string name, Object* value);
    Object* GetReferenceValue(std::string_view name) const;
    void ClearReferenceValue(std::string_view name);

    // The behaviours of the current graph in track and clip order (a clip without one is left out).
    std::vector<PlayableBehaviour*> GetClipBehaviours() const;

    // Played: on Play and on Resume. Stopped: on Stop of a playing or paused director, and when
    // wrap mode None reaches the end.
    Handler& Played() { return m_Played; }
    Handler& Paused() { return m_Paused; }
    Handler& Stopped() { return m_Stopped; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct ClipInstance {
        std::shared_ptr<TrackAsset> Track;
        TimelineClip Clip;
        std::unique_ptr<PlayableBehaviour> Behaviour;
        bool Playing = false;
    };
    struct SignalInstance {
        std::shared_ptr<TrackAsset> Track;
        SignalEmitter Signal;
    };
    struct Graph {
        std::shared_ptr<TimelineAsset> Asset;
        std::vector<ClipInstance> Clips;
        std::vector<SignalInstance> Signals;  // by time
    };

    // The step a shown run takes, used to play a timeline through when the presentation is off.
    static constexpr double kLOOK_STEP = 1.0 / 60.0;

    // Moves the time on by director seconds, delivering signals and processing clips.
    void Step(double delta);
    void BuildGraph();
    void DestroyGraph();
    // Pauses every playing clip; false when a listener changed the director meanwhile.
    bool PauseClips();
    // Brings the clips to time `to`, having come from `from`. In playback, a playing clip the time
    // left gets its last frame at its end before it pauses.
    bool ProcessClips(double from, double to, const FrameData& info);
    // Signals in [from, to), or [from, to] with `inclusiveEnd`; false when aborted.
    bool DeliverSignals(double from, double to, bool inclusiveEnd);
    bool Unchanged(unsigned generation) const { return m_Generation == generation && m_Graph; }
    Playable MakePlayable(const ClipInstance& clip, double directorTime);

    // Graphs dropped while a behaviour or receiver of theirs is running are freed once the
    // outermost director call returns.
    struct CallScope {
        explicit CallScope(PlayableDirector& director) : Director(director) { ++Director.m_Depth; }
        ~CallScope();
        PlayableDirector& Director;
    };

    std::shared_ptr<TimelineAsset> m_Asset;
    std::unique_ptr<Graph> m_Graph;
    kPLAY_STATE m_State = kPLAY_STATE::Stopped;
    double m_Time = 0;
    double m_Speed = 1;
    kDIRECTOR_WRAP_MODE m_WrapMode = kDIRECTOR_WRAP_MODE::Hold;
    kDIRECTOR_UPDATE_MODE m_UpdateMode = kDIRECTOR_UPDATE_MODE::GameTime;
    bool m_PlayOnAwake = false;
    // Changes whenever a call could invalidate a frame in progress (stop, seek, rebuild, pause).
    unsigned m_Generation = 0;
    int m_Depth = 0;
    std::vector<std::unique_ptr<Graph>> m_Retired;
    std::vector<std::pair<const TrackAsset*, Ref<Object>>> m_Bindings;
    std::vector<std::pair<std::string, Ref<Object>>> m_References;
    Handler m_Played;
    Handler m_Paused;
    Handler m_Stopped;
};

} // namespace engine
