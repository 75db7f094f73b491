#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "client/services/sound/SoundPlayer.h"

// Plays a configured sound when a control is used or, automatically, when enabled.
class SoundJukebox : public SBehaviour {
public:
    enum class kPlayMethod { Manually = 0, Automatically = 1 };

    kPlayMethod PlayMethod = kPlayMethod::Manually;
    kSoundLayer SoundLayer = kSoundLayer::UI;
    int SoundIndex = 0;
    bool IsBundleClip = true;
    bool IsLooping = false;
    bool ForceVolume = false;
    float Volume = 1;

    void PlaySound();
    // Nothing for 0; effects, interface sounds and music by the layer, nothing for other layers.
    void PlaySound(int soundIndex);

protected:
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
};

// Bound to a button's press on its template.
class ButtonJukebox : public SoundJukebox {};

class ToggleJukebox : public SoundJukebox {
public:
    bool LastToggleOn = false;

    using SoundJukebox::PlaySound;
    // Plays only when the toggle turns on.
    void PlaySound(bool isOn);
};

class SliderJukebox : public SoundJukebox {
public:
    // Played when the value falls.
    int SoundIndexB = 0;

    // Plays SoundIndex when the value rose and SoundIndexB when it fell.
    void NotifiySliderValue(float value);
    void SetSliderValue(float value) { m_BeforeSliderValue = value; }

private:
    float m_BeforeSliderValue = 0;
};
