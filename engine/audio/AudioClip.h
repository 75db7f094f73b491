#pragma once
#include <string>

#include "engine/assets/AssetLoaders.h"

namespace engine {

// A sound known by its name and length; there are no samples.
class AudioClip : public AssetObject {
public:
    // A negative or non-finite length reads as 0; frequency and channels below 1 as 1.
    AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 2);
    ~AudioClip() override;

    float Length() const { return m_Length; }
    int Frequency() const { return m_Frequency; }
    int Channels() const { return m_Channels; }
    int Samples() const;

    // Registers the pack loader for audio assets: index fields "length" (seconds, required),
    // "frequency" and "channels" (optional). Runs by itself when this file is linked in;
    // calling it again is harmless.
    static void RegisterAssetLoader();

private:
    float m_Length;
    int m_Frequency;
    int m_Channels;
};

} // namespace engine
