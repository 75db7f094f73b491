/*
 * Holds a timeline's tracks, clips and signals, and builds them from JSON with checks on the way.
 * FromJson parses the text and passes the result to FromDocument, which reads the optional fixed
 * duration and hands each track to ReadTrack. The small readers return false and fill the error
 * string at the first bad value; that false travels straight up and becomes a null asset, so a
 * caller gets a whole timeline or none. On success the error string is left as it was.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>

namespace engine {

using Json = nlohmann::ordered_json;

// The reference points into the clip vector, so the next AddClip may invalidate it. The limits are
// applied separately: a start of -1 with a duration of 3 becomes 0 to 3, not 0 to 2.
TimelineClip& TrackAsset::AddClip(TimelineClip clip) {
    clip.Start = std::max(0.0, clip.Start);
    clip.Duration = std::max(0.0, clip.Duration);
    m_Clips.push_back(std::move(clip));
    return m_Clips.back();
}

void TrackAsset::AddSignal(double time, std::string name) {
    SignalEmitter signal{std::max(0.0, time), std::move(name)};
    // upper_bound finds the place after signals of equal time, which keeps their adding order.
    // With times 1, 2, 2 a new signal at 2 goes to index 3; lower_bound would put it at index 1.
    auto at = std::upper_bound(m_Signals.begin(), m_Signals.end(), signal.Time,
                               [](double t, const SignalEmitter& s) { return t < s.Time; });
    m_Signals.insert(at, std::move(signal));
}

// A clip from 0.5 lasting 2 and a signal at 1.25 give 2.5; an empty track gives 0. The muted flag
// plays no part, so muting a track leaves the timeline's length alone.
double TrackAsset::ContentEnd() const {
    double end = 0;
    for (const auto& c : m_Clips) end = std::max(end, c.End());
    for (const auto& s : m_Signals) end = std::max(end, s.Time);
    return end;
}

double TimelineAsset::Duration() const {
    // A fixed duration wins even when the content runs longer. The setter stores it unchecked, so
    // a negative one is raised to 0 here.
    if (m_FixedDuration) return std::max(0.0, *m_FixedDuration);
    double end = 0;
    for (const auto& t : m_Tracks) end = std::max(end, t->ContentEnd());
    return end;
}

TrackAsset* TimelineAsset::FindTrack(std::string_view name) const {
    for (const auto& t : m_Tracks)
        if (t->Name() == name) return t.get();
    return nullptr;
}

TrackAsset& TimelineAsset::AddTrack(std::string name, std::string kind) {
    // Each track has its own allocation, so the returned reference stays valid when later tracks
    // make the vector grow. Names are not compared; a second track of the same name is simply
    // added.
    m_Tracks.push_back(std::make_shared<TrackAsset>(std::move(name), std::move(kind)));
    return *m_Tracks.back();
}

std::vector<PlayableBinding> TimelineAsset::Outputs() const {
    std::vector<PlayableBinding> outputs;
    outputs.reserve(m_Tracks.size());
    // The bindings hold bare pointers and do not keep the tracks alive.
    for (const auto& t : m_Tracks) outputs.push_back({t->Name(), t.get()});
    return outputs;
}

namespace {
bool ReadTime(const Json& obj, const char* key, double& value, bool required, const std::string& where, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) error = where + "needs '" + key + "'";
        // A missing optional key succeeds and leaves the caller's default in value.
        return !required;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
        error = where + "'" + key + "' must be a finite number, not negative";
        return false;
    }
    value = it->get<double>();
    return true;
}

bool ReadText(const Json& obj, const char* key, std::string& value, bool required, const std::string& where,
              std::string& error) {
    auto it = obj.find(key);
    // An empty string counts as missing only for a required key; an optional one may be empty.
    if (it == obj.end() || (it->is_string() && it->get_ref<const std::string&>().empty() && required)) {
        if (required) error = where + "needs a non-empty '" + key + "'";
        return !required;
    }
    if (!it->is_string()) {
        error = where + "'" + key + "' must be a string";
        return false;
    }
    value = it->get<std::string>();
    return true;
}

bool ReadList(const Json& obj, const char* key, const Json*& out, const std::string& where, std::string& error) {
    // Static because its address is handed out for a missing key and must outlive the call.
    // Otherwise out points into obj, which has to live as long as the list is read.
    static const Json kEMPTY = Json::array();
    auto it = obj.find(key);
    if (it == obj.end()) {
        out = &kEMPTY;
        return true;
    }
    if (!it->is_array()) {
        error = where + "'" + key + "' must be a list";
        return false;
    }
    out = &*it;
    return true;
}

// Builds an error prefix: "track 'Main': ", "clips" and 2 give "track 'Main': clips[2]: ".
std::string At(const std::string& where, const char* list, std::size_t i) {
    return where + list + "[" + std::to_string(i) + "]: ";
}

bool ReadTrack(const Json& item, TimelineAsset& timeline, const std::string& at, std::string& error) {
    if (!item.is_object()) {
        error = at + "must be an object";
        return false;
    }
    std::string name, kind;
    if (!ReadText(item, "name", name, true, at, error)) return false;
    // Until the name is read, errors can only give the track's index; from here on they give its
    // name.
    std::string where = "track '" + name + "': ";
    if (!ReadText(item, "kind", kind, true, where, error)) return false;
    bool muted = false;
    if (auto m = item.find("muted"); m != item.end()) {
        if (!m->is_boolean()) {
            error = where + "'muted' must be true or false";
            return false;
        }
        muted = m->get<bool>();
    }
    const Json* clips = nullptr;
    const Json* signals = nullptr;
    if (!ReadList(item, "clips", clips, where, error) || !ReadList(item, "signals", signals, where, error)) return false;

    // Filled apart from the timeline and moved in at the end, so a track that fails halfway leaves
    // nothing behind.
    TrackAsset track(name, kind);
    track.SetMuted(muted);
    for (std::size_t k = 0; k < clips->size(); ++k) {
        const Json& c = (*clips)[k];
        std::string cw = At(where, "clips", k);
        if (!c.is_object()) {
            error = cw + "must be an object";
            return false;
        }
        TimelineClip clip;
        if (!ReadText(c, "name", clip.DisplayName, false, cw, error) || !ReadTime(c, "start", clip.Start, true, cw, error) ||
            !ReadTime(c, "duration", clip.Duration, true, cw, error))
            return false;
        // ReadTime lets 0 through, so a clip of no length is turned down here.
        if (clip.Duration <= 0) {
            error = cw + "'duration' must be above 0";
            return false;
        }
        if (auto p = c.find("payload"); p != c.end()) {
            if (!p->is_object()) {
                error = cw + "'payload' must be an object";
                return false;
            }
            clip.Payload = *p;
        }
        track.AddClip(std::move(clip));
    }
    for (std::size_t k = 0; k < signals->size(); ++k) {
        const Json& s = (*signals)[k];
        std::string sw = At(where, "signals", k);
        if (!s.is_object()) {
            error = sw + "must be an object";
            return false;
        }
        double time = 0;
        std::string signal;
        if (!ReadTime(s, "time", time, true, sw, error) || !ReadText(s, "name", signal, true, sw, error)) return false;
        track.AddSignal(time, std::move(signal));
    }
    // The assignment replaces the whole new track, including its muted flag, clips and signals.
    timeline.AddTrack(name, kind) = std::move(track);
    return true;
}
} // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::FromDocument(const nlohmann::ordered_json& document, std::string name,
                                                       std::string& error) {
    if (!document.is_object()) {
        error = "the document must be an object";
        return nullptr;
    }
    auto timeline = std::make_shared<TimelineAsset>(std::move(name));
    // Only a present key sets the fixed duration: "duration": 0 fixes the length at 0, while
    // leaving it out makes the length follow the content.
    if (document.contains("duration")) {
        double duration = 0;
        if (!ReadTime(document, "duration", duration, true, "", error)) return nullptr;
        timeline->SetFixedDuration(duration);
    }
    const Json* tracks = nullptr;
    if (!ReadList(document, "tracks", tracks, "", error)) return nullptr;
    for (std::size_t i = 0; i < tracks->size(); ++i)
        if (!ReadTrack((*tracks)[i], *timeline, At("", "tracks", i), error)) return nullptr;
    return timeline;
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(std::string_view text, std::string name, std::string& error) {
    // The last argument turns exceptions off, so bad text yields a discarded value to test for
    // instead of a throw.
    auto document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    return FromDocument(document, std::move(name), error);
}

void RegisterTimelineAssetLoaders() {
    AssetLoaders::Register<TimelineAsset>(kASSET_KIND::Timeline, [](const AssetBytes& asset, std::string& error) {
        return TimelineAsset::FromJson(asset.Text(), std::string(asset.Name), error);
    });
}

} // namespace engine
