#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;
class ScriptableRendererData;

// When a pass runs inside a camera's rendering; passes run in ascending order.
struct RenderPassEvent {
    static constexpr int BeforeRendering = 0;
    static constexpr int BeforeRenderingOpaques = 250;
    static constexpr int AfterRenderingOpaques = 300;
    static constexpr int BeforeRenderingTransparents = 450;
    static constexpr int AfterRenderingTransparents = 500;
    static constexpr int BeforeRenderingPostProcessing = 550;
    static constexpr int AfterRenderingPostProcessing = 600;
    static constexpr int AfterRendering = 1000;
};

// How a copy of the screen is made smaller.
enum class kDOWNSAMPLING { None = 0, x2Bilinear = 1, x4Box = 2, x4Bilinear = 3 };

enum class kSORTING_CRITERIA { None, CommonOpaque, CommonTransparent };

// What a draw of renderers uses: shader pass tags in order (the first one and
// then the additional ones), per-object data and sorting.
struct DrawingSettings {
    std::vector<std::string> ShaderPassNames;
    kSORTING_CRITERIA Sorting = kSORTING_CRITERIA::CommonOpaque;
    bool PerObjectLightProbe = false;
    bool PerObjectReflectionProbe = false;
};

// Which renderers a draw takes.
struct FilteringSettings {
    int RenderQueueMin = 0;
    int RenderQueueMax = 5000;
    int LayerMask = -1;
    std::uint32_t RenderingLayerMask = 0xFFFFFFFFu;
    bool ExcludeMotionVectorObjects = false;
};

// A named list of recorded commands; nothing is drawn.
class CommandBuffer {
public:
    enum class kCOMMAND { BeginSample, EndSample, Blit, DrawRenderers };
    struct Command {
        kCOMMAND Kind = kCOMMAND::BeginSample;
        std::string Name;  // of a sample
        TextureRef Source;
        TextureRef Destination;
        DrawingSettings Drawing;
        FilteringSettings Filtering;
    };

    explicit CommandBuffer(std::string name = {}) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::vector<Command>& Commands() const { return m_Commands; }
    void Clear() { m_Commands.clear(); }

    void BeginSample(std::string name);
    void EndSample(std::string name);
    void Blit(TextureRef source, TextureRef destination);
    void DrawRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering);

private:
    std::string m_Name;
    std::vector<Command> m_Commands;
};

// Buffers lent for one pass and given back; Engine::Reset forgets the count.
class CommandBufferPool {
public:
    static std::shared_ptr<CommandBuffer> Get(std::string name);
    static void Release(const std::shared_ptr<CommandBuffer>& buffer);
    // Lent and not given back.
    static int OutstandingCount();
};

// Runs command buffers for one camera; keeps every executed command in order.
class ScriptableRenderContext {
public:
    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    struct Executed {
        std::string Buffer;
        CommandBuffer::Command Command;
    };
    const std::vector<Executed>& ExecutedCommands() const { return m_Executed; }

private:
    std::vector<Executed> m_Executed;
};

// The camera being rendered and what it draws into.
struct RenderingData {
    Camera* camera = nullptr;
    TextureRef cameraColorTarget;
    kSORTING_CRITERIA defaultSorting = kSORTING_CRITERIA::CommonOpaque;
};

// One step of a camera's rendering, queued by a renderer feature.
class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;

    int renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    virtual void OnCameraSetup(CommandBuffer& cmd, RenderingData& renderingData) {}
    virtual void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {}
    virtual void Execute(ScriptableRenderContext& context, RenderingData& renderingData) = 0;
    virtual void OnCameraCleanup(CommandBuffer& cmd) {}
    virtual void FrameCleanup(CommandBuffer& cmd) {}

    // Where the pass draws; null: the camera's own target.
    void ConfigureTarget(TextureRef colorAttachment) { m_ColorAttachment = std::move(colorAttachment); }
    const TextureRef& ColorAttachment() const { return m_ColorAttachment; }

private:
    TextureRef m_ColorAttachment;
};

// Renders one camera with the passes its features queue.
class ScriptableRenderer {
public:
    // Null is ignored. The renderer does not own the pass.
    void EnqueuePass(ScriptableRenderPass* pass);
    const std::vector<ScriptableRenderPass*>& ActiveRenderPassQueue() const { return m_Queue; }
    void Clear() { m_Queue.clear(); }

    // Queues the passes of the data's active features, then runs every queued pass in
    // event order (queue order among equals): each is set up and configured, then
    // executed, then cleaned up. The queue is empty afterwards.
    void RenderCamera(const ScriptableRendererData& data, ScriptableRenderContext& context, RenderingData& renderingData);

private:
    std::vector<ScriptableRenderPass*> m_Queue;
};

} // namespace engine
