#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoaders.h"

namespace engine {

// A stretch of a track's time. The payload holds the clip's own settings, read by its track kind.
struct TimelineClip {
    std::string DisplayName;
    double Start = 0;
    double Duration = 0;
    nlohmann::ordered_json Payload = nlohmann::ordered_json::object();

    double End() const { return Start + Duration; }
};

// A named signal at a time; receivers react to it by name.
struct SignalEmitter {
    double Time = 0;
    std::string Name;
};

// A root track: a name, a kind (the name a track kind is registered under), a muted flag, clips
// and signals. Muting takes effect when a director builds its graph.
class TrackAsset {
public:
    TrackAsset(std::string name, std::string kind) : m_Name(std::move(name)), m_Kind(std::move(kind)) {}

    const std::string& Name() const { return m_Name; }
    const std::string& Kind() const { return m_Kind; }
    bool Muted() const { return m_Muted; }
    void SetMuted(bool muted) { m_Muted = muted; }

    // In the order they were added.
    const std::vector<TimelineClip>& GetClips() const { return m_Clips; }
    // Sorted by time; signals at the same time keep the order they were added in.
    const std::vector<SignalEmitter>& GetSignals() const { return m_Signals; }
    // A negative start counts as 0, a negative duration as 0.
    TimelineClip& AddClip(TimelineClip clip);
    void AddSignal(double time, std::string name);
    // The latest clip end or signal time.
    double ContentEnd() const;

private:
    std::string m_Name;
    std::string m_Kind;
    bool m_Muted = false;
    std::vector<TimelineClip> m_Clips;
    std::vector<SignalEmitter> m_Signals;
};

// One output of a timeline: the stream name is the track's name, the source object the track.
struct PlayableBinding {
    std::string StreamName;
    const TrackAsset* SourceObject = nullptr;
};

// A timeline: root tracks holding clips and signals over time.
//
// Our JSON format:
//   {
//     "duration": 5.0,
//     "tracks": [
//       { "name": "Spine Track", "kind": "SpineAnimationTrack", "muted": false,
//         "clips": [ { "name": "Attack", "start": 0.5, "duration": 2.0, "payload": { ... } } ],
//         "signals": [ { "time": 1.25, "name": "ShakeCamera" } ] } ]
//   }
// "duration" may be left out: the timeline then lasts until its latest clip end or signal.
// Every track needs a "name" (several may share one) and a non-empty "kind"; "muted", "clips",
// "signals", a clip's "name" and "payload" (any object) may be left out. Times are finite, not
// negative; a clip's duration is above 0; a signal needs a non-empty "name".
class TimelineAsset : public AssetObject {
public:
    // Null, with the reason, when the text is not valid JSON or breaks the format above.
    static std::shared_ptr<TimelineAsset> FromJson(std::string_view text, std::string name, std::string& error);
    static std::shared_ptr<TimelineAsset> FromDocument(const nlohmann::ordered_json& document, std::string name,
                                                   std::string& error);

    explicit TimelineAsset(std::string name) : AssetObject(std::move(name)) {}

    // The fixed duration when one is set, else the latest end of any track's content.
    double Duration() const;
    const std::optional<double>& FixedDuration() const { return m_FixedDuration; }
    void SetFixedDuration(std::optional<double> seconds) { m_FixedDuration = seconds; }

    const std::vector<std::shared_ptr<TrackAsset>>& GetRootTracks() const { return m_Tracks; }
    // The first root track of that name (exact), or null.
    TrackAsset* FindTrack(std::string_view name) const;
    TrackAsset& AddTrack(std::string name, std::string kind);
    // One per root track, in track order.
    std::vector<PlayableBinding> Outputs() const;

private:
    std::optional<double> m_FixedDuration;
    std::vector<std::shared_ptr<TrackAsset>> m_Tracks;
};

// Registers the loader of timeline assets (kind "timeline", a file in the format above) as
// TimelineAsset. Call once at start-up, before packs are read; calling again is harmless.
void RegisterTimelineAssetLoaders();

} // namespace engine
