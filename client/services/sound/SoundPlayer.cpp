/*
 * Plays one sound at a time on an audio source and moves its volume with tween sequences. The id
 * overloads of Play share BeginPlay, which sets volume, loop and clip; each then sets the pitch
 * and starts the source. At most one fade is held in m_Fading, and StopFading finishes it at once,
 * callbacks included, before another fade replaces it. Non-const methods create the source when it
 * is missing, while const queries only read it and answer silence or null without one.
 */
#include "client/services/sound/SoundPlayer.h"

#include "client/data/tables/SoundData.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"

void SoundPlayer::Awake() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) source = GetSceneObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    m_AudioSource = source;
}

engine::AudioSource* SoundPlayer::AudioSource() {
    // Covers calls that arrive before Awake has run, so the source exists before its first use.
    if (!m_AudioSource) Awake();
    return m_AudioSource.Get();
}

namespace {
const SoundData* Row(int key, bool isBundleClip) {
    return isBundleClip ? SoundTables::Instance()->GetSoundData(key) : SoundTables::Instance()->GetLocalSoundData(key);
}
} // namespace

float SoundPlayer::GetTableVolume(int key, bool isBundleClip) {
    if (key == 0) return 1.0f;
    const SoundData* row = Row(key, isBundleClip);
    return row ? row->AudioClipVolume() : 1.0f;
}

std::shared_ptr<engine::AudioClip> SoundPlayer::GetAudioClip(int key, bool isBundleClip) {
    auto cacheKey = std::make_pair(isBundleClip, key);
    if (auto it = m_DictOfAudioClip.find(cacheKey); it != m_DictOfAudioClip.end()) return it->second;
    const SoundData* row = Row(key, isBundleClip);
    if (!row) return nullptr;
    auto clip = ResourcesLoad::LoadAudioClip(*row, isBundleClip);
    // Only a successful load is kept, so a clip that failed to load is tried again at the next
    // request. The cache belongs to this player and isn't shared with others.
    if (clip) m_DictOfAudioClip.emplace(cacheKey, clip);
    return clip;
}

// Leaves a running fade alone on purpose: PlayWithFade reaches this code from inside its own
// sequence, and ending the fade here would complete the sequence that made the call.
void SoundPlayer::BeginPlay(int key, float volume, bool loop, bool isBundleClip, kBUNDLE bundleType) {
    m_Key = key;
    m_IsBundleClip = isBundleClip;
    m_AudioClipBundle = bundleType;
    Show();
    engine::AudioSource* source = AudioSource();
    // A table volume of 0.8 and a passed volume of 0.5 give the source 0.4.
    source->SetVolume(GetTableVolume(key, isBundleClip) * volume);
    source->SetLoop(loop);
    source->SetClip(GetAudioClip(key, isBundleClip));
}

void SoundPlayer::Play(int key, float volume, bool loop, bool isBundleClip, kBUNDLE bundleType, float delay) {
    BeginPlay(key, volume, loop, isBundleClip, bundleType);
    engine::AudioSource* source = AudioSource();
    // The player is reused, so the pitch left by a play at another speed has to be put back.
    source->SetPitch(1.0f);
    if (delay == 0)
        source->Play();
    else
        source->PlayDelayed(delay);
}

void SoundPlayer::Play(int key, float volume, float speed, bool isBundleClip, kBUNDLE bundleType) {
    BeginPlay(key, volume, false, isBundleClip, bundleType);
    engine::AudioSource* source = AudioSource();
    source->SetPitch(speed);
    source->Play();
}

void SoundPlayer::Play(const std::string& path, float volume, bool loop) {
    // Key 0 has a table volume of 1, so a later SetVolume applies its value unscaled.
    m_Key = 0;
    m_IsBundleClip = false;
    Show();
    StopFading();
    engine::AudioSource* source = AudioSource();
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->SetClip(ResourceManager::LoadResource<engine::AudioClip>(path));
    source->SetPitch(engine::Time::TimeScale());
    source->Play();
}

void SoundPlayer::PlayWithFade(int key, float volume, bool loop, float fadeTime, bool isBundleClip, kBUNDLE bundleType) {
    m_Key = key;
    m_IsBundleClip = isBundleClip;
    // Worked out now because the callback starts the sound at volume 0, and the last step needs
    // the real goal.
    float target = GetTableVolume(key, isBundleClip) * volume;
    Show();
    StopFading();
    engine::AudioSource* source = AudioSource();
    // With a fadeTime of 1, a playing source fades out for 0.5 seconds and the new sound fades in
    // for 0.5. An idle source has no first step, so the new sound starts at once and reaches its
    // volume after 0.5 seconds.
    float half = fadeTime / 2;
    m_Fading = engine::TweenEngine::CreateSequence();
    m_Fading->SetLink(GetSceneObject());
    if (source->IsPlaying())
        m_Fading->Append(FadeVolume(0.0f, half)->SetEase(engine::kEASE::OutQuad));
    else
        source->SetVolume(0);
    engine::Ref<SoundPlayer> self = this;
    m_Fading->AppendCallback([self, key, loop, isBundleClip, bundleType] {
        // The reference is empty if the player was destroyed meanwhile, and then nothing is
        // played.
        if (self) self->Play(key, 0.0f, loop, isBundleClip, bundleType, 0.0f);
    });
    m_Fading->Append(FadeVolume(target, half)->SetEase(engine::kEASE::InQuad));
    m_Fading->Play();
}

void SoundPlayer::StopWithFade(float fadeTime) {
    StopFading();
    engine::AudioSource* source = AudioSource();
    m_Fading = engine::TweenEngine::CreateSequence();
    m_Fading->SetLink(GetSceneObject());
    if (source->IsPlaying())
        m_Fading->Append(FadeVolume(0.0f, fadeTime)->SetEase(engine::kEASE::OutSine));
    else
        source->SetVolume(0);
    engine::Ref<SoundPlayer> self = this;
    // The source is stopped only after the fade has ended, so the sound isn't cut while audible.
    m_Fading->OnComplete([self] {
        if (self) self->Stop();
    });
    m_Fading->Play();
}

engine::TweenerPtr SoundPlayer::FadeVolume(float to, float duration) {
    engine::Ref<engine::AudioSource> source = AudioSource();
    // The tween holds a reference that can become empty: once the source is gone it reads 0 and
    // writes nothing.
    return engine::TweenEngine::To<float>([source] { return source ? source->Volume() : 0.0f; },
                                          [source](float v) {
                                              if (source) source->SetVolume(v);
                                          },
                                          to, duration);
}

void SoundPlayer::StopFading() {
    if (m_Fading && m_Fading->IsActive() && m_Fading->IsPlaying()) {
        // Forget it first: the steps completed now may start a new play.
        engine::SequencePtr fading = std::move(m_Fading);
        m_Fading = nullptr;
        // Completing may call Stop, which calls StopFading again; with m_Fading already empty that
        // inner call does nothing.
        fading->Complete(true);
    }
}

void SoundPlayer::Stop() {
    // Done before looking at the source, because finishing a PlayWithFade starts its sound, which
    // must be stopped too.
    StopFading();
    engine::AudioSource* source = AudioSource();
    if (source->IsPlaying()) {
        source->Stop();
        m_Time = 0;
    }
}

void SoundPlayer::Pause() {
    engine::AudioSource* source = AudioSource();
    m_Time = source->Time();
    source->Pause();
}

void SoundPlayer::Resume() {
    engine::AudioSource* source = AudioSource();
    // A position of 0 means there is nothing to continue, so players that were idle at the pause
    // stay silent.
    if (m_Time != 0) {
        source->SetTime(m_Time);
        source->Play();
    }
    // Cleared so that a second Resume doesn't jump back to the old position.
    m_Time = 0;
}

// Takes the layer and master product and applies the table volume again, keeping the relative
// loudness of the current sound.
void SoundPlayer::SetVolume(float v) { AudioSource()->SetVolume(GetTableVolume(m_Key, m_IsBundleClip) * v); }

void SoundPlayer::SetVolumeDirectly(float v) { AudioSource()->SetVolume(v); }

float SoundPlayer::GetVolume() const {
    engine::AudioSource* source = m_AudioSource.Get();
    return source ? source->Volume() : 0.0f;
}

bool SoundPlayer::IsPlaying() const {
    engine::AudioSource* source = m_AudioSource.Get();
    return source && source->IsPlaying();
}

bool SoundPlayer::IsLooping() const {
    engine::AudioSource* source = m_AudioSource.Get();
    return source && source->Loop();
}

bool SoundPlayer::IsFading() const { return m_Fading && m_Fading->IsActive() && m_Fading->IsPlaying(); }

bool SoundPlayer::TryGetPlayingInfo(float& playback, float& time) const {
    playback = 0;
    time = 0;
    engine::AudioSource* source = m_AudioSource.Get();
    if (!source || !source->IsPlaying()) return false;
    playback = source->Time();
    // Here time is the clip's full length, 0 without a clip, and playback is the position in it.
    time = source->Clip() ? source->Clip()->Length() : 0.0f;
    return true;
}

std::shared_ptr<engine::AudioClip> SoundPlayer::GetAudioClip() const {
    engine::AudioSource* source = m_AudioSource.Get();
    return source ? source->Clip() : nullptr;
}
