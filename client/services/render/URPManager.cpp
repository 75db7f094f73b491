/*
 * Finds renderer features by name and switches them, remembering how they were. Switching goes
 * through RendererFeatures, which takes the snapshot on first read and so before the first change;
 * RevertChanges relies on that order when the application quits.
 */
#include "client/services/render/URPManager.h"

#include "client/foundation/core/Constants.h"

URPManager::PipelineRenderer::PipelineRenderer(int rendererIndex) {
    // The renderer is looked up only here. Without a pipeline it stays null, and the feature list
    // stays empty.
    if (engine::RenderPipelineAsset* asset = RenderPipelineAsset()) m_Renderer = asset->GetRenderer(rendererIndex);
}

engine::RenderPipelineAsset* URPManager::PipelineRenderer::RenderPipelineAsset() {
    if (!m_RenderPipelineAsset) m_RenderPipelineAsset = engine::GraphicsSettings::CurrentRenderPipeline();
    return m_RenderPipelineAsset.get();
}

const std::vector<std::shared_ptr<engine::ScriptableRendererFeature>>& URPManager::PipelineRenderer::RendererFeatures() {
    // Once filled, the list is not read again, so the snapshot cannot pick up switches changed
    // later. An empty list is read anew on the next call.
    if (!m_RendererFeatures.empty() || !m_Renderer) return m_RendererFeatures;
    m_RendererFeatures = m_Renderer->RendererFeatures();
    m_RendererFeaturesSnapshot.clear();
    for (const auto& feature : m_RendererFeatures)
        if (feature) m_RendererFeaturesSnapshot.emplace(feature, feature->IsActive());
    return m_RendererFeatures;
}

void URPManager::PipelineRenderer::RevertChanges() {
    for (const auto& [feature, active] : m_RendererFeaturesSnapshot) feature->SetActive(active);
}

void URPManager::Awake() {
    // Both renderers are created before the base Awake, so they already exist for whatever runs
    // from there on.
    m_MainRenderer = std::make_unique<PipelineRenderer>(0);
    m_UIRenderer = std::make_unique<PipelineRenderer>(2);
    SingletonGameObject<URPManager>::Awake();
}

void URPManager::SetActiveRenderFeatureDefault(const std::string& featureName, bool isActive) {
    SetActiveRenderFeature(*m_MainRenderer, featureName, isActive);
}

void URPManager::SetActiveRenderFeatureUI(const std::string& featureName, bool isActive) {
    SetActiveRenderFeature(*m_UIRenderer, featureName, isActive);
}

void URPManager::SetActiveRenderFeature(PipelineRenderer& renderer, const std::string& featureName, bool isActive) {
    if (!renderer.RenderPipelineAsset()) return;
    for (const auto& feature : renderer.RendererFeatures())
        if (feature && feature->Name() == featureName) {
            feature->SetActive(isActive);
            return;
        }
}

std::optional<bool> URPManager::GuidingMosaicSwitch(bool isCensored, kSTORE_PLATFORM platform) {
    // No value means the switches stay as they are, which differs from false, which turns the
    // features off.
    if (isCensored) return std::nullopt;
    return platform == kSTORE_PLATFORM::QPX;
}

void URPManager::UpdateGuidingMosaicRenderFeatureUI() {
    std::optional<bool> on = GuidingMosaicSwitch(Constants::IsCensored(), Constants::StorePlatform());
    if (!on) return;
    SetActiveRenderFeatureUI(kMOSAIC, *on);
    SetActiveRenderFeatureUI(kMOSAIC_RENDER_FEATURE, *on);
}

void URPManager::OnApplicationQuit() {
    // The renderers exist only after Awake, hence the checks. A renderer whose features were never
    // read has an empty snapshot and reverts nothing.
    if (m_MainRenderer) m_MainRenderer->RevertChanges();
    if (m_UIRenderer) m_UIRenderer->RevertChanges();
}
