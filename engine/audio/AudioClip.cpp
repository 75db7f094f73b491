/*
 * Builds clips from a pack's index entry alone, reading no audio data. A static initialiser
 * registers the loader, which rejects an entry without a usable length and falls back for the
 * other fields; the constructor then forces what is left into range.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : AssetObject(std::move(name)),
      m_Length(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0f),
      m_Frequency(frequency > 0 ? frequency : 1),
      m_Channels(channels > 0 ? channels : 1) {}

AudioClip::~AudioClip() = default;

// Computed in double and rounded to nearest: 1.5 seconds at 44100 gives 66150. The count is per
// channel.
int AudioClip::Samples() const { return static_cast<int>(std::lround(static_cast<double>(m_Length) * m_Frequency)); }

namespace {
std::shared_ptr<AudioClip> LoadAudioClip(const AssetBytes& asset, std::string& error) {
    auto length = asset.Info.find("length");
    if (length == asset.Info.end() || !length->is_number() || !std::isfinite(length->get<double>()) ||
        length->get<double>() < 0) {
        error = "audio clip '" + std::string(asset.Path) + "' has no valid 'length'";
        return nullptr;
    }
    // A missing or non-integer field takes the fallback. An integer 0 passes through, and the
    // constructor makes it 1.
    auto readInt = [&](const char* key, int fallback) {
        auto it = asset.Info.find(key);
        return it != asset.Info.end() && it->is_number_integer() ? it->get<int>() : fallback;
    };
    return std::make_shared<AudioClip>(std::string(asset.Name), length->get<float>(), readInt("frequency", 44100),
                                       readInt("channels", 2));
}

// Whatever loads an AudioClip from a pack names its type, which links this file and runs this.
[[maybe_unused]] const bool g_Registered = (AudioClip::RegisterAssetLoader(), true);
} // namespace

void AudioClip::RegisterAssetLoader() {
    AssetLoaders::Register<AudioClip>(kASSET_KIND::Audio, &LoadAudioClip);
}

} // namespace engine
