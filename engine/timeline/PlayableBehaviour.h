#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/timeline/TimelineAsset.h"

namespace engine {

class Object;
class PlayableDirector;

enum class kFRAME_EVALUATION { Evaluate, Playback };

// A clip as its behaviour sees it while the director plays it.
class Playable {
public:
    Playable(PlayableDirector& director, const TrackAsset& track, const TimelineClip& clip, double time)
        : m_Director(director), m_Track(track), m_Clip(clip), m_Time(time) {}

    // Seconds into the clip, from 0 to its duration.
    double GetTime() const { return m_Time; }
    double GetDuration() const { return m_Clip.Duration; }
    const TimelineClip& Clip() const { return m_Clip; }
    const TrackAsset& Track() const { return m_Track; }
    PlayableDirector& Director() const { return m_Director; }

private:
    PlayableDirector& m_Director;
    const TrackAsset& m_Track;
    const TimelineClip& m_Clip;
    double m_Time;
};

struct FrameData {
    // Director seconds covered by this frame (0 when evaluated in place).
    double DeltaTime = 0;
    float Weight = 1;
    kFRAME_EVALUATION EvaluationType = kFRAME_EVALUATION::Playback;
};

// The behaviour a clip of a custom track kind creates when a director builds its graph.
// OnBehaviourPlay runs when the director's time enters the clip (or when the director resumes
// inside it), ProcessFrame on every frame the clip is processed, OnBehaviourPause when the time
// leaves it or the director pauses or stops. A clip that one frame passes from end to end (a
// long frame, a loop wrap) still gets play, one processed frame at its end, and pause.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnPlayableCreate(const Playable& playable) {}
    virtual void OnBehaviourPlay(const Playable& playable, const FrameData& info) {}
    virtual void OnBehaviourPause(const Playable& playable, const FrameData& info) {}
    // `playerData` is the object bound to the clip's track now, or null.
    virtual void ProcessFrame(const Playable& playable, const FrameData& info, Object* playerData) {}
    virtual void OnPlayableDestroy(const Playable& playable) {}
};

// What a track kind gets to build one clip's behaviour.
struct ClipCreateContext {
    PlayableDirector& Director;
    const TimelineAsset& Timeline;
    const TrackAsset& Track;
    const TimelineClip& Clip;
    // The object bound to the track when the graph is built, or null.
    Object* Binding = nullptr;

    // The scene object the director holds under that reference name (SetReferenceValue), or null.
    Object* Resolve(std::string_view referenceName) const;
};

// Custom track kinds by name: each turns a clip of a track of its kind into a behaviour.
// Tracks of an unregistered kind keep their clips as data and build no behaviours (one warning
// per kind); signals work on tracks of every kind.
class TimelineTrackKinds {
public:
    // May return null: that clip then has no behaviour.
    using ClipFactory = std::function<std::unique_ptr<PlayableBehaviour>(const ClipCreateContext&)>;

    // Replaces an earlier registration of the kind.
    static void Register(std::string kind, ClipFactory factory);
    static void Unregister(std::string_view kind);
    static const ClipFactory* Find(std::string_view kind);
    static bool IsRegistered(std::string_view kind) { return Find(kind) != nullptr; }
};

} // namespace engine
