/*
 * Renderer features, the renderers that hold them and the pipeline asset in use are managed here.
 * A feature is created as it joins a renderer and disposed when that renderer is destroyed, and
 * lookups by name or index yield raw pointers that the lists keep alive.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine {

ScriptableRendererData::~ScriptableRendererData() {
    // Dispose is called while the list still holds its references; a feature shared elsewhere can
    // outlive this call in its disposed state.
    for (auto& f : m_Features) f->Dispose();
}

void ScriptableRendererData::AddRendererFeature(std::shared_ptr<ScriptableRendererFeature> feature) {
    if (!feature) return;
    // Create runs before the feature is in the list, so a lookup by name from inside it does not
    // find the feature yet.
    feature->Create();
    m_Features.push_back(std::move(feature));
}

ScriptableRendererFeature* ScriptableRendererData::FindRendererFeature(std::string_view name) const {
    for (auto& f : m_Features)
        if (f->Name() == name) return f.get();
    return nullptr;
}

bool ScriptableRendererData::SetFeatureActive(std::string_view name, bool active) {
    ScriptableRendererFeature* f = FindRendererFeature(name);
    if (!f) return false;
    f->SetActive(active);
    return true;
}

int RenderPipelineAsset::AddRenderer(std::shared_ptr<ScriptableRendererData> renderer) {
    m_Renderers.push_back(std::move(renderer));
    // The third renderer added gets index 2. A null one takes a slot too, and GetRenderer reports
    // that index as having no renderer.
    return static_cast<int>(m_Renderers.size()) - 1;
}

ScriptableRendererData* RenderPipelineAsset::GetRenderer(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Renderers.size()) || !m_Renderers[index]) {
        Log::Warning("RenderPipelineAsset '" + m_Name + "': no renderer at index " + std::to_string(index));
        return nullptr;
    }
    return m_Renderers[index].get();
}

namespace {
std::shared_ptr<RenderPipelineAsset>& Current() {
    static std::shared_ptr<RenderPipelineAsset> current;
    static const bool hooked = (Engine::AddResetHook([] { current.reset(); }), true);
    (void)hooked;
    return current;
}
} // namespace

const std::shared_ptr<RenderPipelineAsset>& GraphicsSettings::CurrentRenderPipeline() { return Current(); }

void GraphicsSettings::SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset) { Current() = std::move(asset); }

} // namespace engine
