#pragma once
#include "engine/core/Event.h"

namespace engine {

enum class kSPEAKER_MODE { Mono, Stereo, Quad, Surround, Mode5point1, Mode7point1 };

struct AudioConfiguration {
    int SampleRate = 48000;
    kSPEAKER_MODE SpeakerMode = kSPEAKER_MODE::Stereo;
    int DspBufferSize = 1024;
    int NumRealVoices = 32;
    int NumVirtualVoices = 512;
    bool operator==(const AudioConfiguration&) const = default;
};

// The audio output's configuration. Engine::Reset restores the defaults.
class AudioSettings {
public:
    static AudioConfiguration GetConfiguration();
    // Re-opens the output with the configuration. As on a real device, every source that was
    // playing, waiting or paused is stopped; callers restart what they want to hear. False, and
    // nothing changes, for a configuration with a non-positive rate, buffer or voice count.
    static bool Reset(const AudioConfiguration& configuration);
    // How many times the output was reset since start (or since Engine::Reset).
    static int ResetCount();

    // Raised after each successful Reset with false (the device itself did not change). Engine::Reset
    // drops the handlers.
    static Event<bool>& OnAudioConfigurationChanged();
};

} // namespace engine
