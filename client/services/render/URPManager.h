#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/core/Constants.h"
#include "client/foundation/core/Singleton.h"
#include "engine/render/RenderPipeline.h"

// Switches named render features of the main renderer (index 0) and of the UI
// renderer (index 2) at run time, and gives them back the switches they had
// when first read once the application quits.
class URPManager : public SingletonGameObject<URPManager> {
public:
    static constexpr const char* kMOSAIC = "Mosaic";
    static constexpr const char* kMOSAIC_RENDER_FEATURE = "MosaicRenderFeature";

    // One renderer of the current pipeline and the switches of its features as first read.
    class PipelineRenderer {
    public:
        explicit PipelineRenderer(int rendererIndex);

        // The current pipeline asset, cached once found; null without one.
        engine::RenderPipelineAsset* RenderPipelineAsset();
        // The renderer's features, read (with a snapshot of their switches) when not yet cached.
        const std::vector<std::shared_ptr<engine::ScriptableRendererFeature>>& RendererFeatures();
        // Every feature of the snapshot gets its recorded switch back.
        void RevertChanges();

    private:
        std::shared_ptr<engine::RenderPipelineAsset> m_RenderPipelineAsset;
        engine::ScriptableRendererData* m_Renderer = nullptr;
        std::vector<std::shared_ptr<engine::ScriptableRendererFeature>> m_RendererFeatures;
        std::map<std::shared_ptr<engine::ScriptableRendererFeature>, bool> m_RendererFeaturesSnapshot;
    };

    void SetActiveRenderFeatureDefault(const std::string& featureName, bool isActive);
    void SetActiveRenderFeatureUI(const std::string& featureName, bool isActive);
    // The first feature of that exact name; nothing without a pipeline or a match.
    static void SetActiveRenderFeature(PipelineRenderer& renderer, const std::string& featureName, bool isActive);

    // The guiding mosaics on the UI renderer follow the store platform unless the player censors.
    void UpdateGuidingMosaicRenderFeatureUI();
    // What the mosaics are switched to; nothing to change while censoring.
    static std::optional<bool> GuidingMosaicSwitch(bool isCensored, kSTORE_PLATFORM platform);

    PipelineRenderer& MainRenderer() { return *m_MainRenderer; }
    PipelineRenderer& UIRenderer() { return *m_UIRenderer; }

protected:
    void Awake() override;
    void OnApplicationQuit() override;
    bool WantsUpdate() const override { return false; }

private:
    std::unique_ptr<PipelineRenderer> m_MainRenderer;
    std::unique_ptr<PipelineRenderer> m_UIRenderer;
};
