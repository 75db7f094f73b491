/*
 * Turns control events into SoundManager calls: PlaySound(int) skips id 0 and routes the others by
 * SoundLayer. The toggle and slider variants compare with the state they last saw, so a repeated
 * value stays silent.
 */
#include "client/services/sound/SoundJukebox.h"

#include <optional>

#include "client/services/sound/SoundManager.h"

void SoundJukebox::PlaySound() { PlaySound(SoundIndex); }

void SoundJukebox::PlaySound(int soundIndex) {
    if (soundIndex == 0) return;
    std::optional<float> volume;
    // Without ForceVolume the optional stays empty and Volume is ignored.
    if (ForceVolume) volume = Volume;
    switch (SoundLayer) {
    case kSoundLayer::Ingame:
        SoundManager::Instance()->PlayEffect(soundIndex, IsBundleClip, IsLooping, volume);
        break;
    case kSoundLayer::UI:
        SoundManager::Instance()->PlayUI(soundIndex, IsBundleClip, IsLooping, volume);
        break;
    case kSoundLayer::BGM:
        SoundManager::Instance()->PlayBGM(soundIndex, IsBundleClip, volume, 0);
        break;
    default:
        break;
    }
}

void SoundJukebox::OnEnable() {
    if (PlayMethod == kPlayMethod::Automatically) PlaySound(SoundIndex);
}

void ToggleJukebox::PlaySound(bool isOn) {
    if (isOn && !LastToggleOn) SoundJukebox::PlaySound(SoundIndex);
    LastToggleOn = isOn;
}

void SliderJukebox::NotifiySliderValue(float value) {
    // Moving from 0.5 to 0.7 plays SoundIndex, then from 0.7 to 0.2 SoundIndexB.
    if (value != m_BeforeSliderValue) SoundJukebox::PlaySound(value > m_BeforeSliderValue ? SoundIndex : SoundIndexB);
    m_BeforeSliderValue = value;
}
