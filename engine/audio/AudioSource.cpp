#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/LiveInstances.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AudioSource::Tick(AudioSource& source) { source.Advance(engine::Time::UnscaledDeltaTime()); }

void AudioSource::Awake() { LiveInstances<AudioSource>::Add(this, &AudioSource::Tick); }

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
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
    if (m_State == kSTATE::Playing || m_State == kSTATE::Delayed) m_Time = 0;
    m_DelayLeft = 0;
    m_State = kSTATE::Playing;
}

void AudioSource::PlayDelayed(float seconds) {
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
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    m_StateBeforePause = m_State;
    m_State = kSTATE::Paused;
}

void AudioSource::UnPause() {
    if (m_State == kSTATE::Paused) m_State = m_StateBeforePause;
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
    if (!m_Loop)
        Stop();
    else
        m_Time = length > 0 ? std::fmod(m_Time, length) : 0.0f;
}

} // namespace engine
