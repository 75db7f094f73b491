#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays a clip in the game's mind: it keeps the position and the playing state and ends by
// itself after the clip's length unless it loops. Playback runs on unscaled time (a time scale
// of 0 does not hold it), faster or slower by the pitch, and advances at the start of each frame.
// Disabling the source or deactivating its object stops it.
class AudioSource : public Behaviour {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    // A different clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return m_Volume; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch);  // clamped to [-3, 3]; a negative pitch plays at its size
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    // Plays whenever the source is enabled, as the well-known engines do (default on).
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return m_Output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { m_Output = std::move(group); }
    // Volume as heard: 0 when muted, else the volume times the output group's gain.
    float EffectiveVolume() const;

    // Position in the clip, seconds. Setting clamps to [0, length].
    float Time() const { return m_Time; }
    void SetTime(float seconds);

    // True while playing or waiting out a delay; false while paused.
    bool IsPlaying() const { return m_State == kSTATE::Playing || m_State == kSTATE::Delayed; }
    bool IsPaused() const { return m_State == kSTATE::Paused; }

    // Plays from the current position, or from the start when it already plays. Without a clip
    // nothing plays; on a disabled source a warning is logged.
    void Play();
    // Starts from the beginning after the given unscaled seconds.
    void PlayDelayed(float seconds);
    void Pause();
    void UnPause();
    // Back to the start.
    void Stop();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSettings;
    enum class kSTATE { Stopped, Delayed, Playing, Paused };

    // The sources that may be playing: the frame advances those alone.
    static void TickPlaying();
    void Listen();
    void Advance(float seconds);
    // Every source that woke, for AudioSettings.
    static std::vector<Ref<AudioSource>>& All();

    std::shared_ptr<AudioClip> m_Clip;
    std::shared_ptr<AudioMixerGroup> m_Output;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_PlayOnAwake = true;
    float m_Time = 0;
    float m_DelayLeft = 0;
    kSTATE m_State = kSTATE::Stopped;
    kSTATE m_StateBeforePause = kSTATE::Playing;
    bool m_Listed = false;
};

} // namespace engine
