/*
 * Builds video descriptions from the index fields of pack assets. The flag at namespace scope
 * calls RegisterAssetLoader during static initialisation, which hands LoadVideoClip to
 * AssetLoaders. The loader refuses an entry whose required fields are missing or of the wrong
 * kind, and the constructor replaces what is still out of range, so the numbers a clip holds are
 * finite and not negative.
 */
#include "engine/video/VideoClip.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

// The finite test is needed beside the sign test because infinity is greater than 0.
VideoClip::VideoClip(std::string name, double lengthSeconds, int width, int height, std::string originalPath,
                     double frameRate)
    : AssetObject(std::move(name)),
      m_Length(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0),
      m_Width(width > 0 ? width : 0),
      m_Height(height > 0 ? height : 0),
      m_OriginalPath(std::move(originalPath)),
      m_FrameRate(std::isfinite(frameRate) && frameRate > 0 ? frameRate : 30.0) {}

VideoClip::~VideoClip() = default;

// Rounded, so that a product just under a whole number keeps its last frame; 2.5 s at 30 gives 75.
long VideoClip::FrameCount() const { return std::lround(m_Length * m_FrameRate); }

namespace {
std::shared_ptr<VideoClip> LoadVideoClip(const AssetBytes& asset, std::string& error) {
    const auto& info = asset.Info;
    auto length = info.find("length");
    auto width = info.find("width");
    auto height = info.find("height");
    // Each iterator is compared with end() before it is read, so the order within each group
    // matters.
    bool ok = length != info.end() && length->is_number() && std::isfinite(length->get<double>()) &&
              length->get<double>() >= 0 && width != info.end() && width->is_number_integer() && width->get<int>() >= 0 &&
              height != info.end() && height->is_number_integer() && height->get<int>() >= 0;
    if (!ok) {
        error = "video clip '" + std::string(asset.Path) + "' needs a 'length' and a whole 'width' and 'height'";
        return nullptr;
    }
    auto rate = info.find("frameRate");
    // A missing or non-numeric rate does not fail the load.
    double frameRate = rate != info.end() && rate->is_number() ? rate->get<double>() : 30.0;
    return std::make_shared<VideoClip>(std::string(asset.Name), length->get<double>(), width->get<int>(),
                                       height->get<int>(), std::string(asset.Path), frameRate);
}

// Whatever loads a VideoClip from a pack names its type, which links this file and runs this.
[[maybe_unused]] const bool g_Registered = (VideoClip::RegisterAssetLoader(), true);
} // namespace

void VideoClip::RegisterAssetLoader() {
    AssetLoaders::Register<VideoClip>(kASSET_KIND::Video, &LoadVideoClip);
}

} // namespace engine
