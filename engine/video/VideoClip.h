#pragma once
#include <string>

#include "engine/assets/AssetLoaders.h"

namespace engine {

// A video known by its description; there are no frames.
class VideoClip : public AssetObject {
public:
    // Negative or non-finite numbers read as 0; a frame rate of 0 or less as 30.
    VideoClip(std::string name, double lengthSeconds, int width, int height, std::string originalPath = {},
              double frameRate = 30.0);
    ~VideoClip() override;

    double Length() const { return m_Length; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // The path the clip was made from (its asset path when loaded from a pack).
    const std::string& OriginalPath() const { return m_OriginalPath; }
    double FrameRate() const { return m_FrameRate; }
    long FrameCount() const;

    // Registers the pack loader for video assets: index fields "length" (seconds), "width" and
    // "height" (required), "frameRate" (optional). Runs by itself when this file is linked in;
    // calling it again is harmless.
    static void RegisterAssetLoader();

private:
    double m_Length;
    int m_Width;
    int m_Height;
    std::string m_OriginalPath;
    double m_FrameRate;
};

} // namespace engine
