#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderPass.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

// Copies what the camera has drawn so far into a texture published under a
// global shader property, then draws a filtered set of objects whose materials
// may sample that copy.
class CustomGrabPassFeature : public engine::ScriptableRendererFeature {
public:
    struct Settings {
        std::string Texture2DPropertyName = "_CustomCameraTexture";
        int passEvent = engine::RenderPassEvent::BeforeRenderingPostProcessing;
        engine::kDOWNSAMPLING downsamplingMethod = engine::kDOWNSAMPLING::None;
        int layerMask = -1;
        std::vector<std::string> shaderTagStrings{"UniversalForward", "SRPDefaultUnlit"};
    };

    class GrabPass : public engine::ScriptableRenderPass {
    public:
        static constexpr const char* PASS_NAME = "CustomGrabPass";

        GrabPass(int passEvent, std::string globalProperty, engine::kDOWNSAMPLING downsamplingMethod);

        // The copy's description for a camera target.
        static engine::RenderTextureDescriptor CopyDescriptor(engine::RenderTextureDescriptor target,
                                                              engine::kDOWNSAMPLING downsamplingMethod);

        void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) override;
        void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& descriptor) override;
        void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

        const std::shared_ptr<engine::RenderTexture>& Destination() const { return _destination; }

    private:
        std::string _globalProperty;
        engine::kDOWNSAMPLING _downsamplingMethod;
        // Kept across frames; made again only when the camera's target changes.
        std::shared_ptr<engine::RenderTexture> _destination;
    };

    class FilteredRenderPass : public engine::ScriptableRenderPass {
    public:
        FilteredRenderPass(int passEvent, std::vector<std::string> shaderTagIdList, int layerMask);

        void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) override;
        void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& descriptor) override;
        // Draws nothing without shader tags.
        void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

        const std::vector<std::string>& ShaderTags() const { return _shaderTagIdList; }
        const engine::FilteringSettings& Filtering() const { return _filteringSettings; }

    private:
        std::vector<std::string> _shaderTagIdList;
        engine::FilteringSettings _filteringSettings;
        engine::TextureRef _cameraColorTargetHandle;
    };

    explicit CustomGrabPassFeature(std::string name = "CustomGrabPassFeature");
    CustomGrabPassFeature(std::string name, Settings settings);

    // Builds both passes from the settings; empty shader tags are skipped.
    void Create() override;
    // Both passes, grab first, for every camera but preview and reflection ones.
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;

    const Settings& GetSettings() const { return _settings; }
    GrabPass* GetGrabPass() const { return _grabPass.get(); }
    FilteredRenderPass* GetRenderPass() const { return _renderPass.get(); }

private:
    Settings _settings;
    std::unique_ptr<GrabPass> _grabPass;
    std::unique_ptr<FilteredRenderPass> _renderPass;
};
