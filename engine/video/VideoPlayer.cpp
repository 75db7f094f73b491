/*
 * Runs a video's timeline as a set of flags and a position that Tick advances, without decoding a
 * picture. On an unprepared player Prepare and Play only leave a request; the next Tick has
 * Resolve read the length, size and rate, then starts playback if it is still wanted. Changing the
 * source goes through Stop, so prepared values do not outlive the source they came from. Handlers
 * run inside Tick and BeginPlayback and may call back into the player, so state is settled before
 * an event is raised.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/LiveInstances.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// A frame covering more wraps than this of a very short looping video reports only these.
constexpr long kMAX_LOOPS_PER_FRAME = 1000;
}

void VideoPlayer::TickOne(VideoPlayer& player) { player.Tick(engine::Time::UnscaledDeltaTime()); }

void VideoPlayer::Awake() { LiveInstances<VideoPlayer>::Add(this, &VideoPlayer::TickOne); }

void VideoPlayer::OnEnable() {
    bool hasSource = m_Source == kVIDEO_SOURCE::VideoClip ? m_Clip != nullptr : !m_Url.empty();
    // Without a source nothing is requested, so merely enabling an empty player raises no
    // ErrorReceived.
    if (m_PlayOnAwake && hasSource) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::SetSource(kVIDEO_SOURCE source) {
    if (source == m_Source) return;
    Stop();
    m_Source = source;
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    if (m_Source == kVIDEO_SOURCE::VideoClip && clip == m_Clip) return;
    Stop();
    m_Clip = std::move(clip);
    m_Source = kVIDEO_SOURCE::VideoClip;
}

void VideoPlayer::SetUrl(std::string url) {
    if (m_Source == kVIDEO_SOURCE::Url && url == m_Url) return;
    Stop();
    m_Url = std::move(url);
    m_Source = kVIDEO_SOURCE::Url;
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
    if (std::isfinite(speed)) m_Speed = std::clamp(speed, 0.0f, 10.0f);
}

void VideoPlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    m_Time = std::max(seconds, 0.0);
    // Before preparation the length is unknown, so only the lower bound holds; Tick applies the
    // upper one after Resolve.
    if (m_Prepared) m_Time = std::min(m_Time, m_Length);
    // Play rewinds when this flag is set; clearing it makes playback go on from the chosen
    // position.
    m_AtEnd = false;
}

long VideoPlayer::Frame() const { return m_Prepared ? static_cast<long>(std::floor(m_Time * m_FrameRate)) : -1; }

long VideoPlayer::FrameCount() const { return m_Prepared ? std::lround(m_Length * m_FrameRate) : 0; }

void VideoPlayer::Prepare() {
    if (m_Prepared || m_Preparing) return;
    m_Preparing = true;
}

void VideoPlayer::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("VideoPlayer '" + Name() + "': cannot play while disabled");
        return;
    }
    if (!m_Prepared) {
        // Tick consumes both flags: the first starts playback, the second starts the preparation
        // it depends on.
        m_PlayRequested = true;
        m_Preparing = true;
        return;
    }
    if (m_Playing) {
        m_Paused = false;
        return;
    }
    if (m_AtEnd) {
        m_Time = 0;
        m_AtEnd = false;
    }
    BeginPlayback();
}

void VideoPlayer::Pause() {
    // Before playback has begun this withdraws a waiting Play, while the preparation itself goes
    // on.
    if (m_Playing)
        m_Paused = true;
    else
        m_PlayRequested = false;
}

void VideoPlayer::Stop() {
    m_Preparing = false;
    m_Prepared = false;
    m_PlayRequested = false;
    m_Playing = false;
    m_Paused = false;
    m_AtEnd = false;
    m_Time = 0;
}

void VideoPlayer::BeginPlayback() {
    m_Playing = true;
    m_Paused = false;
    Started.Invoke(this);
}

bool VideoPlayer::Resolve(std::string& error) {
    if (m_Source == kVIDEO_SOURCE::VideoClip) {
        if (!m_Clip) {
            error = "VideoPlayer '" + Name() + "': no clip to play";
            return false;
        }
        m_Length = m_Clip->Length();
        m_Width = m_Clip->Width();
        m_Height = m_Clip->Height();
        m_FrameRate = m_Clip->FrameRate();
        return true;
    }
    std::string path = m_Url;
    if (path.rfind("file://", 0) == 0) path.erase(0, 7);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        error = "VideoPlayer '" + Name() + "': no video file at '" + m_Url + "'";
        return false;
    }
    m_Length = 0;
    m_Width = 0;
    m_Height = 0;
    m_FrameRate = 30;
    std::ifstream in(path + ".meta", std::ios::binary);
    // With exceptions turned off, malformed JSON gives a discarded value, which is no object, so
    // it is treated like a missing description.
    auto meta = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    // Minus one stands for a missing, non-numeric, non-finite or negative field, which leaves 0 as
    // a valid value.
    auto number = [&](const char* key) {
        auto it = meta.is_object() ? meta.find(key) : meta.end();
        return meta.is_object() && it != meta.end() && it->is_number() && std::isfinite(it->get<double>()) &&
                       it->get<double>() >= 0
                   ? it->get<double>()
                   : -1.0;
    };
    double length = number("length");
    double width = number("width");
    double height = number("height");
    if (length < 0 || width < 0 || height < 0) {
        Log::Warning("VideoPlayer '" + Name() + "': '" + path + "' has no readable description; it plays as length 0");
        return true;
    }
    m_Length = length;
    m_Width = static_cast<int>(width);
    m_Height = static_cast<int>(height);
    if (double rate = number("frameRate"); rate > 0) m_FrameRate = rate;
    return true;
}

void VideoPlayer::Tick(double seconds) {
    // A handler may destroy the player, so this reference is tested before members are touched
    // again after an event.
    Ref<VideoPlayer> self(this);
    if (m_Preparing) {
        m_Preparing = false;
        std::string error;
        if (!Resolve(error)) {
            m_PlayRequested = false;
            Log::Error(error);
            ErrorReceived.Invoke(this, error);
            return;
        }
        m_Prepared = true;
        m_Time = std::min(m_Time, m_Length);
        PrepareCompleted.Invoke(this);
        // A PrepareCompleted handler that calls Pause or Stop clears the request, and playback
        // then does not start.
        if (!self || !m_PlayRequested) return;
        m_PlayRequested = false;
        BeginPlayback();
        return;
    }
    if (!m_Playing || m_Paused) return;
    m_Time += seconds * m_Speed;
    if (m_Time < m_Length) return;
    long ends = 1;
    if (m_Looping && m_Length > 0) {
        // With length 2 and time 7 there are 3 wraps: the time becomes 1 and the event is raised
        // three times. The cap is applied before the cast, so a huge quotient still fits a long.
        double wraps = std::floor(m_Time / m_Length);
        m_Time -= wraps * m_Length;
        ends = static_cast<long>(std::min(wraps, static_cast<double>(kMAX_LOOPS_PER_FRAME)));
    } else {
        // Set before the event, so that a handler sees a stopped player and its Play starts over
        // from 0.
        m_Time = m_Length;
        m_Playing = false;
        m_AtEnd = true;
    }
    for (long i = 0; i < ends && self; ++i) LoopPointReached.Invoke(this);
}

} // namespace engine
