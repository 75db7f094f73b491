/*
 * Passes gathered from renderer features are put in order and run here, while command buffers only
 * record what they are asked to do. A pass may take a buffer from the pool, record into it, hand
 * it to the context, whose log keeps the commands, and give it back. RenderCamera drives the pass
 * callbacks in separate rounds over one sorted list.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

void CommandBuffer::BeginSample(std::string name) {
    Command c;
    c.Kind = kCOMMAND::BeginSample;
    c.Name = std::move(name);
    m_Commands.push_back(std::move(c));
}

void CommandBuffer::EndSample(std::string name) {
    Command c;
    c.Kind = kCOMMAND::EndSample;
    c.Name = std::move(name);
    m_Commands.push_back(std::move(c));
}

void CommandBuffer::Blit(TextureRef source, TextureRef destination) {
    Command c;
    c.Kind = kCOMMAND::Blit;
    c.Source = std::move(source);
    c.Destination = std::move(destination);
    m_Commands.push_back(std::move(c));
}

void CommandBuffer::DrawRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering) {
    Command c;
    c.Kind = kCOMMAND::DrawRenderers;
    c.Drawing = drawing;
    c.Filtering = filtering;
    m_Commands.push_back(std::move(c));
}

namespace {
int& Outstanding() {
    static int count = 0;
    // Initialising this static registers the reset hook exactly once, on the first call; later
    // calls only return the counter.
    static const bool hooked = (Engine::AddResetHook([] { count = 0; }), true);
    (void)hooked;
    return count;
}
} // namespace

std::shared_ptr<CommandBuffer> CommandBufferPool::Get(std::string name) {
    ++Outstanding();
    return std::make_shared<CommandBuffer>(std::move(name));
}

void CommandBufferPool::Release(const std::shared_ptr<CommandBuffer>& buffer) {
    // Stopping at zero matters when a reset falls between Get and Release: the late Release must
    // not push the count to -1.
    if (buffer && Outstanding() > 0) --Outstanding();
}

int CommandBufferPool::OutstandingCount() { return Outstanding(); }

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    // Each command is stored as a copy beside the buffer's name, so clearing or reusing the buffer
    // later leaves the log intact.
    for (const auto& c : buffer.Commands()) m_Executed.push_back({buffer.Name(), c});
}

void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
    if (pass) m_Queue.push_back(pass);
}

void ScriptableRenderer::RenderCamera(const ScriptableRendererData& data, ScriptableRenderContext& context,
                                      RenderingData& renderingData) {
    for (const auto& feature : data.RendererFeatures())
        if (feature && feature->IsActive()) feature->AddRenderPasses(*this, renderingData);
    std::vector<ScriptableRenderPass*> passes = std::move(m_Queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Passes enqueued
    // by the callbacks below then wait for the next call.
    m_Queue.clear();
    // Stability keeps queue order among equals: events 300, 250, 300 become 250, first 300, second
    // 300.
    std::stable_sort(passes.begin(), passes.end(),
                     [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) { return a->renderPassEvent < b->renderPassEvent; });
    RenderTextureDescriptor descriptor = renderingData.camera ? renderingData.camera->TargetDescriptor() : RenderTextureDescriptor{};
    CommandBuffer setup("Setup");
    // Every pass is configured before the first one executes, so no pass may count on an earlier
    // pass's Execute during its setup.
    for (ScriptableRenderPass* pass : passes) {
        pass->OnCameraSetup(setup, renderingData);
        pass->Configure(setup, descriptor);
    }
    for (ScriptableRenderPass* pass : passes) pass->Execute(context, renderingData);
    for (ScriptableRenderPass* pass : passes) {
        pass->OnCameraCleanup(setup);
        pass->FrameCleanup(setup);
    }
}

} // namespace engine
