#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptableRenderer;
struct RenderingData;

// A named step a renderer can run, switched on and off. Game features derive from it.
class ScriptableRendererFeature {
public:
    explicit ScriptableRendererFeature(std::string name = {}) : m_Name(std::move(name)) {}
    virtual ~ScriptableRendererFeature() = default;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    bool IsActive() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }

    // Called once when the feature joins a renderer, to build what it needs.
    virtual void Create() {}
    // Queues the feature's passes for the camera being rendered.
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) {}
    virtual void Dispose() {}

private:
    std::string m_Name;
    bool m_Active = true;
};

// One renderer of a pipeline and its ordered list of features.
class ScriptableRendererData {
public:
    explicit ScriptableRendererData(std::string name = {}) : m_Name(std::move(name)) {}
    ~ScriptableRendererData();
    ScriptableRendererData(const ScriptableRendererData&) = delete;
    ScriptableRendererData& operator=(const ScriptableRendererData&) = delete;

    const std::string& Name() const { return m_Name; }
    const std::vector<std::shared_ptr<ScriptableRendererFeature>>& RendererFeatures() const { return m_Features; }
    // Appends the feature and runs its Create. Null is ignored.
    void AddRendererFeature(std::shared_ptr<ScriptableRendererFeature> feature);
    // The first feature with exactly this name, or null.
    ScriptableRendererFeature* FindRendererFeature(std::string_view name) const;
    // Switches the first feature of that name; false (nothing changes) when there is none.
    bool SetFeatureActive(std::string_view name, bool active);

private:
    std::string m_Name;
    std::vector<std::shared_ptr<ScriptableRendererFeature>> m_Features;
};

// The render pipeline's settings: its renderers by index.
class RenderPipelineAsset {
public:
    explicit RenderPipelineAsset(std::string name = {}) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    // Returns the new renderer's index.
    int AddRenderer(std::shared_ptr<ScriptableRendererData> renderer);
    int RendererCount() const { return static_cast<int>(m_Renderers.size()); }
    // Null, with a warning, for an index outside the list.
    ScriptableRendererData* GetRenderer(int index) const;
    int DefaultRendererIndex() const { return m_DefaultRenderer; }
    void SetDefaultRendererIndex(int index) { m_DefaultRenderer = index; }

private:
    std::string m_Name;
    std::vector<std::shared_ptr<ScriptableRendererData>> m_Renderers;
    int m_DefaultRenderer = 0;
};

// The pipeline in use; none until one is set. Engine::Reset clears it.
class GraphicsSettings {
public:
    static const std::shared_ptr<RenderPipelineAsset>& CurrentRenderPipeline();
    static void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset);
};

} // namespace engine
