/*
 * A render texture here is a description guarded by a created flag. Setters store values unchecked
 * while the flag is off, Create validates the whole description and turns the flag on, and Release
 * turns it off so that changes are possible again.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"

namespace engine {

RenderTexture::RenderTexture(std::string name, const RenderTextureDescriptor& descriptor)
    : AssetObject(std::move(name)), m_Descriptor(descriptor) {}

// Delegates with a sample count of 1. The descriptor is filled by position, so its field order
// must stay width, height, format, depth, samples.
RenderTexture::RenderTexture(std::string name, int width, int height, int depthBufferBits, kRENDER_TEXTURE_FORMAT format)
    : RenderTexture(std::move(name), RenderTextureDescriptor{width, height, format, depthBufferBits, 1}) {}

RenderTexture::~RenderTexture() = default;

// Judges only sizes, depth bits and samples; the format is not looked at. For example, 256 x 256
// with depth 24 and 4 samples passes, while 3 samples fails.
bool RenderTexture::IsValid(const RenderTextureDescriptor& d) {
    bool depth = d.DepthBufferBits == 0 || d.DepthBufferBits == 16 || d.DepthBufferBits == 24 || d.DepthBufferBits == 32;
    bool samples = d.MsaaSamples == 1 || d.MsaaSamples == 2 || d.MsaaSamples == 4 || d.MsaaSamples == 8;
    return d.Width > 0 && d.Height > 0 && depth && samples;
}

// Shared gate of all the description setters; the word passed in only completes the logged
// message.
bool RenderTexture::CanChange(const char* what) const {
    if (!m_Created) return true;
    Log::Error("RenderTexture '" + Name() + "': cannot change the " + what + " of a created texture; release it first");
    return false;
}

bool RenderTexture::SetDescriptor(const RenderTextureDescriptor& descriptor) {
    if (!CanChange("description")) return false;
    m_Descriptor = descriptor;
    return true;
}

bool RenderTexture::SetSize(int width, int height) {
    if (!CanChange("size")) return false;
    m_Descriptor.Width = width;
    m_Descriptor.Height = height;
    return true;
}

bool RenderTexture::SetFormat(kRENDER_TEXTURE_FORMAT format) {
    if (!CanChange("format")) return false;
    m_Descriptor.Format = format;
    return true;
}

bool RenderTexture::SetDepth(int depthBufferBits) {
    if (!CanChange("depth")) return false;
    m_Descriptor.DepthBufferBits = depthBufferBits;
    return true;
}

bool RenderTexture::SetAntiAliasing(int samples) {
    if (!CanChange("sample count")) return false;
    m_Descriptor.MsaaSamples = samples;
    return true;
}

bool RenderTexture::Create() {
    // Calling again on a created texture succeeds without another check, since the description
    // cannot have changed in the meantime.
    if (m_Created) return true;
    if (!IsValid(m_Descriptor)) {
        Log::Error("RenderTexture '" + Name() + "': invalid description (" + std::to_string(m_Descriptor.Width) + " x " +
                   std::to_string(m_Descriptor.Height) + ", depth " + std::to_string(m_Descriptor.DepthBufferBits) +
                   ", samples " + std::to_string(m_Descriptor.MsaaSamples) + ")");
        // The flag stays off after a failure, so the description can be corrected and Create tried
        // again.
        return false;
    }
    m_Created = true;
    return true;
}

} // namespace engine
