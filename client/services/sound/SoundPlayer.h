#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/content/BundleKind.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

// What a sound plays on; layers can be switched off.
enum class kSoundLayer { None = 0, Ingame = 1, BGM = 2, UI = 3, Direction = 4, CharVoice = 5 };
// What a player is for.
enum class kSoundType { None = 0, BGM = 1, Effect = 2, UI = 3, StoryEffect = 4, CharVoice = 5 };

// One audio source of the sound manager, playing sounds of the sound tables by
// id, with fades.
class SoundPlayer : public SBehaviour {
public:
    // Records the play, shows the object and plays `key` at its table volume
    // times `volume`, pitch 1, now or after `delay` seconds. A running fade goes on.
    void Play(int key, float volume, bool loop, bool isBundleClip, kBUNDLE bundleType, float delay);
    // Once, at the pitch `speed`.
    void Play(int key, float volume, float speed, bool isBundleClip, kBUNDLE bundleType);
    // A built-in clip by path at exactly `volume`, pitched to the time scale; ends a running fade.
    void Play(const std::string& path, float volume, bool loop);

    // Fades what plays out over half the time (or starts from silence), starts
    // `key` and fades it in to its volume over the other half.
    void PlayWithFade(int key, float volume, bool loop, float fadeTime, bool isBundleClip, kBUNDLE bundleType);
    // Fades out over the time, then stops.
    void StopWithFade(float fadeTime);
    // Completes a running fade at once, its remaining steps included.
    void StopFading();

    void Stop();
    // Remembers the position and pauses; Resume plays on from a position other than 0.
    void Pause();
    void Resume();

    // The table volume of the last id times `v`.
    void SetVolume(float v);
    void SetVolumeDirectly(float v);
    float GetVolume() const;

    bool IsPlaying() const;
    bool IsLooping() const;
    bool IsFading() const;
    // Position and clip length in seconds; false when not playing.
    bool TryGetPlayingInfo(float& playback, float& time) const;
    std::shared_ptr<engine::AudioClip> GetAudioClip() const;
    int GetKey() const { return m_Key; }

    // The clip of a sound row, loaded once per table and id.
    std::shared_ptr<engine::AudioClip> GetAudioClip(int key, bool isBundleClip);
    // 1 for id 0 or an id without a row, else the row's volume.
    static float GetTableVolume(int key, bool isBundleClip);

    kSoundLayer Layer() const { return m_Layer; }
    void SetLayer(kSoundLayer layer) { m_Layer = layer; }
    kSoundType Type() const { return m_Type; }
    void SetType(kSoundType type) { m_Type = type; }
    kBUNDLE AudioClipBundle() const { return m_AudioClipBundle; }
    engine::AudioSource* AudioSource();

    std::string m_AudioClipExtension;
    std::string m_AudioClipRootPath;

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    void BeginPlay(int key, float volume, bool loop, bool isBundleClip, kBUNDLE bundleType);
    // A tween of the source's volume to `to`.
    engine::TweenerPtr FadeVolume(float to, float duration);

    engine::Ref<engine::AudioSource> m_AudioSource;
    kBUNDLE m_AudioClipBundle = kBUNDLE::SFX;
    // A built-in clip and a pack clip may share an id, so the table is part of the key.
    std::map<std::pair<bool, int>, std::shared_ptr<engine::AudioClip>> m_DictOfAudioClip;
    kSoundLayer m_Layer = kSoundLayer::None;
    kSoundType m_Type = kSoundType::None;
    engine::SequencePtr m_Fading;
    int m_Key = 0;
    bool m_IsBundleClip = false;
    float m_Time = 0;
};
