#pragma once
#include <string>

#include "engine/assets/AssetLoaders.h"

namespace engine {

enum class kRENDER_TEXTURE_FORMAT { ARGB32, ARGBHalf, ARGBFloat, RGB565, R8, RHalf, RFloat, Depth, Default };
enum class kFILTER_MODE { Point, Bilinear, Trilinear };
enum class kTEXTURE_WRAP_MODE { Repeat, Clamp, Mirror, MirrorOnce };

struct RenderTextureDescriptor {
    int Width = 0;
    int Height = 0;
    kRENDER_TEXTURE_FORMAT Format = kRENDER_TEXTURE_FORMAT::ARGB32;
    int DepthBufferBits = 0;  // 0, 16, 24 or 32
    int MsaaSamples = 1;      // 1, 2, 4 or 8
    bool operator==(const RenderTextureDescriptor&) const = default;
};

// A texture a camera or a video player draws into; here a description and a created flag.
// Texture properties of materials hold it beside the packs' Texture2D, as an AssetObject.
class RenderTexture : public AssetObject {
public:
    RenderTexture(std::string name, const RenderTextureDescriptor& descriptor);
    RenderTexture(std::string name, int width, int height, int depthBufferBits = 0,
                  kRENDER_TEXTURE_FORMAT format = kRENDER_TEXTURE_FORMAT::ARGB32);
    ~RenderTexture() override;

    const RenderTextureDescriptor& Descriptor() const { return m_Descriptor; }
    int Width() const { return m_Descriptor.Width; }
    int Height() const { return m_Descriptor.Height; }
    kRENDER_TEXTURE_FORMAT Format() const { return m_Descriptor.Format; }
    int Depth() const { return m_Descriptor.DepthBufferBits; }
    int AntiAliasing() const { return m_Descriptor.MsaaSamples; }

    // The description can change only while the texture is not created; otherwise an error is
    // logged and nothing changes. Returns whether it changed.
    bool SetDescriptor(const RenderTextureDescriptor& descriptor);
    bool SetSize(int width, int height);
    bool SetFormat(kRENDER_TEXTURE_FORMAT format);
    bool SetDepth(int depthBufferBits);
    bool SetAntiAliasing(int samples);

    kFILTER_MODE FilterMode() const { return m_FilterMode; }
    void SetFilterMode(kFILTER_MODE mode) { m_FilterMode = mode; }
    kTEXTURE_WRAP_MODE WrapMode() const { return m_WrapMode; }
    void SetWrapMode(kTEXTURE_WRAP_MODE mode) { m_WrapMode = mode; }
    int AnisoLevel() const { return m_AnisoLevel; }
    void SetAnisoLevel(int level) { m_AnisoLevel = level < 0 ? 0 : level; }
    float MipMapBias() const { return m_MipMapBias; }
    void SetMipMapBias(float bias) { m_MipMapBias = bias; }

    // Allocates the texture. False (logged) when the description is invalid: a non-positive
    // size, a depth other than 0/16/24/32 or a sample count other than 1/2/4/8.
    bool Create();
    void Release() { m_Created = false; }
    bool IsCreated() const { return m_Created; }

    static bool IsValid(const RenderTextureDescriptor& descriptor);

private:
    bool CanChange(const char* what) const;

    RenderTextureDescriptor m_Descriptor;
    kFILTER_MODE m_FilterMode = kFILTER_MODE::Bilinear;
    kTEXTURE_WRAP_MODE m_WrapMode = kTEXTURE_WRAP_MODE::Clamp;
    int m_AnisoLevel = 1;
    float m_MipMapBias = 0;
    bool m_Created = false;
};

} // namespace engine
