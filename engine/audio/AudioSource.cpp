/*
 * Simulates playback as a small state machine per source. Play, PlayDelayed and UnPause put the
 * source on a shared playing list, which TickPlaying advances once a frame and prunes of sources
 * that no longer play. Pause and Stop only change the state, so a source may stay listed until the
 * next tick. A second list holds the sources that woke, for resets of the audio output.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Most sources of a scene sit stopped most frames; a stopped or paused source has nothing to advance.
std::vector<Ref<AudioSource>> g_Playing;
std::vector<Ref<AudioSource>> g_All;
size_t g_AllSwept = 0;
} // namespace

std::vector<Ref<AudioSource>>& AudioSource::All() { return g_All; }

void AudioSource::Awake() {
    // Hooked with the first source, as a frame system, before the updates.
    static const bool hooked = (Engine::AddSystem(kFRAME_PHASE::BeforeUpdate, [] { TickPlaying(); }), true);
    (void)hooked;
    // Ended sources leave the list whenever it has doubled since it was last swept.
    if (g_All.size() >= 64 && g_All.size() >= 2 * g_AllSwept) {
        // If 40 of 64 entries survive, the next sweep waits for 80, which keeps the cost per added
        // source small.
        std::erase_if(g_All, [](const Ref<AudioSource>& ref) { return !ref; });
        g_AllSwept = g_All.size();
    }
    g_All.emplace_back(this);
}

void AudioSource::Listen() {
    // A second entry would advance the source twice per frame.
    if (m_Listed) return;
    m_Listed = true;
    g_Playing.emplace_back(this);
}

void AudioSource::TickPlaying() {
    const float seconds = engine::Time::UnscaledDeltaTime();
    // A source that stops or pauses leaves the list; playing again brings it back.
    const size_t count = g_Playing.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        AudioSource* source = g_Playing[i].Get();
        if (!source) continue;
        if (source->IsPlaying() && ActiveAndEnabled(*source)) source->Advance(seconds);
        // Asked again because Advance may have ended the clip. Survivors are packed to the front
        // in order, and destroyed sources drop out.
        if (source->IsPlaying())
            g_Playing[kept++] = g_Playing[i];
        else
            source->m_Listed = false;
    }
    g_Playing.erase(g_Playing.begin() + static_cast<std::ptrdiff_t>(kept), g_Playing.begin() + static_cast<std::ptrdiff_t>(count));
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    // Stops before the swap, so the old position is not carried into the new clip.
    Stop();
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (std::isfinite(volume)) m_Volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isfinite(pitch)) m_Pitch = std::clamp(pitch, -3.0f, 3.0f);
}

float AudioSource::EffectiveVolume() const {
    if (m_Mute) return 0.0f;
    return m_Output ? m_Volume * m_Output->EffectiveVolume() : m_Volume;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    float length = m_Clip ? m_Clip->Length() : 0.0f;
    m_Time = std::clamp(seconds, 0.0f, length);
}

void AudioSource::Play() {
    if (!m_Clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource '" + Name() + "': cannot play while disabled");
        return;
    }
    // A paused source keeps its position and resumes; one still waiting drops the rest of its
    // delay.
    if (m_State == kSTATE::Playing || m_State == kSTATE::Delayed) m_Time = 0;
    m_DelayLeft = 0;
    m_State = kSTATE::Playing;
    Listen();
}

void AudioSource::PlayDelayed(float seconds) {
    // Written as a negation so that NaN also lands here. Stop comes first to make Play begin at 0
    // even from a pause.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Stop();
        Play();
        return;
    }
    if (!m_Clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource '" + Name() + "': cannot play while disabled");
        return;
    }
    m_Time = 0;
    m_DelayLeft = seconds;
    m_State = kSTATE::Delayed;
    Listen();
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    // Remembers Delayed as well, so UnPause continues the remaining wait.
    m_StateBeforePause = m_State;
    m_State = kSTATE::Paused;
}

void AudioSource::UnPause() {
    if (m_State != kSTATE::Paused) return;
    m_State = m_StateBeforePause;
    // A tick during the pause took the source off the list.
    Listen();
}

void AudioSource::Stop() {
    m_State = kSTATE::Stopped;
    m_Time = 0;
    m_DelayLeft = 0;
}

void AudioSource::Advance(float seconds) {
    if (m_State == kSTATE::Delayed) {
        m_DelayLeft -= seconds;
        if (m_DelayLeft > 0) return;
        // The part of the frame beyond the delay is played: with 0.01 s left and a 0.03 s frame,
        // the clip advances by 0.02 s.
        seconds = -m_DelayLeft;
        m_DelayLeft = 0;
        m_State = kSTATE::Playing;
    }
    if (m_State != kSTATE::Playing) return;
    if (!m_Clip) {
        Stop();
        return;
    }
    float length = m_Clip->Length();
    m_Time += seconds * std::fabs(m_Pitch);
    if (m_Time < length) return;
    // A loop keeps the overshoot: 5.5 s in a 2 s clip becomes 1.5. Zero length is handled apart,
    // as fmod by 0 gives NaN.
    if (!m_Loop)
        Stop();
    else
        m_Time = length > 0 ? std::fmod(m_Time, length) : 0.0f;
}

} // namespace engine
